/*
 * Wraps the add command as an undo step. Its first redo runs the add and keeps a copy of the
 * control it made. Later redos append that copy again, and undo hides it and takes the last
 * element of its kind off. The client size given at construction is only used by that first run.
 */
#include "document/AddControlCommand.h"

#include "core/ControlKind.h"
#include "core/DesignCommands.h"

namespace vantrel {

AddControlCommand::AddControlCommand(Design &design, ControlKind kind, float scaleWidth, float scaleHeight)
    : UndoStep(textFor(kind)), m_design(design), m_kind(kind), m_scaleWidth(scaleWidth),
      m_scaleHeight(scaleHeight)
{
}

QString AddControlCommand::textFor(ControlKind kind)
{
    return QStringLiteral("Add ") + QString::fromLatin1(kindInfo(kind).displayName);
}

void AddControlCommand::redo()
{
    const Design::Batch batch(m_design);
    if (!m_added) {
        // The first run is the add command itself, step by step.
        if (const std::optional<ControlRef> ref = addControl(m_design, m_kind, m_scaleWidth, m_scaleHeight))
            m_added = m_design.control(*ref);
        else
            setObsolete(true); // the pool is full: nothing to undo
        return;
    }
    // The copy goes in hidden and is then shown through setVisible, the same call undo uses to
    // hide it.
    DesignControl hidden = *m_added;
    hidden.visible = false;
    m_design.appendElement(hidden);
    m_design.setVisible(hidden.ref(), true);
}

void AddControlCommand::undo()
{
    if (!m_added)
        return;
    const Design::Batch batch(m_design);
    // Hidden before removal. The element removed is the last of its kind, which is this step's own
    // as long as steps are undone in order.
    m_design.setVisible(m_added->ref(), false);
    m_design.removeLastElement(m_kind);
}

qint64 AddControlCommand::keptBytes() const
{
    return qint64(sizeof(*this)) + (m_added ? heapBytesOf(m_added->words) + heapBytesOf(m_added->toolTip) : 0);
}

} // namespace vantrel
