/*
 * Computes a handle drag in whole form units, apart from any widget. It works out which edges a
 * handle moves, the control's rounded rectangle and each moved edge's snapped place. It also puts
 * the final rectangle in order with a minimum size. dragStep combines the first three on each
 * pointer move, and the last two serve the release.
 */
#include "sizer/DragMath.h"

#include "core/Rounding.h"

#include <array>
#include <utility>

namespace vantrel {

std::span<const Edge> movedEdges(HandleId id)
{
    static constexpr std::array<Edge, 2> leftTop{Edge::Left, Edge::Top};
    static constexpr std::array<Edge, 1> top{Edge::Top};
    static constexpr std::array<Edge, 2> rightTop{Edge::Right, Edge::Top};
    static constexpr std::array<Edge, 1> left{Edge::Left};
    static constexpr std::array<Edge, 1> right{Edge::Right};
    static constexpr std::array<Edge, 2> leftBottom{Edge::Left, Edge::Bottom};
    static constexpr std::array<Edge, 1> bottom{Edge::Bottom};
    static constexpr std::array<Edge, 2> rightBottom{Edge::Right, Edge::Bottom};
    switch (id) {
    case HandleId::TL: return leftTop;
    case HandleId::T: return top;
    case HandleId::TR: return rightTop;
    case HandleId::L: return left;
    case HandleId::R: return right;
    case HandleId::BL: return leftBottom;
    case HandleId::B: return bottom;
    case HandleId::BR: return rightBottom;
    // The move handle moves Left and Top as TL does, and dragStep then sets Right and Bottom from
    // the control's size.
    case HandleId::M: return leftTop;
    }
    // Reached only by a value outside the enum; the empty span leaves every edge of the band
    // unchanged.
    return {};
}

SizerRect controlRectOf(float left, float top, float width, float height)
{
    SizerRect r;
    r.Left = roundHalfEven(left);
    r.Top = roundHalfEven(top);
    // The extent is added to the already rounded start, then rounded again.
    r.Right = roundHalfEven(static_cast<double>(width) + r.Left);
    r.Bottom = roundHalfEven(static_cast<double>(height) + r.Top);
    return r;
}

qint32 snappedEdge(qint32 edge, float travel, float pitch)
{
    const qint32 c = roundHalfEven(static_cast<double>(edge) - travel);
    // The rounded pitch decides whether to snap and divides c, but the product uses the unrounded
    // pitch.
    const qint32 wholePitch = roundHalfEven(pitch);
    // A pitch below one form unit cannot divide; such a grid snaps nothing.
    if (wholePitch < 1)
        return c;
    return roundHalfEven(static_cast<double>(roundedDiv(c, wholePitch)) * pitch);
}

SizerRect dragStep(HandleId id, const SizerRect &controlRect, const SizerRect &dragRect, const DragPointer &pointer,
                   const TwipScale &scale, qint32 gridSize, float controlWidth, float controlHeight)
{
    SizerRect r = dragRect;
    const float gx = scale.pixelsToTwipsX(gridSize);
    const float gy = scale.pixelsToTwipsY(gridSize);
    // A press at 4 with the pointer now at 14 gives -10 pixels. This negative travel is subtracted
    // in snappedEdge, so the edge moves right.
    const float dx = scale.pixelsToTwipsX(pointer.startX - pointer.x);
    const float dy = scale.pixelsToTwipsY(pointer.startY - pointer.y);
    for (Edge e : movedEdges(id)) {
        switch (e) {
        case Edge::Left: r.Left = snappedEdge(controlRect.Left, dx, gx); break;
        case Edge::Right: r.Right = snappedEdge(controlRect.Right, dx, gx); break;
        case Edge::Top: r.Top = snappedEdge(controlRect.Top, dy, gy); break;
        case Edge::Bottom: r.Bottom = snappedEdge(controlRect.Bottom, dy, gy); break;
        }
    }
    if (id == HandleId::M) {
        // Right and Bottom follow the snapped Left and Top at the control's width and height, so a
        // move never resizes.
        r.Right = roundHalfEven(static_cast<double>(r.Left) + controlWidth);
        r.Bottom = roundHalfEven(static_cast<double>(r.Top) + controlHeight);
    }
    return r;
}

SizerRect orderedForApply(SizerRect r)
{
    if (r.Bottom < r.Top)
        std::swap(r.Bottom, r.Top);
    if (r.Right < r.Left)
        std::swap(r.Right, r.Left);
    // Compared as differences in 64 bits, so edges far apart cannot overflow.
    if (static_cast<qint64>(r.Right) - r.Left < 1)
        r.Right = r.Left + 1;
    if (static_cast<qint64>(r.Bottom) - r.Top < 1)
        r.Bottom = r.Top + 1;
    return r;
}

ControlGeometry appliedGeometry(const SizerRect &dragged)
{
    // Ordering an already ordered rectangle again changes nothing, so callers may pass either
    // kind. The extents are taken in 64 bits before they become float.
    const SizerRect r = orderedForApply(dragged);
    return {float(r.Left), float(r.Top), float(qint64(r.Right) - r.Left), float(qint64(r.Bottom) - r.Top)};
}

} // namespace vantrel
