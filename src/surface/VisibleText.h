#pragma once

#include <QSize>
#include <QString>
#include <QStringView>

class QFont;
class QFontMetrics;
class QPaintDevice;

namespace vantrel {

// The most of a text that a box can show: the lines that fit its height and
// the characters that fit one line, both counted generously (half a line's
// height per line, half a pixel per character). A text cut to them shows as
// the whole text would, without laying out what could never be seen.
struct TextRoom {
    int lines = 0;
    int lineChars = 0;
};
TextRoom textRoomOf(const QSize &box, const QFontMetrics &metrics);

// Each of these keeps, of a text laid out in a given way, what can show in
// the room, so it paints as the whole text would. Lines end at LF or at a
// line separator, as painted text breaks there; a CR is a blank.

// Wrapped at word boundaries, from the top left (a label): every word and
// every run of blanks keeps at most one line's worth of characters, and
// nothing past the lines of the room is kept. A word longer than a line is
// split at its own break opportunities (after a hyphen, between ideographs),
// looked for within the characters the room can hold; past those, the rest
// of the word counts as one piece.
QString wrappedTextInRoom(QStringView text, const TextRoom &room);
// Of a wrapped text, the lines that reach into the box and two more, laid
// out as painted text is: the cut falls where a line starts, so the lines
// kept wrap as they did.
QString wrappedLinesInBox(const QString &text, const QSize &box, const QFont &font, const QPaintDevice *device);

// Lines centred from top to bottom as one block, each line from the left
// (a check box, an option button) or centred (a button). Lines beyond the
// room go from both ends alike, which keeps the middle ones in place. A
// centred line longer than the room keeps its middle characters: the same
// middle as the whole line's, up to the width of the characters cut on
// either side, which only shaping the whole line would tell exactly.
enum class LineAlignment { Left, Centred };
QString centredBlockInRoom(QStringView text, const TextRoom &room, LineAlignment alignment);

// What a single-line text box shows of its text: up to its first CR or LF.
QStringView firstLineOf(QStringView text);

// A multi-line text box: the lines that can show from the top, and the
// extent of the whole text for its scroll bars. CR LF ends a line as LF
// does. The line count is exact; the widest line is measured up to
// widthWorthMeasuring pixels (wider makes no difference to the box), on the
// lines within the first 20,000 characters.
struct EditBoxText {
    QString shown;
    qsizetype lineCount = 0;
    int widestLine = 0;
};
EditBoxText editBoxTextInRoom(QStringView text, const TextRoom &room, const QFontMetrics &metrics,
                              int widthWorthMeasuring);

} // namespace vantrel
