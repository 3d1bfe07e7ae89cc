/*
 * Opens, reads and saves designs for the File menu and the command line, keeping the file path and
 * saved state on the document. The start-up readers show their errors over the surface and put
 * what they read straight into the document, while open() and openFile() first pass
 * mayReplaceDesign and then go through load(), which hands the result to Document::open. Each save
 * ends in writeTo(), which may ask to write in place and retry before it records the absolute path
 * and marks the document saved. Each successful read or write emits fileUsed, and m_lastFolder,
 * set by load() and saveAs(), feeds startFolder() while the document has no path.
 */
#include "shell/DesignFiles.h"

#include "core/ProgramInfo.h"
#include "designfile/DesignFileWriter.h"
#include "designfile/DocumentLoader.h"
#include "dlgfile/DialogFileReader.h"
#include "dlgfile/DialogRecordApplier.h"
#include "document/Document.h"
#include "export/ExportWizard.h"
#include "widgets/InPlaceQuestion.h"
#include "widgets/Prompts.h"
#include "widgets/ScreenTwips.h"
#include "widgets/WindowState.h"
#include "surface/DesignSurface.h"

#include <QDir>
#include <QFileInfo>

namespace vantrel {

namespace {

const QString openFilter = QStringLiteral(
    "Designs and dialog files (*.vwd *.dlg);;Design files (*.vwd);;Dialog files (*.dlg);;"
    "Window descriptions (*.xml);;All files (*)");
const QString saveFilter = QStringLiteral("Design files (*.vwd)");

// Title for read errors, shared by openAtStart and load so both report the same way.
QString openMessageTitle() { return ProgramInfo::titleWith(QStringLiteral(" - Open")); }

} // namespace

DesignFiles::DesignFiles(Prompts &prompts, Document &document, DesignSurface &surface, QWidget *dialogParent,
                         QObject *parent)
    : QObject(parent), m_prompts(prompts), m_document(document), m_surface(surface), m_dialogParent(dialogParent)
{
}

bool DesignFiles::hasUnsavedChanges() const { return m_document.hasUnsavedChanges(); }

QString DesignFiles::currentPath() const { return m_document.filePath(); }

void DesignFiles::loadDialogAtStart(const QString &path) { loadDialogAtStart(readDocumentFile(path)); }

void DesignFiles::loadDialogAtStart(const DocumentFile &file)
{
    const QString &path = file.path;
    // The screen's scale decides which form sizes make a window on it.
    const DialogFileLoad load = loadDialogFile(file, QLocale::system(), twipScaleOf(&m_surface));
    if (!load.succeeded()) {
        m_prompts.messageBox(&m_surface, load.errorMessage(), dialogFileMessageTitle(), Prompts::Icon::Exclamation,
                             Prompts::Buttons::Ok);
        return;
    }
    // The controls are applied to the design in either case; a window is shown only when
    // applyDialogRecords yields form settings.
    if (const std::optional<FormSettings> form = applyDialogRecords(m_document.design(), load.value()))
        m_document.showWindow(*form);
    emit fileUsed(path);
}

void DesignFiles::openAtStart(const QString &path) { openAtStart(readDocumentFile(path)); }

void DesignFiles::openAtStart(const DocumentFile &file)
{
    const QString &path = file.path;
    FileLoad<DesignDocument> load =
        loadDocument(file, m_document.window(), QLocale::system(), twipScaleOf(&m_surface));
    if (!load.succeeded()) {
        m_prompts.messageBox(&m_surface, load.errorMessage(), openMessageTitle(), Prompts::Icon::Exclamation,
                             Prompts::Buttons::Ok);
        return;
    }
    DesignDocument opened = load.takeValue();
    // replace rather than open, so the start-up read leaves no undo step and nothing unsaved.
    m_document.replace(opened.window, std::move(opened.state),
                       // Only a design file is ever written to.
                       isDesignFilePath(path) ? QFileInfo(path).absoluteFilePath() : QString());
    // Texts in the file are offered only when a wizard was set; without one they are dropped.
    if (m_exportWizard && opened.exportTexts)
        m_exportWizard->offerTexts(*opened.exportTexts);
    emit fileUsed(path);
}

void DesignFiles::open()
{
    if (!mayReplaceDesign(QStringLiteral("The design has changes that are not saved. Save them before you open "
                                         "another file?"),
                          QStringLiteral(" - Open")))
        return;
    const QString path = m_prompts.openFileName(m_dialogParent, QStringLiteral("Open"), startFolder(), openFilter);
    if (!path.isEmpty())
        load(path);
}

void DesignFiles::openFile(const QString &path)
{
    if (mayReplaceDesign(QStringLiteral("The design has changes that are not saved. Save them before you open "
                                        "another file?"),
                         QStringLiteral(" - Open")))
        load(path);
}

void DesignFiles::load(const QString &path)
{
    // Set before reading, so even a failed open starts the next dialog in that folder.
    m_lastFolder = QFileInfo(path).absolutePath();
    FileLoad<DesignDocument> load =
        loadDocument(path, m_document.window(), QLocale::system(), twipScaleOf(&m_surface));
    if (!load.succeeded()) {
        m_prompts.messageBox(m_dialogParent, load.errorMessage(), openMessageTitle(), Prompts::Icon::Exclamation,
                             Prompts::Buttons::Ok);
        return;
    }
    // A dialog file is never written, so the first Save after it asks where
    // the design file goes.
    const QString kept = isDesignFilePath(path) ? QFileInfo(path).absoluteFilePath() : QString();
    // The design read goes to the document as it is, not copied.
    DesignDocument opened = load.takeValue();
    // With texts and a wizard, the document also gets a getter and a setter over the wizard's
    // offered texts, both calling through the raw wizard pointer; in any other case the plain open
    // is used.
    if (const std::optional<ExportTexts> &texts = opened.exportTexts; texts && m_exportWizard) {
        ExportWizard *wizard = m_exportWizard;
        m_document.open(opened.window, std::move(opened.state), kept, *texts,
                        {[wizard] { return wizard->offeredTexts(); },
                         [wizard](const ExportTexts &t) { wizard->offerTexts(t); }});
    } else {
        m_document.open(opened.window, std::move(opened.state), kept);
    }
    emit fileUsed(path);
    // Brings the surface back into view if it is minimised, so the opened design can be seen.
    showIfMinimized(&m_surface);
}

bool DesignFiles::save()
{
    // An empty path, as after opening a dialog file or an Interface.xml, sends the first Save to
    // Save As.
    if (m_document.filePath().isEmpty())
        return saveAs();
    return writeTo(m_document.filePath());
}

bool DesignFiles::saveAs()
{
    const QString current = m_document.filePath();
    // With no path yet, the dialog suggests Untitled.vwd in startFolder(); otherwise it suggests
    // the current file.
    const QString suggested = current.isEmpty() ? QDir(startFolder()).filePath(QStringLiteral("Untitled.vwd")) : current;
    QString path = m_prompts.saveFileName(m_dialogParent, QStringLiteral("Save As"), suggested, saveFilter,
                                                QStringLiteral("vwd"));
    if (path.isEmpty())
        return false;
    m_lastFolder = QFileInfo(path).absolutePath();
    // Only a name ending in .vwd is read back as a design; the dialog asked
    // about replacing the name typed, not this one.
    if (!isDesignFilePath(path)) {
        path += QStringLiteral(".vwd");
        if (QFileInfo::exists(path) && !mayReplaceFile(path))
            return false;
    }
    return writeTo(path);
}

bool DesignFiles::mayReplaceFile(const QString &path)
{
    return m_prompts.messageBox(m_dialogParent,
                                QStringLiteral("%1 already exists.\r\nDo you want to replace it?")
                                    .arg(QDir::toNativeSeparators(path)),
                                ProgramInfo::titleWith(QStringLiteral(" - Save As")), Prompts::Icon::Exclamation,
                                Prompts::Buttons::YesNo) == Prompts::Answer::Yes;
}

bool DesignFiles::writeTo(const QString &path)
{
    const DesignDocument document{m_document.window(), m_document.design().state()};
    const QString title = ProgramInfo::titleWith(QStringLiteral(" - Save"));
    // The first try uses the default mode; inPlacePossible reports that it failed in a way that
    // writing in place may get round, with the reason in error.
    FileWriteResult written = saveDesignFile(document, path);
    if (written.inPlacePossible) {
        // Declining the in-place question returns false without a message.
        if (!mayWriteInPlace(m_prompts, m_dialogParent, path, written.error, title))
            return false;
        // The retry result replaces the first, so its ok and error decide the message below.
        written = saveDesignFile(document, path, FileWriteMode::AtomicOrInPlace);
    }
    if (!written.ok) {
        m_prompts.messageBox(m_dialogParent,
                             QStringLiteral("The design could not be saved.\r\n%1: %2")
                                 .arg(QDir::toNativeSeparators(path), written.error),
                             title, Prompts::Icon::Exclamation,
                             Prompts::Buttons::Ok);
        return false;
    }
    // The path is stored absolute, so startFolder() and later saves do not depend on the current
    // directory.
    m_document.setFilePath(QFileInfo(path).absoluteFilePath());
    m_document.markSaved();
    emit fileUsed(path);
    return true;
}

bool DesignFiles::mayReplaceDesign(const QString &question, const QString &titleSuffix)
{
    if (!hasUnsavedChanges())
        return true;
    // Save returns save()'s own result, so a cancelled Save As or a failed write keeps the design.
    // Any answer other than Save or Discard counts as cancel.
    switch (m_prompts.messageBox(m_dialogParent, question, ProgramInfo::titleWith(titleSuffix),
                                 Prompts::Icon::Question, Prompts::Buttons::SaveDiscardCancel)) {
    case Prompts::Answer::Save: return save();
    case Prompts::Answer::Discard: return true;
    default: return false;
    }
}

bool DesignFiles::confirmExit()
{
    // With unsaved changes the save question stands in for the exit question: Discard exits at
    // once, and Save exits only if the save succeeds.
    if (hasUnsavedChanges())
        return mayReplaceDesign(
            QStringLiteral("The design has changes that are not saved. Save them before you exit?"),
            QStringLiteral(" - Exit"));
    return m_prompts.messageBox(m_dialogParent, QStringLiteral("Are you sure you want to exit?"),
                                ProgramInfo::titleWith(QStringLiteral(" - Exit")), Prompts::Icon::Question,
                                Prompts::Buttons::YesNo) == Prompts::Answer::Yes;
}

QString DesignFiles::startFolder() const
{
    // Order of preference: the folder of the design's file, then the folder last opened or saved
    // in, then the process's current directory.
    if (!m_document.filePath().isEmpty())
        return QFileInfo(m_document.filePath()).absolutePath();
    return m_lastFolder.isEmpty() ? QDir::currentPath() : m_lastFolder;
}

} // namespace vantrel
