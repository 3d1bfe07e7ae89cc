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
    QRegularExpressionMatchIterator it = pattern.globalMatch(block);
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
