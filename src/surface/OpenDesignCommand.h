#pragma once

#include "core/DesignState.h"
#include "core/FormSettings.h"
#include "surface/UndoHistory.h"

#include <QString>

namespace vantrel {

class DesignSurface;

// Opening a file: the surface shows another design in place of the one it
// had, window caption, place and size included. Undo brings the earlier one
// back as a whole.
class OpenDesignCommand : public UndoStep {
public:
    // The file each design is kept in. `kept` names the one of the design
    // shown, `other` the one of the design not shown: each redo and undo
    // swaps them, so that Save never writes one design over the other's
    // file, and a Save As made meanwhile comes back with its design.
    struct FilePaths {
        QString other; // at first, the opened file
        QString *kept; // null (as in FilePaths{}): no file follows the command
    };

    // Takes what the surface shows now as the state to come back to.
    OpenDesignCommand(DesignSurface &surface, FormSettings window, DesignState state, FilePaths paths = {});

    void redo() override;
    void undo() override;
    qint64 keptBytes() const override;

private:
    DesignSurface &m_surface;
    FormSettings m_windowBefore;
    DesignState m_stateBefore;
    FormSettings m_windowAfter;
    DesignState m_stateAfter;
    FilePaths m_paths;
};

} // namespace vantrel
