#include "surface/OpenDesignCommand.h"

#include "surface/DesignSurface.h"

namespace vantrel {

OpenDesignCommand::OpenDesignCommand(DesignSurface &surface, FormSettings window, DesignState state)
    : QUndoCommand(QStringLiteral("Open")), m_surface(surface), m_windowBefore(surface.formSettings()),
      m_stateBefore(surface.design().state()), m_windowAfter(std::move(window)), m_stateAfter(std::move(state))
{
}

void OpenDesignCommand::redo()
{
    const Design::Batch batch(m_surface.design());
    m_surface.showDesign(m_windowAfter, m_stateAfter);
}

void OpenDesignCommand::undo()
{
    const Design::Batch batch(m_surface.design());
    m_surface.showDesign(m_windowBefore, m_stateBefore);
}

} // namespace vantrel
