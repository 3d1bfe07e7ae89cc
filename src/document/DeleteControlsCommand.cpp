/*
 * Hides a list of controls as one undo step and shows them again on undo. Each pass runs in a
 * design batch sized to the list.
 */
#include "document/DeleteControlsCommand.h"

namespace vantrel {

DeleteControlsCommand::DeleteControlsCommand(Design &design, std::vector<ControlRef> controls, const QString &text)
    : UndoStep(text), m_design(design), m_controls(std::move(controls))
{
}

void DeleteControlsCommand::redo()
{
    const Design::Batch batch(m_design, qsizetype(m_controls.size()));
    for (const ControlRef &ref : m_controls)
        m_design.setVisible(ref, false);
}

void DeleteControlsCommand::undo()
{
    const Design::Batch batch(m_design, qsizetype(m_controls.size()));
    // Shown again in reverse order, the mirror of the order in which redo hid them.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it)
        m_design.setVisible(*it, true);
}

qint64 DeleteControlsCommand::keptBytes() const { return qint64(sizeof(*this)) + heapBytesOf(m_controls); }

} // namespace vantrel
