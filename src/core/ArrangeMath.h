#pragma once

#include "core/Design.h"

#include <optional>
#include <vector>

namespace vantrel {

// The Arrange commands as plain arithmetic: each takes the framed control
// (the reference), the selection (the framed control among it) and gives
// the moves and resizes, without changing the design. Hidden controls are
// left out; a command with too few controls left gives no change.

enum class AlignTo { Lefts, Centres, Rights, Tops, Middles, Bottoms };
enum class SameSize { Width, Height, Both };
enum class Axis { Horizontal, Vertical };

// The visible controls of a selection, in the order given.
std::vector<ControlRef> visibleOf(const Design &design, const std::vector<ControlRef> &selection);

// A control's centre on one axis: Left + Width / 2 (or Top + Height / 2),
// in double precision, rounded half to even to whole twips.
double centreOf(const DesignControl &c, Axis axis);

// Every other control lines up with the reference: two or more controls.
GeometryChanges alignToReference(const Design &design, ControlRef reference,
                                 const std::vector<ControlRef> &selection, AlignTo edge);

// Every other control takes the reference's width, height or both: two or more.
GeometryChanges makeSameSize(const Design &design, ControlRef reference, const std::vector<ControlRef> &selection,
                             SameSize size);

// Three or more controls, taken in order of their Left (or Top), ties by
// stacking order: the first and the last keep their places and the gaps
// between neighbours become equal, each position rounded half to even.
GeometryChanges distribute(const Design &design, const std::vector<ControlRef> &selection, Axis axis);

// The selection's bounding box centred in the client area as the add
// command centres a new control: (extent - box width) rounded, div 2. Every
// control moves by the same amount, so their spacing is kept. One or more
// controls.
GeometryChanges centreInWindow(const Design &design, const std::vector<ControlRef> &selection, Axis axis,
                               float scaleExtent);
// The amount, twips, that centring adds to every shown control's Left (or
// Top): each becomes float(start + amount). Nothing when none shows.
std::optional<double> centringShift(const Design &design, const std::vector<ControlRef> &selection, Axis axis,
                                    float scaleExtent);

// Bring to Front and Send to Back: the stacking order with the selected
// controls moved to its top (or its bottom), keeping their order among
// themselves.
std::vector<ControlRef> restacked(const std::vector<ControlRef> &stacking, const std::vector<ControlRef> &selection,
                                  bool toFront);

} // namespace vantrel
