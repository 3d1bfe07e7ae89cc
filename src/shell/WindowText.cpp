/*
 * Shortens text to fit a window. It cuts by characters with a trailing ellipsis, and also by line,
 * shortening each line and adding an ellipsis line when lines are left out.
 */
#include "shell/WindowText.h"

#include <QStringList>

namespace vantrel {

QString shownInWindow(const QString &text, qsizetype most)
{
    if (text.size() <= most)
        return text;
    static const QString ellipsis = QStringLiteral("\u2026");
    qsizetype keep = std::max<qsizetype>(0, most - ellipsis.size());
    // Never splits a surrogate pair. With most 5 the cut falls after 4 units, or after 3 when the
    // fourth unit starts a pair.
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.first(keep) + ellipsis;
}

QString shownInWindowByLine(const QString &text, qsizetype most, qsizetype mostLines)
{
    // The common case costs one scan and no copy.
    qsizetype lines = 1;
    qsizetype longest = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text.at(i) == u'\n') {
            longest = std::max(longest, i - start);
            start = i + 1;
            if (i < text.size())
                ++lines;
        }
    }
    if (longest <= most && lines <= mostLines)
        return text;
    QStringList shown;
    start = 0;
    // Because of the <=, a trailing newline keeps its empty last line. The lines a, b, c with
    // mostLines 2 give a, b and an ellipsis line.
    while (start <= text.size() && shown.size() < mostLines) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        shown.append(shownInWindow(text.sliced(start, end - start), most));
        start = end + 1;
    }
    if (lines > mostLines)
        shown.append(QStringLiteral("\u2026"));
    return shown.join(u'\n');
}

} // namespace vantrel
