#pragma once

#include "core/Design.h"

#include <QUndoCommand>
#include <vector>

namespace vantrel {

// Delete hides controls; they keep their index and are only shown again by
// an undo.
class DeleteControlsCommand : public QUndoCommand {
public:
    DeleteControlsCommand(Design &design, std::vector<ControlRef> controls,
                          const QString &text = QStringLiteral("Delete"));

    void redo() override;
    void undo() override;

private:
    Design &m_design;
    std::vector<ControlRef> m_controls;
};

} // namespace vantrel
