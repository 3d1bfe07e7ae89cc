#pragma once

#include "core/Design.h"

#include <optional>
#include <vector>

namespace vantrel {

// Moving and resizing the selection with the arrow keys, as plain
// arithmetic. The framed control decides the amount; every other visible
// control of the selection moves or changes size by the same amount, so
// the arrangement is kept.

enum class ArrowKey { Left, Right, Up, Down };

// The nearest multiple of step strictly before value (direction < 0) or
// strictly after it (direction > 0): from 240 with a step of 90, 180 and 270;
// from -30, -90 and 0.
double nextGridLine(double value, double step, int direction);

// The arrow key: the framed control's Left (or Top) to the next grid line.
GeometryChanges snapMove(const Design &design, ControlRef framed, const std::vector<ControlRef> &selection,
                         ArrowKey key, float step);

// Shift+arrow: the framed control's right edge (Left and Right arrows) or
// bottom edge (Up and Down) to the next grid line. No change at all when a
// step that shrinks would leave a control narrower or lower than leastExtent
// twips: one pixel of the surface, below which a control vanishes under its
// handles.
GeometryChanges snapResize(const Design &design, ControlRef framed, const std::vector<ControlRef> &selection,
                           ArrowKey key, float step, float leastExtent);

// Ctrl+arrow: every control moves by exactly one pixel's twips, unsnapped.
GeometryChanges pixelMove(const Design &design, const std::vector<ControlRef> &selection, ArrowKey key,
                          float pixelTwips);

// The same three as one amount for every control: the field the key
// changes (Left or Top, Width or Height) and what it adds to it, twips;
// nothing when the framed control is not shown. shifted() of these gives
// the changes above.
struct ArrowShift {
    bool resize = false;
    bool horizontal = false;
    double delta = 0;
};
std::optional<ArrowShift> snapMoveShift(const Design &design, ControlRef framed, ArrowKey key, float step);
std::optional<ArrowShift> snapResizeShift(const Design &design, ControlRef framed, ArrowKey key, float step);
ArrowShift pixelMoveShift(ArrowKey key, float pixelTwips);

} // namespace vantrel
