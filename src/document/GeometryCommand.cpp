/*
 * Makes a move or resize of several controls one undo step. Redo writes each change's after value
 * in the listed order, and undo writes the before values in reverse order. Both run inside one
 * Design::Batch sized to the number of changes. When steps merge, the first step keeps its before
 * values and takes the after values of the step that follows it.
 */
#include "document/GeometryCommand.h"

namespace vantrel {

GeometryCommand::GeometryCommand(Design &design, GeometryChanges changes, const QString &text,
                                 UndoMergeId mergeId)
    : UndoStep(text), m_design(design), m_changes(std::move(changes)), m_mergeId(mergeId)
{
}

bool GeometryCommand::mergeWith(const QUndoCommand *other)
{
    // QUndoStack offers only a command whose id() equals this one's, and here id() is the merge
    // id, so the cast relies on each merge id being used only by GeometryCommand.
    const auto *next = static_cast<const GeometryCommand *>(other);
    if (next->m_changes.size() != m_changes.size())
        return false;
    for (size_t i = 0; i < m_changes.size(); ++i)
        if (!(next->m_changes[i].ref == m_changes[i].ref))
            return false;
    // The before values stay, so one undo goes back to where the first step began: arrow presses
    // moving Left 100→120→140 merge into one step from 100 to 140.
    for (size_t i = 0; i < m_changes.size(); ++i)
        m_changes[i].after = next->m_changes[i].after;
    return true;
}

void GeometryCommand::redo()
{
    const Design::Batch batch(m_design, qsizetype(m_changes.size()));
    for (const GeometryChange &change : m_changes)
        m_design.applyGeometry(change.ref, change.after);
}

void GeometryCommand::undo()
{
    const Design::Batch batch(m_design, qsizetype(m_changes.size()));
    // Reverse order means that if a control is listed twice, its earliest before value is the one
    // written last and is the one that stays.
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it)
        m_design.applyGeometry(it->ref, it->before);
}

qint64 GeometryCommand::keptBytes() const { return qint64(sizeof(*this)) + heapBytesOf(m_changes); }

} // namespace vantrel
