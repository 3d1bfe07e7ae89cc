#include "document/SetWordsCommand.h"

namespace vantrel {

SetWordsCommand::SetWordsCommand(Design &design, ControlRef ref, const QString &words, const QString &text)
    : QUndoCommand(text), m_design(design), m_ref(ref), m_before(design.control(ref).words), m_after(words)
{
}

void SetWordsCommand::redo() { m_design.setWords(m_ref, m_after); }

void SetWordsCommand::undo() { m_design.setWords(m_ref, m_before); }

} // namespace vantrel
