#include "dlgfile/DialogBlockFinder.h"

#include "dlgfile/DialogPatterns.h"

namespace vantrel {

namespace {

constexpr QChar verticalTab = u'\x0B';

// Searches one stretch free of vertical tabs; returns false when the search
// must stop (limit passed or engine gave up).
bool searchStretch(QStringView text, qsizetype stretchStart, qsizetype stretchEnd, int limit,
                   DialogBlockSearch &search)
{
    const QStringView stretch = text.sliced(stretchStart, stretchEnd - stretchStart);
    const qsizetype lastEnd = stretch.lastIndexOf(u"end", Qt::CaseInsensitive);
    if (lastEnd < 0)
        return true;
    const QStringView searchable = stretch.first(lastEnd + 3);
    if (!searchable.contains(u"begin", Qt::CaseInsensitive))
        return true;

    qsizetype searchedUpTo = 0;
    // Valid UTF-16, made so by the parser: see FieldMatches::collect.
    QRegularExpressionMatchIterator it = DialogPatterns::block().globalMatch(
        searchable, 0, QRegularExpression::NormalMatch, QRegularExpression::DontCheckSubjectStringMatchOption);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (search.blocks.size() == limit) {
            search.overLimit = true;
            return false;
        }
        search.blocks.append({stretchStart + match.capturedStart(), match.capturedLength()});
        searchedUpTo = match.capturedEnd();
    }
    // Every "begin" left here has an "end" after it, so it had to match: the
    // engine stopped on a limit of its own.
    const qsizetype missed = searchable.sliced(searchedUpTo).indexOf(u"begin", 0, Qt::CaseInsensitive);
    if (missed >= 0) {
        search.unreadBlockStart = stretchStart + searchedUpTo + missed;
        return false;
    }
    return true;
}

} // namespace

DialogBlockSearch findDialogBlocks(QStringView text, int limit)
{
    DialogBlockSearch search;
    qsizetype stretchStart = 0;
    while (stretchStart <= text.size()) {
        qsizetype stretchEnd = text.indexOf(verticalTab, stretchStart);
        if (stretchEnd < 0)
            stretchEnd = text.size();
        if (!searchStretch(text, stretchStart, stretchEnd, limit, search))
            break;
        stretchStart = stretchEnd + 1;
    }
    return search;
}

} // namespace vantrel
