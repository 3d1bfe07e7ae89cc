/*
 * Works out how far the arrow keys move or resize a selection. The framed control's edge decides
 * one delta: to the next grid line with nextGridLine, or exactly one pixel's twips. shifted() then
 * adds that same delta to the same field of every visible control of the selection and returns
 * before and after geometry for each control that changed. When the framed control is not shown,
 * both snap forms return no changes.
 */
#include "core/NudgeMath.h"

#include "core/ArrangeMath.h"

#include <cmath>

namespace vantrel {

namespace {

bool isHorizontal(ArrowKey key) { return key == ArrowKey::Left || key == ArrowKey::Right; }
// Left and Up head toward smaller coordinates, so they give -1; Right and Down give +1.
int directionOf(ArrowKey key) { return key == ArrowKey::Left || key == ArrowKey::Up ? -1 : 1; }

// Every visible control of the selection shifted or grown by delta twips on
// the key's axis; a resize that shrinks leaves each at least leastExtent.
GeometryChanges shifted(const Design &design, const std::vector<ControlRef> &selection, ArrowKey key, double delta,
                        bool resize, float leastExtent = 0)
{
    GeometryChanges changes;
    for (const ControlRef &ref : visibleOf(design, selection)) {
        const ControlGeometry before = ControlGeometry::of(design.control(ref));
        ControlGeometry after = before;
        // A resize changes Width or Height and a move changes Left or Top, on the axis of the key,
        // so one delta fits every control.
        float &field = resize ? (isHorizontal(key) ? after.Width : after.Height)
                              : (isHorizontal(key) ? after.Left : after.Top);
        // The sum is worked in double and then narrowed back to the float field.
        field = static_cast<float>(field + delta);
        // One control that would shrink below leastExtent cancels the whole step, so no control
        // changes and the arrangement stays whole; moves never check this.
        if (resize && delta < 0 && field < leastExtent)
            return {};
        // A control whose float the narrowing leaves as it was gives no entry.
        if (after != before)
            changes.push_back({ref, before, after});
    }
    return changes;
}

} // namespace

double nextGridLine(double value, double step, int direction)
{
    if (direction < 0) {
        // Going back: from 240 with a step of 90, floor gives 180, which is below 240. From
        // exactly 180, the line is 180 itself, so one step more gives 90.
        const double line = std::floor(value / step) * step;
        return line < value ? line : line - step;
    }
    // Going forward: from 240, ceil gives 270. From exactly 270, the result is 360.
    const double line = std::ceil(value / step) * step;
    return line > value ? line : line + step;
}

std::optional<ArrowShift> snapMoveShift(const Design &design, ControlRef framed, ArrowKey key, float step)
{
    if (!design.isShown(framed))
        return std::nullopt;
    const DesignControl &c = design.control(framed);
    // With Left 240, a step of 90 and the Right key, the line is 270, so the delta is 30.
    const double start = isHorizontal(key) ? c.Left : c.Top;
    return ArrowShift{false, isHorizontal(key), nextGridLine(start, step, directionOf(key)) - start};
}

std::optional<ArrowShift> snapResizeShift(const Design &design, ControlRef framed, ArrowKey key, float step)
{
    if (!design.isShown(framed))
        return std::nullopt;
    const DesignControl &c = design.control(framed);
    // The edge is summed in double so it is not rounded as a float first. With Left 100, Width
    // 150, a step of 90 and the Left key, the edge at 250 goes to 180, a delta of -70.
    const double end = isHorizontal(key) ? static_cast<double>(c.Left) + c.Width : static_cast<double>(c.Top) + c.Height;
    return ArrowShift{true, isHorizontal(key), nextGridLine(end, step, directionOf(key)) - end};
}

ArrowShift pixelMoveShift(ArrowKey key, float pixelTwips)
{
    // With pixelTwips 15, Left gives -15.
    return {false, isHorizontal(key), directionOf(key) * static_cast<double>(pixelTwips)};
}

GeometryChanges snapMove(const Design &design, ControlRef framed, const std::vector<ControlRef> &selection,
                         ArrowKey key, float step)
{
    const std::optional<ArrowShift> shift = snapMoveShift(design, framed, key, step);
    return shift ? shifted(design, selection, key, shift->delta, false) : GeometryChanges();
}

GeometryChanges snapResize(const Design &design, ControlRef framed, const std::vector<ControlRef> &selection,
                           ArrowKey key, float step, float leastExtent)
{
    const std::optional<ArrowShift> shift = snapResizeShift(design, framed, key, step);
    return shift ? shifted(design, selection, key, shift->delta, true, leastExtent) : GeometryChanges();
}

GeometryChanges pixelMove(const Design &design, const std::vector<ControlRef> &selection, ArrowKey key,
                          float pixelTwips)
{
    // Needs no framed control: the pixel amount does not depend on any control's place.
    return shifted(design, selection, key, pixelMoveShift(key, pixelTwips).delta, false);
}

} // namespace vantrel
