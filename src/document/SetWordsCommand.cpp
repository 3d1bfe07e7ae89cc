/*
 * Gives one control new words, keeping the words it had when the step was made so that undo writes
 * them back.
 */
#include "document/SetWordsCommand.h"

namespace vantrel {

// The before text is read here, so the step must be made before the new words are written.
SetWordsCommand::SetWordsCommand(Design &design, ControlRef ref, const QString &words, const QString &text)
    : UndoStep(text), m_design(design), m_ref(ref), m_before(design.control(ref).words), m_after(words)
{
}

void SetWordsCommand::redo() { m_design.setWords(m_ref, m_after); }

void SetWordsCommand::undo() { m_design.setWords(m_ref, m_before); }

qint64 SetWordsCommand::keptBytes() const
{
    return qint64(sizeof(*this)) + heapBytesOf(m_before) + heapBytesOf(m_after);
}

} // namespace vantrel
