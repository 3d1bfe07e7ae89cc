#pragma once

#include "core/Design.h"

#include <optional>

namespace vantrel {

// Where the add command puts a new control of the given size: half the free
// width and height, each rounded half-to-even and then halved with the
// quotient truncated toward zero.
float centredOffset(float scaleExtent, float controlExtent);

// The add command: the next element of the kind's pool, centred in a client
// area of scaleWidth x scaleHeight twips, worded "<Kind> n", visible and on
// top. Returns nothing, and changes nothing, when the pool is full.
std::optional<ControlRef> addControl(Design &design, ControlKind kind, float scaleWidth, float scaleHeight);

// 100 x round(value / 100), halves to even.
float alignedTo100(float value);

// Align: Left and then Top of every visible control snapped to 100 twips,
// in stacking order. Controls already on that grid are left out.
GeometryChanges alignChanges(const Design &design);

} // namespace vantrel
