#pragma once

#include "core/Design.h"
#include "document/UndoHistory.h"
#include "document/UndoIds.h"

namespace vantrel {

// Controls moved or resized by one edit (a drag, Align): each control's
// fields are written in the order Left, Top, Width, Height, and undo writes
// the old values back, bit for bit.
class GeometryCommand : public UndoStep {
public:
    // Steps with the same mergeId, one right after the other, on the same
    // controls, become one step: repeated presses of an arrow key.
    GeometryCommand(Design &design, GeometryChanges changes, const QString &text,
                    UndoMergeId mergeId = UndoMergeId::None);

    void redo() override;
    void undo() override;
    qint64 keptBytes() const override;
    int id() const override { return static_cast<int>(m_mergeId); }
    bool mergeWith(const QUndoCommand *other) override;

    const GeometryChanges &changes() const { return m_changes; }

private:
    Design &m_design;
    GeometryChanges m_changes;
    UndoMergeId m_mergeId;
};

} // namespace vantrel
