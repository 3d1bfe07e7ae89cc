#include "surface/WindowSizeCommand.h"

#include "surface/DesignSurface.h"
#include "document/UndoIds.h"

#include <utility>

namespace vantrel {

WindowSizeCommand::WindowSizeCommand(DesignSurface &surface, QSize before, QSize after, bool continuesGesture)
    : UndoStep(QStringLiteral("Resize Window")), m_surface(surface), m_before(before), m_after(after),
      m_continuesGesture(continuesGesture)
{
}

void WindowSizeCommand::redo()
{
    // The first run comes as the window system reports the user's size,
    // which the window then takes: nothing to ask of it.
    if (std::exchange(m_firstRun, false))
        return;
    m_surface.resizeClientTo(m_after);
}

void WindowSizeCommand::undo() { m_surface.resizeClientTo(m_before); }

int WindowSizeCommand::id() const { return static_cast<int>(UndoMergeId::ResizeWindow); }

bool WindowSizeCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const WindowSizeCommand *>(other);
    if (!next->m_continuesGesture)
        return false;
    m_after = next->m_after;
    // A drag that ends where it began leaves no step behind.
    setObsolete(m_after == m_before);
    return true;
}

} // namespace vantrel
