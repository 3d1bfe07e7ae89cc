#pragma once

#include "core/Design.h"

#include <QUndoCommand>

namespace vantrel {

// Controls moved or resized by one edit (a drag, Align): each control's
// fields are written in the order Left, Top, Width, Height, and undo writes
// the old values back, bit for bit.
class GeometryCommand : public QUndoCommand {
public:
    GeometryCommand(Design &design, GeometryChanges changes, const QString &text);

    void redo() override;
    void undo() override;

    const GeometryChanges &changes() const { return m_changes; }

private:
    Design &m_design;
    GeometryChanges m_changes;
};

} // namespace vantrel
