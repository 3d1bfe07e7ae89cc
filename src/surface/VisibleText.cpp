#include "surface/VisibleText.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>

namespace vantrel {

namespace {

// Measuring text costs shaping it; beyond this many characters the widest
// line of a multi-line text box is taken from those already measured.
constexpr qsizetype charsMeasuredAtMost = 20000;

bool isLineBreak(QChar c) { return c == u'\n' || c == QChar::LineSeparator; }

bool isBlank(QChar c)
{
    return c.unicode() < 0x80 ? c == u' ' || (c >= u'\t' && c <= u'\r') : c.isSpace();
}

qsizetype lineEnd(QStringView text, qsizetype from)
{
    while (from < text.size() && !isLineBreak(text[from]))
        ++from;
    return from;
}

// The first n characters, or one more rather than split a surrogate pair.
QStringView firstChars(QStringView text, qsizetype n)
{
    if (n >= text.size())
        return text;
    if (n > 0 && text[n - 1].isHighSurrogate())
        ++n;
    return text.first(n);
}

QStringView middleChars(QStringView text, qsizetype n)
{
    if (n >= text.size())
        return text;
    qsizetype from = (text.size() - n) / 2;
    if (text[from].isLowSurrogate())
        --from;
    return firstChars(text.sliced(from), n);
}

// A word longer than a line: each piece between its break opportunities
// wraps on its own, and shows at most a line's worth of characters.
void appendLongWord(QString &shown, QStringView word, const TextRoom &room, qsizetype searched)
{
    const QStringView head = firstChars(word, searched);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, head.data(), head.size());
    qsizetype from = 0;
    for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
        const qsizetype end = at == head.size() ? word.size() : at;
        shown += firstChars(word.sliced(from, end - from), room.lineChars);
        from = at;
    }
}

} // namespace

TextRoom textRoomOf(const QSize &box, const QFontMetrics &metrics)
{
    TextRoom room;
    room.lines = std::max(0, box.height()) / std::max(1, metrics.lineSpacing() / 2) + 2;
    room.lineChars = 2 * std::max(0, box.width()) + 32;
    return room;
}

QString wrappedTextInRoom(QStringView text, const TextRoom &room)
{
    // A line holds at most a line's worth of characters that fit, then
    // blanks hanging past its end: room for this many fills every line.
    const qsizetype budget = qsizetype(room.lines + 1) * 2 * room.lineChars;
    QString shown;
    int lines = 1;
    qsizetype i = 0;
    while (i < text.size() && shown.size() < budget) {
        if (isLineBreak(text[i])) {
            if (++lines > room.lines)
                break;
            shown += text[i++];
            continue;
        }
        const bool blank = isBlank(text[i]);
        qsizetype end = i + 1;
        while (end < text.size() && !isLineBreak(text[end]) && isBlank(text[end]) == blank)
            ++end;
        const QStringView run = text.sliced(i, end - i);
        if (blank || run.size() <= room.lineChars)
            shown += firstChars(run, room.lineChars);
        else
            appendLongWord(shown, run, room, budget - shown.size());
        i = end;
    }
    return shown;
}

QString wrappedLinesInBox(const QString &text, const QSize &box, const QFont &font, const QPaintDevice *device)
{
    QString painted = text;
    painted.replace(u'\n', QChar::LineSeparator).replace(u'\r', u' ');
    QTextLayout layout(painted, font, device);
    layout.beginLayout();
    // Painted lines also keep the font's leading between them, so they
    // stand at least as low as these.
    qreal top = 0;
    int linesBelow = 0;
    qsizetype end = text.size();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (top >= box.height() && ++linesBelow > 2) {
            end = line.textStart();
            break;
        }
        line.setLineWidth(std::max(0, box.width()));
        top += line.height();
    }
    layout.endLayout();
    return text.left(end);
}

QString centredBlockInRoom(QStringView text, const TextRoom &room, LineAlignment alignment)
{
    const qsizetype lineCount = text.count(u'\n') + text.count(QChar::LineSeparator) + 1;
    const qsizetype skipped = std::max<qsizetype>(0, (lineCount - room.lines) / 2);
    QString shown;
    qsizetype i = 0;
    for (qsizetype line = 0; line < lineCount - skipped; ++line) {
        const qsizetype end = lineEnd(text, i);
        if (line > skipped)
            shown += text[i - 1]; // the break before this line, as it was
        if (line >= skipped) {
            const QStringView whole = text.sliced(i, end - i);
            shown += alignment == LineAlignment::Centred ? middleChars(whole, room.lineChars)
                                                         : firstChars(whole, room.lineChars);
        }
        i = end + 1;
    }
    return shown;
}

QStringView firstLineOf(QStringView text)
{
    qsizetype end = 0;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    return text.first(end);
}

EditBoxText editBoxTextInRoom(QStringView text, const TextRoom &room, const QFontMetrics &metrics,
                              int widthWorthMeasuring)
{
    // Past this many characters a line is wider than is worth measuring.
    const qsizetype charsWorthMeasuring = 2 * qsizetype(widthWorthMeasuring) + 32;
    EditBoxText result;
    qsizetype measured = 0;
    for (qsizetype i = 0;;) {
        const qsizetype end = lineEnd(text, i);
        QStringView line = text.sliced(i, end - i);
        if (end < text.size() && text[end] == u'\n' && line.endsWith(u'\r'))
            line.chop(1);
        if (result.lineCount < room.lines) {
            if (result.lineCount > 0)
                result.shown += u'\n';
            result.shown += firstChars(line, room.lineChars);
        }
        if (measured < charsMeasuredAtMost && result.widestLine < widthWorthMeasuring) {
            const QStringView part = firstChars(line, charsWorthMeasuring);
            result.widestLine = std::max(result.widestLine, metrics.horizontalAdvance(part.toString()));
            measured += part.size();
        }
        ++result.lineCount;
        if (end == text.size())
            return result;
        i = end + 1;
    }
}

} // namespace vantrel
