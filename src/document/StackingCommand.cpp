/*
 * Swaps the whole stacking order between the order at construction and the new one. Both ways pass
 * the same moved controls.
 */
#include "document/StackingCommand.h"

namespace vantrel {

// m_before is read here, so the step must be made while the design still has the old order.
StackingCommand::StackingCommand(Design &design, std::vector<ControlRef> order, std::vector<ControlRef> moved,
                                 const QString &text)
    : UndoStep(text), m_design(design), m_before(design.stacking()), m_after(std::move(order)),
      m_moved(std::move(moved))
{
}

void StackingCommand::redo() { m_design.setStacking(m_after, m_moved); }

void StackingCommand::undo() { m_design.setStacking(m_before, m_moved); }

qint64 StackingCommand::keptBytes() const
{
    return qint64(sizeof(*this)) + heapBytesOf(m_before) + heapBytesOf(m_after) + heapBytesOf(m_moved);
}

} // namespace vantrel
