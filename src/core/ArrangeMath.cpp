#include "core/ArrangeMath.h"

#include "core/DesignCommands.h"
#include "core/Rounding.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <utility>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vantrel {

namespace {

// Builds the changes of the visible controls other than the reference,
// picked as the selection is walked once rather than copied out first. The
// change is a template parameter so that a selection of every control pays
// no indirect call per control.
template <typename Change>
GeometryChanges changesOfOthers(const Design &design, ControlRef reference, const std::vector<ControlRef> &selection,
                                Change &&change)
{
    if (!design.isShown(reference) || std::find(selection.begin(), selection.end(), reference) == selection.end())
        return {};
    GeometryChanges changes;
    changes.reserve(selection.size() - 1);
    bool othersShow = false;
    for (const ControlRef &ref : selection) {
        if (ref == reference || !design.isShown(ref))
            continue;
        othersShow = true;
        const ControlGeometry before = ControlGeometry::of(design.control(ref));
        ControlGeometry after = before;
        change(after);
        if (after != before)
            changes.push_back({ref, before, after});
    }
    return othersShow ? changes : GeometryChanges();
}

float &startOf(ControlGeometry &g, Axis axis) { return axis == Axis::Horizontal ? g.Left : g.Top; }
float startOf(const ControlGeometry &g, Axis axis) { return axis == Axis::Horizontal ? g.Left : g.Top; }
float extentOf(const ControlGeometry &g, Axis axis) { return axis == Axis::Horizontal ? g.Width : g.Height; }
float startOf(const DesignControl &c, Axis axis) { return axis == Axis::Horizontal ? c.Left : c.Top; }
float extentOf(const DesignControl &c, Axis axis) { return axis == Axis::Horizontal ? c.Width : c.Height; }

} // namespace

