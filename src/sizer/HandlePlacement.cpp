/*
 * Places the nine sizing handles around a control's rectangle in form units: corner and side
 * handles sit one gap outside the edges, side handles are centred along their edge, and the move
 * handle is centred in the control.
 */
#include "sizer/HandlePlacement.h"

#include "core/Rounding.h"

namespace vantrel {

namespace {
// Sums and differences in floating point, then the rounded, truncating halving.
float centred(float start, float extent, float handleExtent)
{
    // For example start 100, extent 500, handle 120 halves 380 to 190 and gives 290.
    return static_cast<float>(start + roundedDiv(static_cast<double>(extent) - handleExtent, 2));
}
} // namespace

QPointF handlePosition(HandleId id, float L, float T, float W, float H, const HandleGeometry &g)
{
    // With L 1000, w 120 and gap 45 this is 835, leaving the handle's right edge one gap left of
    // the control.
    const float before = L - g.w - g.gap;
    const float after = L + W + g.gap;
    const float above = T - g.h - g.gap;
    const float below = T + H + g.gap;
    switch (id) {
    case HandleId::TL: return {before, above};
    case HandleId::T: return {centred(L, W, g.w), above};
    case HandleId::TR: return {after, above};
    case HandleId::L: return {before, centred(T, H, g.h)};
    case HandleId::R: return {after, centred(T, H, g.h)};
    case HandleId::BL: return {before, below};
    case HandleId::B: return {centred(L, W, g.w), below};
    case HandleId::BR: return {after, below};
    // The move handle uses its own size on both axes.
    case HandleId::M: return {centred(L, W, g.wM), centred(T, H, g.hM)};
    }
    return {};
}

} // namespace vantrel
