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
// The step keeps only the design not shown, and every redo and undo swaps
// it with the one the document shows: when an undo comes, every later step
// has been undone, so what the document shows is the design opened. An
// opened design is thus held once, not once more for its undo.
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

    // What the document shows at the first redo is the state to come back
    // to. openedPath: the file of the design opened (empty for one that has none).
    OpenDesignCommand(Document &document, FormSettings window, DesignState state, QString openedPath);
    // The same for a file that carries export texts.
    OpenDesignCommand(Document &document, FormSettings window, DesignState state, QString openedPath,
                      const ExportTexts &texts, OfferedTexts offered);

    void redo() override;
    void undo() override;
    qint64 keptBytes() const override;

private:
    void swapIn(const FormSettings &window, const ExportTexts &texts);

    Document &m_document;
    FormSettings m_windowBefore;
    FormSettings m_windowAfter;
    DesignState m_stateNotShown; // the design opened until the first redo
    QString m_otherPath; // the file of the design not shown
    OfferedTexts m_offered;
    ExportTexts m_textsBefore;
    ExportTexts m_textsAfter;
};

} // namespace vantrel
