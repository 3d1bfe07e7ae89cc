#include "widgets/WindowText.h"

namespace vantrel {

QString shownInWindow(const QString &text, qsizetype most)
{
    if (text.size() <= most)
        return text;
    static const QString ellipsis = QStringLiteral("\u2026");
    qsizetype keep = std::max<qsizetype>(0, most - ellipsis.size());
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.first(keep) + ellipsis;
}

QString shownInWindowByLine(const QString &text, qsizetype most, qsizetype mostLines)
{
    // Lines end at LF; the CR of a CR LF stays with its line and is not
    // counted as shown.
    const auto shownLength = [&text](qsizetype start, qsizetype end) {
        return end > start && text.at(end - 1) == u'\r' ? end - 1 - start : end - start;
    };
    // The common case costs one scan and no copy.
    qsizetype lines = 1;
    qsizetype longest = 0;
    for (qsizetype start = 0, end = 0; start <= text.size(); start = end + 1) {
        end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        else
            ++lines;
        longest = std::max(longest, shownLength(start, end));
    }
    if (longest <= most && lines <= mostLines)
        return text;
    QString shown;
    qsizetype taken = 0;
    for (qsizetype start = 0, end = 0; start <= text.size() && taken < mostLines; start = end + 1, ++taken) {
        end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        const qsizetype length = shownLength(start, end);
        if (taken > 0)
            shown += u'\n';
        shown += shownInWindow(text.sliced(start, length), most);
        shown += text.sliced(start + length, end - start - length); // the CR, if any
    }
    if (lines > mostLines)
        shown += QStringLiteral("\n\u2026");
    return shown;
}

} // namespace vantrel
