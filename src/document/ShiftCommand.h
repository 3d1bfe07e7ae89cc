#pragma once

#include "core/Design.h"
#include "document/UndoHistory.h"
#include "document/UndoIds.h"

#include <memory>
#include <optional>
#include <vector>

namespace vantrel {

// What one edit adds to each field of every control it moves or resizes,
// twips: each field it names becomes float(field + amount), as a drag or an
// arrow key computes it (so a -0 becomes 0 even by an amount of 0); the
// fields it does not name are left as they are.
struct GeometryOffset {
    std::optional<double> left;
    std::optional<double> top;
    std::optional<double> width;
    std::optional<double> height;
};

// Many controls moved or resized by one offset (an arrow key, the drag of a
// selection): the step keeps the controls and the offset, not four floats
// before and after for each. Undo subtracts the offset and so gives back
// the old floats bit for bit; the few controls for which the subtraction
// would not give them back keep their old and new geometry in the step.
// The writes are those of a GeometryCommand with the same changes.
class ShiftCommand : public UndoStep {
public:
    // The step for the shown controls among these, in this order (hidden
    // ones and those out of their pool are passed over, so that a selection
    // is given as it stands rather than as a filtered copy); nothing when it
    // would change no control, or would take one beyond where a design may hold
    // it, or (leastExtent, for a resize that shrinks) would leave one
    // narrower or lower than that. `first`, when given, is a change of its
    // own that the step makes before the others: the dragged control, which
    // lands where the pointer put it.
    static std::unique_ptr<ShiftCommand> make(Design &design, const std::vector<ControlRef> &controls,
                                              const GeometryOffset &offset, const QString &text,
                                              UndoMergeId mergeId = UndoMergeId::None, float leastExtent = 0,
                                              const std::optional<GeometryChange> &first = std::nullopt);

    void redo() override;
    void undo() override;
    qint64 keptBytes() const override;
    int id() const override { return static_cast<int>(m_mergeId); }
    // Steps with the same merge id, one right after the other, on the same
    // controls become one: repeated presses of an arrow key.
    bool mergeWith(const QUndoCommand *other) override;

    const std::vector<ControlRef> &controls() const { return m_controls; }
    // The step as the changes of a GeometryCommand, read from the design
    // as it stands before the step is done.
    GeometryChanges plannedChanges() const;
    // How many controls keep their geometry in the step, as the offset
    // does not give it back.
    size_t keptExactly() const;

private:
    // A control (its place in m_controls) whose geometry the offset does
    // not give back exactly, before and after the step.
    struct Exact {
        size_t at;
        ControlGeometry before;
        ControlGeometry after;
    };
    struct Step {
        GeometryOffset offset;
        std::vector<Exact> exact; // by place
    };

    ShiftCommand(Design &design, const QString &text, UndoMergeId mergeId);
    void apply(const Step &step, bool forward);

    Design &m_design;
    std::vector<ControlRef> m_controls;
    std::vector<Step> m_steps; // in the order they were made
    UndoMergeId m_mergeId;
};

// The offset's result for one geometry, as the step writes it.
ControlGeometry shiftedBy(const ControlGeometry &g, const GeometryOffset &offset);

} // namespace vantrel
