#pragma once

#include "core/DesignState.h"
#include "core/ExportTexts.h"
#include "core/FormSettings.h"
#include "surface/UndoHistory.h"

#include <QString>
#include <functional>
#include <optional>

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

    // The texts the next export offers, which a window description that was
    // exported before carries: read tells what is offered now, offer offers
    // others. Redo offers the file's texts, undo those offered before.
    struct OfferedTexts {
        std::function<ExportTexts()> read;
        std::function<void(const ExportTexts &)> offer;
    };

    // Takes what the surface shows now as the state to come back to.
    OpenDesignCommand(DesignSurface &surface, FormSettings window, DesignState state, FilePaths paths = {});
    // The same for a file that carries export texts.
    OpenDesignCommand(DesignSurface &surface, FormSettings window, DesignState state, FilePaths paths,
                      const ExportTexts &texts, OfferedTexts offered);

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
    OfferedTexts m_offered;
    ExportTexts m_textsBefore;
    ExportTexts m_textsAfter;
};

} // namespace vantrel
