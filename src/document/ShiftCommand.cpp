/*
 * Moves or resizes controls by one offset. make() computes each new geometry and gives up if any
 * control falls outside the limits or below the least extent. It stores old and new geometry only
 * for controls where subtracting the offset would not restore the old bits. apply() shifts the
 * others from where they stand. Merged steps are redone in order and undone in reverse.
 */
#include "document/ShiftCommand.h"

#include <array>
#include <cstring>

namespace vantrel {

namespace {

// A bit comparison, unlike float ==, tells -0 from 0, which an undo must give back exactly.
bool sameBits(const ControlGeometry &a, const ControlGeometry &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// An offset, or its opposite, taken apart once for the loops over every
// control of a step: each field it names becomes float(field + amount).
class Shift {
public:
    Shift(const GeometryOffset &o, bool back)
    {
        const std::optional<double> *amounts[] = {&o.left, &o.top, &o.width, &o.height};
        for (size_t i = 0; i < 4; ++i) {
            m_named[i] = amounts[i]->has_value();
            // back negates each named amount, so left +15 becomes -15. An unnamed field's 0 is
            // never added, as field() leaves it alone.
            m_by[i] = m_named[i] ? (back ? -**amounts[i] : **amounts[i]) : 0.0;
        }
    }
    ControlGeometry of(const ControlGeometry &g) const
    {
        return {field(g.Left, 0), field(g.Top, 1), field(g.Width, 2), field(g.Height, 3)};
    }

private:
    // The sum is taken in double and rounded to float once: a Left of 100 shifted by +0.1 becomes
    // float(100.1).
    float field(float value, size_t i) const { return m_named[i] ? static_cast<float>(value + m_by[i]) : value; }
    std::array<double, 4> m_by{};
    std::array<bool, 4> m_named{};
};

// Inlined: a step of every control of a large design asks it of each.
Q_ALWAYS_INLINE bool withinLimits(const ControlGeometry &g)
{
    // Left and Top are checked against the place range, Width and Height against the size range.
    const GeometryRange place = geometryRange(false);
    const GeometryRange size = geometryRange(true);
    return place.contains(g.Left) && place.contains(g.Top) && size.contains(g.Width) && size.contains(g.Height);
}

} // namespace

ControlGeometry shiftedBy(const ControlGeometry &g, const GeometryOffset &o) { return Shift(o, false).of(g); }

ShiftCommand::ShiftCommand(Design &design, const QString &text, UndoMergeId mergeId)
    : UndoStep(text), m_design(design), m_mergeId(mergeId)
{
}

std::unique_ptr<ShiftCommand> ShiftCommand::make(Design &design, const std::vector<ControlRef> &controls,
                                                 const GeometryOffset &offset, const QString &text,
                                                 UndoMergeId mergeId, float leastExtent,
                                                 const std::optional<GeometryChange> &first)
{
    std::unique_ptr<ShiftCommand> command(new ShiftCommand(design, text, mergeId));
    Step step{offset, {}};
    const Shift forth(offset, false);
    const Shift back(offset, true);
    command->m_controls.reserve(controls.size() + (first ? 1 : 0));
    // A control whose geometry the offset does not give, or give back, keeps it.
    if (first) {
        // The dragged control is checked against the limits only, not against leastExtent, and it
        // is kept even when it does not move.
        if (!withinLimits(first->after))
            return nullptr;
        // Its geometry is kept exactly if the offset fails in either direction, since the pointer
        // placed it. Its place is 0, as it is pushed first.
        if (!sameBits(forth.of(first->before), first->after) || !sameBits(back.of(first->after), first->before))
            step.exact.push_back({0, first->before, first->after});
        command->m_controls.push_back(first->ref);
    }
    // Only a shrinking offset is checked against leastExtent: a width of -30 with a leastExtent of
    // 15 takes a 40-wide control to 10, and make() returns nothing.
    const bool narrows = offset.width && *offset.width < 0;
    const bool lowers = offset.height && *offset.height < 0;
    for (const ControlRef &ref : controls) {
        if (first && ref == first->ref)
            continue;
        if (!design.exists(ref))
            continue;
        const DesignControl &c = design.control(ref);
        if (!c.visible)
            continue;
        const ControlGeometry before = ControlGeometry::of(c);
        const ControlGeometry after = forth.of(before);
        // One control that fails any check makes the whole step nothing, never a partial one.
        if ((narrows && after.Width < leastExtent) || (lowers && after.Height < leastExtent))
            return nullptr;
        // An unchanged control is left out of m_controls, so neither redo nor undo writes it.
        if (after == before)
            continue;
        if (!withinLimits(after))
            return nullptr;
        // after came from forth, so only the way back needs checking. The Exact's place is the
        // index the control is about to take.
        if (!sameBits(back.of(after), before))
            step.exact.push_back({command->m_controls.size(), before, after});
        command->m_controls.push_back(ref);
    }
    if (command->m_controls.empty())
        return nullptr;
    command->m_steps.push_back(std::move(step));
    return command;
}

void ShiftCommand::apply(const Step &step, bool forward)
{
    // A control kept exactly takes its kept geometry; any other is shifted
    // from where it stands.
    const Shift shift(step.offset, !forward);
    // exact entries are kept in ascending order of place, so the forward walk consumes them from
    // begin() and the backward walk from rbegin().
    const auto write = [&](size_t at, auto &exact, auto end) {
        const ControlRef ref = m_controls[at];
        if (exact != end && exact->at == at) {
            m_design.applyGeometry(ref, forward ? exact->after : exact->before);
            ++exact;
            return;
        }
        // Shifting from the current geometry lets each merged step build on the one before it.
        const ControlGeometry now = ControlGeometry::of(m_design.control(ref));
        m_design.applyGeometry(ref, shift.of(now));
    };
    if (forward) {
        auto exact = step.exact.begin();
        for (size_t at = 0; at < m_controls.size(); ++at)
            write(at, exact, step.exact.end());
    } else {
        // Undo writes in the reverse order, as a GeometryCommand's does.
        auto exact = step.exact.rbegin();
        // at-- > 0 runs from size-1 down to 0 without the unsigned index wrapping.
        for (size_t at = m_controls.size(); at-- > 0;)
            write(at, exact, step.exact.rend());
    }
}

void ShiftCommand::redo()
{
    const Design::Batch batch(m_design, qsizetype(m_controls.size()));
    for (const Step &step : m_steps)
        apply(step, true);
}

void ShiftCommand::undo()
{
    const Design::Batch batch(m_design, qsizetype(m_controls.size()));
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it)
        apply(*it, false);
}

bool ShiftCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = dynamic_cast<const ShiftCommand *>(other);
    // Only the same controls in the same order merge, because the places in each Exact index into
    // m_controls.
    if (!next || next->m_controls != m_controls)
        return false;
    m_steps.insert(m_steps.end(), next->m_steps.begin(), next->m_steps.end());
    return true;
}

