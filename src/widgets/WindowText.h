#pragma once

#include <QString>

namespace vantrel {

// Texts that the window system shows for us (window titles, tool tips, the
// texts of boxes and menus) travel to it whole: the X server closes the
// connection on a request of 16 MiB or more, and well before that a long
// title costs seconds to convert and send. A design may hold captions of
// any length, so whatever shows one goes through here first; the design
// itself always keeps the whole text.

// What a title bar can show of a text.
inline constexpr qsizetype mostTitleCharacters = 256;
// What one line of a message can show before it stops being readable.
inline constexpr qsizetype mostLineCharacters = 1024;

// The text itself when it has at most `most` characters; otherwise its
// beginning with "…" as the last of `most` characters. A character made of
// two UTF-16 units is never cut in half.
QString shownInWindow(const QString &text, qsizetype most = mostTitleCharacters);

// The same for each line of a text of several lines, and no more than
// mostLines lines, so that a message quoting a long value keeps its other lines.
QString shownInWindowByLine(const QString &text, qsizetype most = mostLineCharacters, qsizetype mostLines = 64);

} // namespace vantrel
