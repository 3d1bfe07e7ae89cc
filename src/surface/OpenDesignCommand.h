#pragma once

#include "core/DesignState.h"
#include "core/FormSettings.h"

#include <QString>
#include <QUndoCommand>

#include <functional>

namespace vantrel {

class DesignSurface;

// Opening a file: the surface shows another design in place of the one it
// had, window caption, place and size included. Undo brings the earlier one
// back as a whole.
class OpenDesignCommand : public QUndoCommand {
public:
    // The file the design is kept in, before the open and after it. Each
    // undo and redo swaps the one in the kept path for the other, so that
    // Save never writes one design over the other's file, and a Save As made
    // meanwhile is remembered for when its design comes back.
    struct FilePaths {
        QString before;
        QString after;
        std::function<QString &()> kept;
    };

    // Takes what the surface shows now as the state to come back to.
    OpenDesignCommand(DesignSurface &surface, FormSettings window, DesignState state, FilePaths paths = {});

    void redo() override;
    void undo() override;

private:
    DesignSurface &m_surface;
    FormSettings m_windowBefore;
    DesignState m_stateBefore;
    FormSettings m_windowAfter;
    DesignState m_stateAfter;
    FilePaths m_paths;
};

} // namespace vantrel
