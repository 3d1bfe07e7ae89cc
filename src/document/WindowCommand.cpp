/*
 * Redoes a typed-in window setting change by passing the after settings to the document's
 * showWindow, and undoes it by passing the before settings.
 */
#include "document/WindowCommand.h"

#include "document/Document.h"

namespace vantrel {

// Holds the document by reference, so the document must outlive this step.
WindowCommand::WindowCommand(Document &document, const FormSettings &before, const FormSettings &after,
                             const QString &text)
    : UndoStep(text), m_document(document), m_before(before), m_after(after)
{
}

void WindowCommand::redo() { m_document.showWindow(m_after); }

void WindowCommand::undo() { m_document.showWindow(m_before); }

} // namespace vantrel
