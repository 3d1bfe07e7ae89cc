#pragma once

#include "core/Design.h"
#include "document/UndoHistory.h"

#include <optional>

namespace vantrel {

// The add command of one kind as an undoable step. Undo takes the new
// element out again and lowers the counter, so the next add gets the same
// number; redo brings back the very element the add made.
class AddControlCommand : public UndoStep {
public:
    // The client area's size decides where the control is centred.
    AddControlCommand(Design &design, ControlKind kind, float scaleWidth, float scaleHeight);

    void redo() override;
    void undo() override;
    qint64 keptBytes() const override;

    // "Add Label", ...: what the Edit menu offers to undo.
    static QString textFor(ControlKind kind);

private:
    Design &m_design;
    ControlKind m_kind;
    float m_scaleWidth;
    float m_scaleHeight;
    std::optional<DesignControl> m_added; // as the add left it, once it has run
};

} // namespace vantrel
