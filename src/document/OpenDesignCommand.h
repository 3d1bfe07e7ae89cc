#pragma once

#include "core/DesignState.h"
#include "core/ExportTexts.h"
#include "core/FormSettings.h"
#include "document/UndoHistory.h"

#include <QString>
#include <functional>

namespace vantrel {

class Document;

// Opening a file: the document shows another design in place of the one it
// had, window caption, place and size included. Undo brings the earlier one
// back as a whole.
//
// Each design goes with its own file: every redo and undo swaps the
// document's file path with the one kept here, so that Save never writes one
// design over the other's file, and a Save As made meanwhile comes back with
// its design.
class OpenDesignCommand : public UndoStep {
public:
    // The texts the next export offers, which a window description that was
    // exported before carries: read tells what is offered now, offer offers
    // others. Redo offers the file's texts, undo those offered before.
    struct OfferedTexts {
        std::function<ExportTexts()> read;
        std::function<void(const ExportTexts &)> offer;
    };

    // Takes what the document shows now as the state to come back to.
    // openedPath: the file of the design opened (empty for one that has none).
    OpenDesignCommand(Document &document, FormSettings window, DesignState state, QString openedPath);
    // The same for a file that carries export texts.
    OpenDesignCommand(Document &document, FormSettings window, DesignState state, QString openedPath,
                      const ExportTexts &texts, OfferedTexts offered);

    void redo() override;
    void undo() override;
    qint64 keptBytes() const override;

private:
    void swapIn(const FormSettings &window, const DesignState &state, const ExportTexts &texts);

    Document &m_document;
    FormSettings m_windowBefore;
    DesignState m_stateBefore;
    FormSettings m_windowAfter;
    DesignState m_stateAfter;
    QString m_otherPath; // the file of the design not shown
    OfferedTexts m_offered;
    ExportTexts m_textsBefore;
    ExportTexts m_textsAfter;
};

} // namespace vantrel
