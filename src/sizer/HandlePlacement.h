#pragma once

#include "sizer/HandleId.h"

#include <QPointF>

namespace vantrel {

// Where a handle stands around a control, in form units. L, T, W, H are the
// control's geometry; w, h the outer handles' size; wM, hM the move handle's;
// gap the rounded 3-pixel gap.
struct HandleGeometry {
    float w = 120, h = 120, wM = 240, hM = 240;
    float gap = 45;
};

QPointF handlePosition(HandleId id, float L, float T, float W, float H, const HandleGeometry &g);

} // namespace vantrel
