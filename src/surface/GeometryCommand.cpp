/*
 * Applies one edit's geometry changes to the design: redo writes each new geometry in list order,
 * and undo writes the old ones back.
 */
#include "surface/GeometryCommand.h"

namespace vantrel {

GeometryCommand::GeometryCommand(Design &design, GeometryChanges changes, const QString &text)
    : QUndoCommand(text), m_design(design), m_changes(std::move(changes))
{
}

void GeometryCommand::redo()
{
    // One batch spans the whole pass, sized to the number of changes.
    const Design::Batch batch(m_design, qsizetype(m_changes.size()));
    for (const GeometryChange &change : m_changes)
        m_design.applyGeometry(change.ref, change.after);
}

void GeometryCommand::undo()
{
    const Design::Batch batch(m_design, qsizetype(m_changes.size()));
    // The reverse order means a control listed twice ends with its first before value.
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it)
        m_design.applyGeometry(it->ref, it->before);
}

} // namespace vantrel
