#include "core/ArrangeMath.h"

#include "core/DesignCommands.h"
#include "core/Rounding.h"

#include <QSet>
#include <algorithm>
#include <bit>
#include <cstdint>

namespace vantrel {

namespace {

// Builds the changes of the visible controls other than the reference.
// The change is a template parameter so that a selection of every control
// pays no indirect call per control.
template <typename Change>
GeometryChanges changesOfOthers(const Design &design, ControlRef reference, const std::vector<ControlRef> &selection,
                                Change &&change)
{
    const std::vector<ControlRef> shown = visibleOf(design, selection);
    const bool hasReference = std::find(shown.begin(), shown.end(), reference) != shown.end();
    if (!hasReference || shown.size() < 2)
        return {};
    GeometryChanges changes;
    changes.reserve(shown.size() - 1);
    for (const ControlRef &ref : shown) {
        if (ref == reference)
            continue;
        const ControlGeometry before = ControlGeometry::of(design.control(ref));
        ControlGeometry after = before;
        change(after);
        if (after != before)
            changes.push_back({ref, before, after});
    }
    return changes;
}

float &startOf(ControlGeometry &g, Axis axis) { return axis == Axis::Horizontal ? g.Left : g.Top; }
float extentOf(const ControlGeometry &g, Axis axis) { return axis == Axis::Horizontal ? g.Width : g.Height; }
float startOf(const DesignControl &c, Axis axis) { return axis == Axis::Horizontal ? c.Left : c.Top; }
float extentOf(const DesignControl &c, Axis axis) { return axis == Axis::Horizontal ? c.Width : c.Height; }

} // namespace

std::vector<ControlRef> visibleOf(const Design &design, const std::vector<ControlRef> &selection)
{
    std::vector<ControlRef> shown;
    shown.reserve(selection.size());
    for (const ControlRef &ref : selection)
        if (design.exists(ref) && design.control(ref).visible)
            shown.push_back(ref);
    return shown;
}

double centreOf(const DesignControl &c, Axis axis)
{
    return roundHalfEven(static_cast<double>(startOf(c, axis)) + static_cast<double>(extentOf(c, axis)) / 2);
}

GeometryChanges alignToReference(const Design &design, ControlRef reference,
                                 const std::vector<ControlRef> &selection, AlignTo edge)
{
    const DesignControl &r = design.control(reference);
    const Axis axis = edge == AlignTo::Lefts || edge == AlignTo::Centres || edge == AlignTo::Rights
                          ? Axis::Horizontal
                          : Axis::Vertical;
    const double refStart = startOf(r, axis);
    const double refEnd = refStart + extentOf(r, axis);
    const double refCentre = centreOf(r, axis);
    return changesOfOthers(design, reference, selection, [&](ControlGeometry &g) {
        const double extent = extentOf(g, axis);
        switch (edge) {
        case AlignTo::Lefts:
        case AlignTo::Tops: startOf(g, axis) = static_cast<float>(refStart); break;
        case AlignTo::Rights:
        case AlignTo::Bottoms: startOf(g, axis) = static_cast<float>(refEnd - extent); break;
        // The start that gives the same rounded centre: the reference's
        // whole-twip centre less half the extent, which a float holds exactly.
        case AlignTo::Centres:
        case AlignTo::Middles: startOf(g, axis) = static_cast<float>(refCentre - extent / 2); break;
        }
    });
}

GeometryChanges makeSameSize(const Design &design, ControlRef reference, const std::vector<ControlRef> &selection,
                             SameSize size)
{
    const DesignControl &r = design.control(reference);
    return changesOfOthers(design, reference, selection, [&](ControlGeometry &g) {
        if (size != SameSize::Height)
            g.Width = r.Width;
        if (size != SameSize::Width)
            g.Height = r.Height;
    });
}

GeometryChanges distribute(const Design &design, const std::vector<ControlRef> &selection, Axis axis)
{
    const std::vector<ControlRef> shown = visibleOf(design, selection);
    if (shown.size() < 3)
        return {};
    // Each control's place in the order as one integer, Left (or Top) above
    // stacking position, so that sorting every control of a large design
    // compares one number and looks nothing up. The float's bits are mapped
    // to an unsigned order; -0 becomes 0 first, as the two compare equal and
    // are then ordered by stacking.
    struct Placed {
        std::uint64_t key;
        float start;
        float extent;
        ControlRef ref;
    };
    const auto orderedBits = [](float value) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(value + 0.0f);
        return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    };
    std::vector<Placed> ordered;
    ordered.reserve(shown.size());
    for (const ControlRef &ref : shown) {
        const DesignControl &c = design.control(ref);
        const float start = startOf(c, axis);
        // One more than the position, so that "not stacked" (-1) comes first.
        const auto position = static_cast<std::uint32_t>(design.stackingPosition(ref) + 1);
        ordered.push_back({(std::uint64_t(orderedBits(start)) << 32) | position, start, extentOf(c, axis), ref});
    }
    std::sort(ordered.begin(), ordered.end(), [](const Placed &a, const Placed &b) { return a.key < b.key; });

