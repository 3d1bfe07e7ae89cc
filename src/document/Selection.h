#pragma once

#include "core/DesignControl.h"
#include "core/SlotMarks.h"

#include <QSet>
#include <optional>
#include <vector>

namespace vantrel {

class Design;

// The controls selected on the surface, in the order they were selected, and
// the framed one among them: the control the sizer's handles stand around,
// the reference of the Arrange commands.
class Selection {
public:
    Selection();
    const std::vector<ControlRef> &controls() const { return m_controls; }
    std::optional<ControlRef> framed() const { return m_framed; }
    bool contains(ControlRef ref) const { return m_marks.contains(slotOf(ref)); }
    // The selected controls by Design::slotOf, a bit each.
    const SlotMarks &marks() const { return m_marks; }
    bool isEmpty() const { return m_controls.empty(); }
    qsizetype size() const { return static_cast<qsizetype>(m_controls.size()); }

    void clear();
    // One control alone, framed.
    void selectOnly(ControlRef ref);
    // Adds the control and frames it, or takes it out; the last one added of
    // those left is framed then.
    void toggle(ControlRef ref);
    // Adds controls (keeping those selected before) and frames `framed`.
    void add(const std::vector<ControlRef> &refs, ControlRef framed);
    // Takes out the controls that are hidden or no longer exist; returns
    // whether the framed one went with them.
    bool dropHidden(const Design &design);

private:
    static size_t slotOf(ControlRef ref);
    void mark(ControlRef ref, bool on);

    std::vector<ControlRef> m_controls;
    // One bit per pool slot, set for the selected controls: selecting every
    // control of a full design costs a bit each, not a hash insertion.
    SlotMarks m_marks;
    std::optional<ControlRef> m_framed;
};

} // namespace vantrel
