#pragma once

#include "core/Design.h"
#include "core/TwipScale.h"

#include <QString>
#include <optional>
#include <vector>

class QLocale;

namespace vantrel {

// What the Properties window shows and accepts, without any widget.

// A number typed into a field, or why the design cannot take it.
struct TwipsEntry {
    std::optional<float> twips;
    QString refusal; // set when twips is not
};

enum class TwipsField { Position, ControlSize };
// A control's Left or Top (Position) or Width or Height (ControlSize), read in
// the locale as the rest of the program reads numbers. A size keeps the
// one-twip floor of the keys.
TwipsEntry readControlTwips(const QString &text, const QLocale &locale, TwipsField field);
// The design window's outer width or height: at least one pixel, at most
// what the window system can make.
TwipsEntry readWindowTwips(const QString &text, const QLocale &locale, bool vertical, const TwipScale &scale);

// A twips value as a field shows it: the shortest text that reads back as
// the same float, in the locale, without digit grouping.
QString twipsText(float twips, const QLocale &locale);

// Words on one line: line breaks become blanks.
QString oneLine(const QString &words);

// What the selected controls have in common: a value where all of them hold
// it, nothing where they differ. Hidden controls are not looked at.
struct SharedValues {
    int count = 0;
    bool anyTextBox = false;
    bool allTextBoxes = true;
    std::optional<float> left, top, width, height;
    std::optional<QString> words, toolTip;
};
SharedValues sharedValuesOf(const Design &design, const std::vector<ControlRef> &controls);

} // namespace vantrel