GeometryChanges ShiftCommand::plannedChanges() const
{
    GeometryChanges changes;
    changes.reserve(m_controls.size());
    for (size_t at = 0; at < m_controls.size(); ++at) {
        // This reads the design as it is now, so it is valid only before the step is done.
        const ControlGeometry before = ControlGeometry::of(m_design.control(m_controls[at]));
        changes.push_back({m_controls[at], before, ControlGeometry()});
    }
    for (const Step &step : m_steps) {
        auto exact = step.exact.begin();
        for (size_t at = 0; at < changes.size(); ++at) {
            ControlGeometry &after = changes[at].after;
            // The first step starts from the current geometry, each later one from the previous
            // result: two presses of Left +15 give 100, then 115, then 130.
            const ControlGeometry from = &step == &m_steps.front() ? changes[at].before : after;
            if (exact != step.exact.end() && exact->at == at) {
                after = exact->after;
                ++exact;
            } else {
                // shiftedBy uses the same Shift as apply(), so the planned geometry equals the
                // geometry written.
                after = shiftedBy(from, step.offset);
            }
        }
    }
    return changes;
}

size_t ShiftCommand::keptExactly() const
{
    size_t kept = 0;
    // Counts entries across every merged step, so a control kept in two steps counts twice.
    for (const Step &step : m_steps)
        kept += step.exact.size();
    return kept;
}

qint64 ShiftCommand::keptBytes() const
{
    // heapBytesOf(m_steps) counts only the Step structs themselves; each step's exact vector is
    // added below.
    qint64 bytes = qint64(sizeof(*this)) + heapBytesOf(m_controls) + heapBytesOf(m_steps);
    for (const Step &step : m_steps)
        bytes += heapBytesOf(step.exact);
    return bytes;
}

} // namespace vantrel
