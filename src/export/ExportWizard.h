#pragma once

#include "core/ExportTexts.h"
#include "export/ExportStepWindow.h"
#include "xmlfile/InterfaceXmlExport.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace vantrel {

class Document;
class Prompts;

// The two-step "Create XML" wizard: the caption step, then the window ID
// step, whose OK writes Interface.xml and reports the outcome. "Create XML"
// writes into the program's folder; "Create XML in Folder…" asks for a
// folder after the two steps and offers the same folder the next time.
//
// Both steps are modeless windows owned by the palette. A step is either not
// loaded, shown, or hidden with its text kept: OK hides it, Cancel and the
// close box unload it. The caption and window ID handed to the writer change
// only by an OK.
class ExportWizard : public QObject {
    Q_OBJECT
public:
    // The design and the export texts are the document's; the window's size
    // is read from the surface window as it shows.
    ExportWizard(Prompts &prompts, QWidget *palette, Document &document, QWidget *surfaceWindow,
                 QObject *parent = nullptr);
    ~ExportWizard() override;

    // "Create XML": shows the caption step, loading it first when needed, and
    // brings it to the front. An open window ID step stays open.
    void start();
    // "Create XML in Folder…": the same. Whichever of the two was chosen last
    // decides where the steps' export goes.
    void startInFolder();

    // Unloads both steps; for when the surface or the program closes.
    void closeSteps();

    // Where "Create XML" writes Interface.xml; the program's folder unless set.
    void setOutputFolder(const QString &folder);
    QString outputFolder() const { return m_outputFolder; }
    // The folder "Create XML in Folder…" offers: the last one chosen in this
    // session, at first the current folder.
    QString offeredFolder() const { return m_offeredFolder; }

    // The caption and window ID the steps show when they next load; a step
    // that is loaded shows them at once. Opening a window description that
    // was exported before offers its texts, and undoing that offers again
    // what the steps showed before. Until then nothing is offered, and a
    // step loads empty.
    void offerTexts(const ExportTexts &texts);
    // What the steps show now, or would show once loaded.
    ExportTexts offeredTexts() const;

    // The values the steps last confirmed with OK.
    QString txtCaption() const;
    QString txtWindowID() const;

    // The step windows while loaded, else null.
    ExportStepWindow *captionStep() const { return m_captionStep; }
    ExportStepWindow *windowIdStep() const { return m_windowIdStep; }

private:
    ExportStepWindow *load(ExportStepWindow::Step step);
    void showStep(ExportStepWindow *step);
    void unload(QPointer<ExportStepWindow> &step);
    bool confirmEmpty(ExportStepWindow *step, const QString &question);
    void captionOk();
    void windowIdOk();
    void cancel(QPointer<ExportStepWindow> &step);
    void bringPaletteForward();
    void startFor(bool chooseFolder);
    void runExport();

    Prompts &m_prompts;
    QPointer<QWidget> m_palette;
    Document &m_document;
    QPointer<QWidget> m_surface;
    QString m_outputFolder;
    QString m_offeredFolder;
    bool m_chooseFolder = false; // the steps were started by "Create XML in Folder…"
    ExportTexts m_offered;
    QPointer<ExportStepWindow> m_captionStep;
    QPointer<ExportStepWindow> m_windowIdStep;
};

} // namespace vantrel