std::vector<ControlRef> visibleOf(const Design &design, const std::vector<ControlRef> &selection)
{
    std::vector<ControlRef> shown;
    shown.reserve(selection.size());
    for (const ControlRef &ref : selection)
        if (design.isShown(ref))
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

namespace {

// A shown control of a distribute: its place in the order as one integer,
// Left (or Top) above stacking position, and where it stands among the shown
// controls, whose geometry is read once in the selection's order rather than
// again in the sorted one, where each read would land anywhere in the design.
struct DistributedControl {
    std::uint64_t key;
    std::uint32_t shownAt;
};

// Sorts by key. A large selection sorts its keys alone, a digit at a time
// (11 bits, so that the counts stay in the cache), and then gathers the
// controls in their order: a few passes over eight bytes a control in place
// of a comparison sort's many moves of the whole records. The keys are
// first taken in stacking order, which is the order of their low halves;
// a sort that keeps the order of equal digits then needs only the digits of
// the high halves (the places), passing over each that is the same for every
// control.
void sortDistributed(std::vector<DistributedControl> &placed)
{
    const auto byKey = [](const DistributedControl &a, const DistributedControl &b) { return a.key < b.key; };
    constexpr size_t fewestByDigits = 2048;
    if (placed.size() < fewestByDigits) {
        std::sort(placed.begin(), placed.end(), byKey);
        return;
    }
    // The low half of a key is the control's stacking position (plus one),
    // which names it; should two share one, the records are sorted whole.
    const auto positionIn = [](std::uint64_t key) { return static_cast<std::uint32_t>(key); };
    std::uint32_t highest = 0;
    for (const DistributedControl &p : placed)
        highest = std::max(highest, positionIn(p.key));
    constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> placeOf(size_t(highest) + 1, none);
    for (size_t i = 0; i < placed.size(); ++i) {
        std::uint32_t &place = placeOf[positionIn(placed[i].key)];
        if (place != none) {
            std::sort(placed.begin(), placed.end(), byKey);
            return;
        }
        place = static_cast<std::uint32_t>(i);
    }
    std::vector<std::uint64_t> keys;
    keys.reserve(placed.size());
    for (const std::uint32_t place : placeOf)
        if (place != none)
            keys.push_back(placed[place].key);
    constexpr int digitBits = 11;
    constexpr int lowBits = 32;
    constexpr int digits = (64 - lowBits + digitBits - 1) / digitBits;
    constexpr size_t buckets = size_t(1) << digitBits;
    const auto digitOf = [](std::uint64_t key, int d) { return (key >> (lowBits + d * digitBits)) & (buckets - 1); };
    std::vector<std::array<std::uint32_t, buckets>> counts(digits);
    for (auto &c : counts)
        c.fill(0);
    for (const std::uint64_t key : keys)
        for (int d = 0; d < digits; ++d)
            ++counts[size_t(d)][digitOf(key, d)];
    std::vector<std::uint64_t> other(keys.size());
    for (int d = 0; d < digits; ++d) {
        std::array<std::uint32_t, buckets> &count = counts[size_t(d)];
        if (std::find(count.begin(), count.end(), std::uint32_t(keys.size())) != count.end())
            continue; // one value of this digit for all
        std::uint32_t start = 0;
        for (std::uint32_t &c : count)
            start += std::exchange(c, start);
        for (const std::uint64_t key : keys)
            other[count[digitOf(key, d)]++] = key;
        keys.swap(other);
    }
    std::vector<DistributedControl> sorted;
    sorted.reserve(placed.size());
    for (const std::uint64_t key : keys)
        sorted.push_back(placed[placeOf[positionIn(key)]]);
    placed.swap(sorted);
}

} // namespace

GeometryChanges distribute(const Design &design, const std::vector<ControlRef> &selection, Axis axis)
{
    const std::vector<ControlRef> shown = visibleOf(design, selection);
    if (shown.size() < 3)
        return {};
    // The float's bits are mapped to an unsigned order; -0 becomes 0 first,
    // as the two compare equal and are then ordered by stacking.
    const auto orderedBits = [](float value) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(value + 0.0f);
        return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    };
    std::vector<ControlGeometry> geometries;
    geometries.reserve(shown.size());
    std::vector<DistributedControl> ordered;
    ordered.reserve(shown.size());
    for (const ControlRef &ref : shown) {
        const ControlGeometry g = ControlGeometry::of(design.control(ref));
        const float start = startOf(g, axis);
        // One more than the position, so that "not stacked" (-1) comes first.
        const auto position = static_cast<std::uint32_t>(design.stackingPosition(ref) + 1);
        ordered.push_back({(std::uint64_t(orderedBits(start)) << 32) | position,
                           static_cast<std::uint32_t>(geometries.size())});
        geometries.push_back(g);
    }
    sortDistributed(ordered);

    const ControlGeometry &first = geometries[ordered.front().shownAt];
    const ControlGeometry &last = geometries[ordered.back().shownAt];
    double extents = 0;
    for (const DistributedControl &entry : ordered)
        extents += extentOf(geometries[entry.shownAt], axis);
    const double span = static_cast<double>(startOf(last, axis)) + extentOf(last, axis) - startOf(first, axis);
    const double gap = (span - extents) / static_cast<double>(ordered.size() - 1);

    // The new places are worked out in the sorted order, and the changes
    // listed in the selection's: the edit then writes the design in the
    // order it lies in memory rather than jumping about it control by control.
    constexpr float unmoved = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> places(shown.size(), unmoved);
    double start = startOf(first, axis);
    for (size_t i = 0; i + 1 < ordered.size(); ++i) {
        const ControlGeometry &g = geometries[ordered[i].shownAt];
        if (i > 0)
            places[ordered[i].shownAt] = static_cast<float>(roundHalfEven(start));
        start += static_cast<double>(extentOf(g, axis)) + gap;
    }
    GeometryChanges changes;
    changes.reserve(ordered.size() - 2);
    for (size_t at = 0; at < shown.size(); ++at) {
        if (std::isnan(places[at]))
            continue;
        const ControlGeometry &before = geometries[at];
        ControlGeometry after = before;
        startOf(after, axis) = places[at];
        if (after != before)
            changes.push_back({shown[at], before, after});
    }
    return changes;
}

std::optional<double> centringShift(const Design &design, const std::vector<ControlRef> &selection, Axis axis,
                                    float scaleExtent)
{
    std::optional<double> blockStart, blockEnd;
    for (const ControlRef &ref : selection) {
        if (!design.isShown(ref))
            continue;
        const DesignControl &c = design.control(ref);
        const double start = startOf(c, axis);
        blockStart = std::min(blockStart.value_or(start), start);
        blockEnd = std::max(blockEnd.value_or(start), start + extentOf(c, axis));
    }
    if (!blockStart)
        return std::nullopt;
    // The block goes where the add command would put one control of its
    // size; one control alone lands exactly there.
    return centredOffset(scaleExtent, float(*blockEnd - *blockStart)) - *blockStart;
}

GeometryChanges centreInWindow(const Design &design, const std::vector<ControlRef> &selection, Axis axis,
                               float scaleExtent)
{
    const std::optional<double> shift = centringShift(design, selection, axis, scaleExtent);
    if (!shift)
        return {};
    const std::vector<ControlRef> shown = visibleOf(design, selection);
    GeometryChanges changes;
    changes.reserve(shown.size());
    for (const ControlRef &ref : shown) {
        const ControlGeometry before = ControlGeometry::of(design.control(ref));
        ControlGeometry after = before;
        float &start = startOf(after, axis);
        start = static_cast<float>(start + *shift);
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
