#include "dlgfile/FieldMatches.h"

namespace vantrel {

namespace {

bool holdsLineEnd(QStringView text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

qsizetype lastLineEnd(QStringView text)
{
    return std::max(text.lastIndexOf(u'\n'), text.lastIndexOf(u'\r'));
}

} // namespace

FieldMatches FieldMatches::collect(QStringView block, const QRegularExpression &pattern)
{
    FieldMatches matches;
    // The parser hands over valid UTF-16 only, so the engine's own check of
    // the whole block, made again for every match, is left out: it was most
    // of the time spent on a block holding a text of many megabytes.
    QRegularExpressionMatchIterator it = pattern.globalMatch(block, 0, QRegularExpression::NormalMatch,
                                                             QRegularExpression::DontCheckSubjectStringMatchOption);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        matches.values.append(match.captured(u"value"));
        if (holdsLineEnd(match.capturedView(u"gap")))
            matches.valueFromNextLine = true;
    }
    return matches;
}

FieldMatches FieldMatches::collectUpToLastLineEnd(QStringView block, const QRegularExpression &pattern)
{
    const qsizetype last = lastLineEnd(block);
    if (last < 0)
        return {};
    return collect(block.first(last + 1), pattern);
}

} // namespace vantrel
