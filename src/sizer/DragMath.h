#pragma once

#include "core/ControlGeometry.h"
#include "core/TwipScale.h"
#include "sizer/HandleId.h"
#include "sizer/SizerRect.h"

#include <span>

namespace vantrel {

// The arithmetic of dragging a handle, apart from any widget: what the rubber
// band reads from the control, where a handle's edges go for a pointer
// position, and how the final rectangle is put in order before it is written.

enum class Edge { Left, Top, Right, Bottom };

// The edges a handle moves, in the order they are computed: the horizontal one
// first on the corners. The move handle computes Left and Top and then carries
// Right and Bottom along with the control's size.
std::span<const Edge> movedEdges(HandleId id);

// The control's rectangle in whole form units: Left and Top rounded, then
// Right = (width + rounded Left) and Bottom = (height + rounded Top), rounded.
SizerRect controlRectOf(float left, float top, float width, float height);

// One edge moved by the pointer's travel and snapped to the grid:
// c = (edge - travel) rounded; result = ((c div pitch rounded) x pitch), rounded.
// travel is (press point - pointer) in form units, so a move right or down is
// negative. The quotient truncates toward zero, so a negative coordinate snaps
// up to the grid line at or above it.
qint32 snappedEdge(qint32 edge, float travel, float pitch);

// Where the pointer is, in pixels of the pressed handle, and where it was
// pressed (rounded).
struct DragPointer {
    qint32 startX = 0;
    qint32 startY = 0;
    double x = 0;
    double y = 0;
};

// The rubber band of one move of handle id: its edges recomputed from
// controlRect (never from the previous band, so the result depends only on the
// press point and the pointer), the other edges as dragRect has them. The move
// handle keeps the control's own width and height, not snapped.
SizerRect dragStep(HandleId id, const SizerRect &controlRect, const SizerRect &dragRect, const DragPointer &pointer,
                   const TwipScale &scale, qint32 gridSize, float controlWidth, float controlHeight);

// The dragged rectangle ready to be written: crossed edges exchanged (Bottom and
// Top first, then Right and Left), then at least one form unit wide and high.
SizerRect orderedForApply(SizerRect r);
// Where the dragged rectangle puts the control, put in order as above: what
// the release writes, and what the readout shows meanwhile.
ControlGeometry appliedGeometry(const SizerRect &dragged);

} // namespace vantrel