    const Placed &first = ordered.front();
    const Placed &last = ordered.back();
    double extents = 0;
    for (const Placed &entry : ordered)
        extents += entry.extent;
    const double span = static_cast<double>(last.start) + last.extent - first.start;
    const double gap = (span - extents) / static_cast<double>(ordered.size() - 1);

    GeometryChanges changes;
    changes.reserve(ordered.size() - 2);
    double start = first.start;
    for (size_t i = 0; i + 1 < ordered.size(); ++i) {
        if (i > 0) {
            const ControlGeometry before = ControlGeometry::of(design.control(ordered[i].ref));
            ControlGeometry after = before;
            startOf(after, axis) = static_cast<float>(roundHalfEven(start));
            if (after != before)
                changes.push_back({ordered[i].ref, before, after});
        }
        start += static_cast<double>(ordered[i].extent) + gap;
    }
    return changes;
}

GeometryChanges centreInWindow(const Design &design, const std::vector<ControlRef> &selection, Axis axis,
                               float scaleExtent)
{
    const std::vector<ControlRef> shown = visibleOf(design, selection);
    if (shown.empty())
        return {};
    double blockStart = startOf(design.control(shown.front()), axis);
    double blockEnd = blockStart;
    for (const ControlRef &ref : shown) {
        const DesignControl &c = design.control(ref);
        blockStart = std::min(blockStart, double(startOf(c, axis)));
        blockEnd = std::max(blockEnd, double(startOf(c, axis)) + extentOf(c, axis));
    }
    // The block goes where the add command would put one control of its
    // size; one control alone lands exactly there.
    const double shift = centredOffset(scaleExtent, float(blockEnd - blockStart)) - blockStart;
    GeometryChanges changes;
    changes.reserve(shown.size());
    for (const ControlRef &ref : shown) {
        const ControlGeometry before = ControlGeometry::of(design.control(ref));
        ControlGeometry after = before;
        float &start = startOf(after, axis);
        start = static_cast<float>(start + shift);
        if (after != before)
            changes.push_back({ref, before, after});
    }
    return changes;
}

std::vector<ControlRef> restacked(const std::vector<ControlRef> &stacking, const std::vector<ControlRef> &selection,
                                  bool toFront)
{
    const QSet<ControlRef> selected(selection.begin(), selection.end());
    std::vector<ControlRef> chosen;
    std::vector<ControlRef> rest;
    for (const ControlRef &ref : stacking)
        (selected.contains(ref) ? chosen : rest).push_back(ref);
    std::vector<ControlRef> &bottom = toFront ? rest : chosen;
    const std::vector<ControlRef> &top = toFront ? chosen : rest;
    bottom.insert(bottom.end(), top.begin(), top.end());
    return bottom;
}

} // namespace vantrel
