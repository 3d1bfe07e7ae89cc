#include "core/ArrangeMath.h"

#include "core/DesignCommands.h"
#include "core/Rounding.h"

#include <QSet>
#include <algorithm>
#include <functional>

namespace vantrel {

namespace {

// Builds the changes of the visible controls other than the reference.
GeometryChanges changesOfOthers(const Design &design, ControlRef reference, const std::vector<ControlRef> &selection,
                                const std::function<void(ControlGeometry &)> &change)
{
    const std::vector<ControlRef> shown = visibleOf(design, selection);
    const bool hasReference = std::find(shown.begin(), shown.end(), reference) != shown.end();
    if (!hasReference || shown.size() < 2)
        return {};
    GeometryChanges changes;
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
    std::vector<ControlRef> shown = visibleOf(design, selection);
    if (shown.size() < 3)
        return {};
    std::vector<std::pair<ControlRef, qsizetype>> ordered;
    for (const ControlRef &ref : shown)
        ordered.emplace_back(ref, design.stackingPosition(ref));
    std::sort(ordered.begin(), ordered.end(), [&](const auto &a, const auto &b) {
        const float sa = startOf(design.control(a.first), axis);
        const float sb = startOf(design.control(b.first), axis);
        return sa != sb ? sa < sb : a.second < b.second;
    });

    const DesignControl &first = design.control(ordered.front().first);
    const DesignControl &last = design.control(ordered.back().first);
    double extents = 0;
    for (const auto &entry : ordered)
        extents += extentOf(design.control(entry.first), axis);
    const double span = static_cast<double>(startOf(last, axis)) + extentOf(last, axis) - startOf(first, axis);
    const double gap = (span - extents) / static_cast<double>(ordered.size() - 1);

    GeometryChanges changes;
    double start = startOf(first, axis);
    for (size_t i = 0; i + 1 < ordered.size(); ++i) {
        const DesignControl &c = design.control(ordered[i].first);
        if (i > 0) {
            const ControlGeometry before = ControlGeometry::of(c);
            ControlGeometry after = before;
            startOf(after, axis) = static_cast<float>(roundHalfEven(start));
            if (after != before)
                changes.push_back({c.ref(), before, after});
        }
        start += static_cast<double>(extentOf(c, axis)) + gap;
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
