#pragma once

#include "core/DesignState.h"
#include "core/FormSettings.h"

#include <QUndoCommand>

namespace vantrel {

class DesignSurface;

// Opening a file: the surface shows another design in place of the one it
// had, window caption, place and size included. Undo brings the earlier one
// back as a whole.
class OpenDesignCommand : public QUndoCommand {
public:
    // Takes what the surface shows now as the state to come back to.
    OpenDesignCommand(DesignSurface &surface, FormSettings window, DesignState state);

    void redo() override;
    void undo() override;

private:
    DesignSurface &m_surface;
    FormSettings m_windowBefore;
    DesignState m_stateBefore;
    FormSettings m_windowAfter;
    DesignState m_stateAfter;
};

} // namespace vantrel
