#include "shell/DesignFiles.h"

#include "core/ProgramInfo.h"
#include "designfile/DesignFileWriter.h"
#include "designfile/DocumentLoader.h"
#include "export/ExportWizard.h"
#include "shell/InPlaceQuestion.h"
#include "shell/Prompts.h"
#include "shell/WindowState.h"
#include "surface/DesignSurface.h"
#include "surface/OpenDesignCommand.h"

#include <QDir>
#include <QFileInfo>
#include <QUndoStack>

namespace vantrel {

namespace {

const QString openFilter = QStringLiteral(
    "Designs and dialog files (*.vwd *.dlg);;Design files (*.vwd);;Dialog files (*.dlg);;"
    "Window descriptions (*.xml);;All files (*)");
const QString saveFilter = QStringLiteral("Design files (*.vwd)");

QString openMessageTitle() { return ProgramInfo::titleWith(QStringLiteral(" - Open")); }

} // namespace

DesignFiles::DesignFiles(Prompts &prompts, DesignSurface &surface, QWidget *dialogParent, QObject *parent)
    : QObject(parent), m_prompts(prompts), m_surface(surface), m_dialogParent(dialogParent)
{
}

// The user's resizes of the window are undo steps too, so the stack alone
// tells whether the design is as saved.
bool DesignFiles::hasUnsavedChanges() const { return !m_surface.undoStack()->isClean(); }

void DesignFiles::markSaved() { m_surface.undoStack()->setClean(); }

void DesignFiles::openAtStart(const QString &path)
{
    const FileLoad<DesignDocument> load =
        loadDocument(path, m_surface.formSettings(), QLocale::system(), m_surface.twipScale());
    if (!load.succeeded()) {
        m_prompts.messageBox(&m_surface, load.errorMessage(), openMessageTitle(), Prompts::Icon::Exclamation,
                             Prompts::Buttons::Ok);
        return;
    }
    m_surface.showDesign(load.value().window, load.value().state);
    if (m_exportWizard && load.value().exportTexts)
        m_exportWizard->offerTexts(*load.value().exportTexts);
    // Only a design file is ever written to.
    if (isDesignFilePath(path))
        m_path = QFileInfo(path).absoluteFilePath();
    markSaved();
}

void DesignFiles::open()
{
    if (!mayReplaceDesign(QStringLiteral("The design has changes that are not saved. Save them before you open "
                                         "another file?"),
                          QStringLiteral(" - Open")))
        return;
    const QString path = m_prompts.openFileName(m_dialogParent, QStringLiteral("Open"), startFolder(), openFilter);
    if (path.isEmpty())
        return;
    m_lastFolder = QFileInfo(path).absolutePath();
    const FileLoad<DesignDocument> load =
        loadDocument(path, m_surface.formSettings(), QLocale::system(), m_surface.twipScale());
    if (!load.succeeded()) {
        m_prompts.messageBox(m_dialogParent, load.errorMessage(), openMessageTitle(), Prompts::Icon::Exclamation,
                             Prompts::Buttons::Ok);
        return;
    }
    // A dialog file is never written, so the first Save after it asks where
    // the design file goes.
    OpenDesignCommand::FilePaths paths{isDesignFilePath(path) ? QFileInfo(path).absoluteFilePath() : QString(),
                                       &m_path};
    if (const std::optional<ExportTexts> &texts = load.value().exportTexts; texts && m_exportWizard) {
        ExportWizard *wizard = m_exportWizard;
        m_surface.undoStack()->push(new OpenDesignCommand(
            m_surface, load.value().window, load.value().state, std::move(paths), *texts,
            {[wizard] { return wizard->offeredTexts(); }, [wizard](const ExportTexts &t) { wizard->offerTexts(t); }}));
    } else {
        m_surface.undoStack()->push(
            new OpenDesignCommand(m_surface, load.value().window, load.value().state, std::move(paths)));
    }
    showIfMinimized(&m_surface);
    // The design is now what the file holds.
    markSaved();
}

bool DesignFiles::save()
{
    if (m_path.isEmpty())
        return saveAs();
    return writeTo(m_path);
}

bool DesignFiles::saveAs()
{
    const QString suggested = m_path.isEmpty() ? QDir(startFolder()).filePath(QStringLiteral("Untitled.vwd")) : m_path;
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
    const DesignDocument document{m_surface.formSettings(), m_surface.design().state()};
    const QString title = ProgramInfo::titleWith(QStringLiteral(" - Save"));
    FileWriteResult written = saveDesignFile(document, path);
    if (written.inPlacePossible) {
        if (!mayWriteInPlace(m_prompts, m_dialogParent, path, written.error, title))
            return false;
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
    m_path = QFileInfo(path).absoluteFilePath();
    markSaved();
    return true;
}

bool DesignFiles::mayReplaceDesign(const QString &question, const QString &titleSuffix)
{
    if (!hasUnsavedChanges())
        return true;
    switch (m_prompts.messageBox(m_dialogParent, question, ProgramInfo::titleWith(titleSuffix),
                                 Prompts::Icon::Question, Prompts::Buttons::SaveDiscardCancel)) {
    case Prompts::Answer::Save: return save();
    case Prompts::Answer::Discard: return true;
    default: return false;
    }
}

bool DesignFiles::confirmExit()
{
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
    if (!m_path.isEmpty())
        return QFileInfo(m_path).absolutePath();
    return m_lastFolder.isEmpty() ? QDir::currentPath() : m_lastFolder;
}

} // namespace vantrel
