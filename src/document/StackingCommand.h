#pragma once

#include "core/Design.h"
#include "document/UndoHistory.h"

#include <vector>

namespace vantrel {

// Bring to Front and Send to Back: a new stacking order for the whole
// design, and back.
class StackingCommand : public UndoStep {
public:
    StackingCommand(Design &design, std::vector<ControlRef> order, std::vector<ControlRef> moved,
                    const QString &text);

    void redo() override;
    void undo() override;
    qint64 keptBytes() const override;

private:
    Design &m_design;
    std::vector<ControlRef> m_before;
    std::vector<ControlRef> m_after;
    std::vector<ControlRef> m_moved;
};

} // namespace vantrel
