#include "export/ExportWizard.h"

#include "core/Design.h"
#include "document/Document.h"
#include "core/ProgramInfo.h"
#include "export/ExportStepWindow.h"
#include "xmlfile/InterfaceXml.h"
#include "widgets/InPlaceQuestion.h"
#include "widgets/Prompts.h"
#include "widgets/ScreenTwips.h"
#include "widgets/WindowState.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QWidget>

namespace vantrel {

ExportWizard::ExportWizard(Prompts &prompts, QWidget *palette, Document &document, QWidget *surfaceWindow,
                           QObject *parent)
    : QObject(parent),
      m_prompts(prompts),
      m_palette(palette),
      m_document(document),
      m_surface(surfaceWindow),
      m_outputFolder(QCoreApplication::applicationDirPath()),
      m_offeredFolder(QDir::currentPath())
{
}

ExportWizard::~ExportWizard()
{
    closeSteps();
}

void ExportWizard::setOutputFolder(const QString &folder)
{
    m_outputFolder = folder;
}

ExportStepWindow *ExportWizard::load(ExportStepWindow::Step which)
{
    auto *window = new ExportStepWindow(which, m_palette);
    QPointer<ExportStepWindow> &slot = which == ExportStepWindow::Step::Caption ? m_captionStep : m_windowIdStep;
    slot = window;
    window->textInput()->setText(which == ExportStepWindow::Step::Caption ? m_offered.caption : m_offered.windowId);
    if (which == ExportStepWindow::Step::Caption) {
        connect(window, &ExportStepWindow::okClicked, this, &ExportWizard::captionOk);
        connect(window, &ExportStepWindow::cancelClicked, this, [this] { cancel(m_captionStep); });
        connect(window, &ExportStepWindow::closeBoxClicked, this, [this] { unload(m_captionStep); });
    } else {
        connect(window, &ExportStepWindow::okClicked, this, &ExportWizard::windowIdOk);
        connect(window, &ExportStepWindow::cancelClicked, this, [this] { cancel(m_windowIdStep); });
        connect(window, &ExportStepWindow::closeBoxClicked, this, [this] { unload(m_windowIdStep); });
    }
    return window;
}

void ExportWizard::showStep(ExportStepWindow *step)
{
    // Shown again, a hidden window keeps its old place in the stacking order,
    // which may be under the palette or the other step, and nothing makes it
    // active without a window manager: both are asked for every time.
    step->show();
    step->raise();
    step->activateWindow();
}

void ExportWizard::unload(QPointer<ExportStepWindow> &step)
{
    if (!step)
        return;
    ExportStepWindow *window = step;
    step = nullptr;
    window->disconnect(this);
    window->hide();
    // Often reached from the window's own button: let that click finish first.
    window->deleteLater();
}

void ExportWizard::closeSteps()
{
    unload(m_captionStep);
    unload(m_windowIdStep);
}

void ExportWizard::offerTexts(const ExportTexts &texts)
{
    m_offered = texts;
    if (m_captionStep)
        m_captionStep->textInput()->setText(texts.caption);
    if (m_windowIdStep)
        m_windowIdStep->textInput()->setText(texts.windowId);
}

ExportTexts ExportWizard::offeredTexts() const
{
    return {m_captionStep ? m_captionStep->text() : m_offered.caption,
            m_windowIdStep ? m_windowIdStep->text() : m_offered.windowId};
}

void ExportWizard::start()
{
    startFor(false);
}

void ExportWizard::startInFolder()
{
    startFor(true);
}

void ExportWizard::startFor(bool chooseFolder)
{
    m_chooseFolder = chooseFolder;
    // What is exported is the window on the surface, and its size is read
    // from it: it is shown with the steps.
    showIfMinimized(m_surface);
    if (!m_captionStep)
        load(ExportStepWindow::Step::Caption);
    showStep(m_captionStep);
}

bool ExportWizard::confirmEmpty(ExportStepWindow *step, const QString &question)
{
    const Prompts::Answer answer =
        m_prompts.messageBox(step, question + QStringLiteral("\r\nAre you sure?"),
                             ProgramInfo::titleWith(QStringLiteral(" - Create XML")), Prompts::Icon::Question,
                             Prompts::Buttons::YesNo);
    return answer == Prompts::Answer::Yes;
}

QString ExportWizard::txtCaption() const { return m_document.exportCaption(); }
QString ExportWizard::txtWindowID() const { return m_document.exportWindowId(); }

void ExportWizard::captionOk()
{
    QPointer<ExportStepWindow> step = m_captionStep;
    if (!step)
        return;
    const QString text = step->text();
    if (text.isEmpty() && !confirmEmpty(step, QStringLiteral("The caption for your window is empty.")))
        return;
    // The question is modal but the program may still have closed the step meanwhile.
    if (!step || step != m_captionStep)
        return;
    m_document.setExportCaption(text);
    step->hide();
    if (!m_windowIdStep)
        load(ExportStepWindow::Step::WindowId);
    showStep(m_windowIdStep);
}

void ExportWizard::windowIdOk()
{
    QPointer<ExportStepWindow> step = m_windowIdStep;
    if (!step)
        return;
    const QString text = step->text();
    if (text.isEmpty() && !confirmEmpty(step, QStringLiteral("The ID for your window is empty.")))
        return;
    if (!step || step != m_windowIdStep)
        return;
    m_document.setExportWindowId(text);
    step->hide();
    // The step had the keyboard, and a hidden window keeps none: nothing else
    // gives it to another window without a window manager, and the message
    // would hand it back to no window at all, leaving every shortcut dead
    // until a click. The palette, where the wizard started, takes it.
    bringPaletteForward();
    runExport();
}

void ExportWizard::cancel(QPointer<ExportStepWindow> &step)
{
    unload(step);
    bringPaletteForward();
}

void ExportWizard::bringPaletteForward()
{
    QWidget *palette = m_palette;
    if (!palette)
        return;
    if (palette->isMinimized())
        palette->showNormal();
    else
        palette->show();
    palette->raise();
    // The windows the palette owns stay above it. Without a window manager
    // nothing else keeps them there, and the other step, centred over the
    // palette, would be left half under it.
    for (QWidget *owned : {m_surface.data(), static_cast<QWidget *>(m_captionStep),
                           static_cast<QWidget *>(m_windowIdStep)})
        if (owned && owned->isVisible())
            owned->raise();
    palette->activateWindow();
}

void ExportWizard::runExport()
{
    // The design as it is when the window ID is confirmed, before any folder
    // is asked for.
    const QSizeF outer = outerSizeInTwips(m_surface);
    const ExportSnapshot snapshot =
        gatherExportSnapshot(m_document.design(), outer.width(), outer.height(), m_document.exportCaption(),
                             m_document.exportWindowId());
    QString folder = m_outputFolder;
    if (m_chooseFolder) {
        folder = m_prompts.existingFolder(m_palette, QStringLiteral("Create XML in Folder"), m_offeredFolder);
        if (folder.isEmpty())
            return;
        m_offeredFolder = folder;
    }
    ExportReport report = exportInterfaceXml(snapshot, folder, QLocale::system().decimalPoint());
    if (report.inPlacePossible) {
        if (!mayWriteInPlace(m_prompts, m_palette, report.path, report.reason,
                             ProgramInfo::titleWith(QStringLiteral(" - Create XML"))))
            return;
        report = exportInterfaceXml(snapshot, folder, QLocale::system().decimalPoint(),
                                    FileWriteMode::AtomicOrInPlace);
    }
    QString message = report.message;
    // An installed program's folder is not the user's to write to.
    if (report.fileRefused && !m_chooseFolder)
        message += QStringLiteral("\r\nChoose another folder with File > Create XML in Folder\u2026");
    m_prompts.messageBox(m_palette, message, report.title,
                         report.written ? Prompts::Icon::Information : Prompts::Icon::Exclamation,
                         Prompts::Buttons::Ok);
}

} // namespace vantrel
