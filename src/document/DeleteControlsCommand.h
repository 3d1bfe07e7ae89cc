#pragma once

#include "core/Design.h"
#include "document/UndoHistory.h"

#include <vector>

namespace vantrel {

// Delete hides controls; they keep their index and are only shown again by
// an undo.
class DeleteControlsCommand : public UndoStep {
public:
    DeleteControlsCommand(Design &design, std::vector<ControlRef> controls,
                          const QString &text = QStringLiteral("Delete"));

    void redo() override;
    void undo() override;
    qint64 keptBytes() const override;

private:
    Design &m_design;
    std::vector<ControlRef> m_controls;
};

} // namespace vantrel
