#include "shell/DesignFiles.h"

#include "core/ProgramInfo.h"
#include "designfile/DesignFileWriter.h"
#include "designfile/DocumentLoader.h"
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
    "Designs and dialog files (*.vwd *.dlg);;Design files (*.vwd);;Dialog files (*.dlg);;All files (*)");
const QString saveFilter = QStringLiteral("Design files (*.vwd)");

QString openMessageTitle() { return ProgramInfo::titleWith(QStringLiteral(" - Open")); }

} // namespace

DesignFiles::DesignFiles(Prompts &prompts, DesignSurface &surface, QWidget *dialogParent, QObject *parent)
    : QObject(parent), m_prompts(prompts), m_surface(surface), m_dialogParent(dialogParent)
{
    connect(&surface, &DesignSurface::resizedByUser, this, [this] { m_windowResized = true; });
}

bool DesignFiles::hasUnsavedChanges() const { return m_windowResized || !m_surface.undoStack()->isClean(); }

void DesignFiles::markSaved()
{
    m_surface.undoStack()->setClean();
    m_windowResized = false;
}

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
    m_surface.undoStack()->push(new OpenDesignCommand(m_surface, load.value().window, load.value().state, std::move(paths)));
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
    const FileWriteResult written = saveDesignFile(document, path);
    if (!written.ok) {
        m_prompts.messageBox(m_dialogParent,
                             QStringLiteral("The design could not be saved.\r\n%1: %2")
                                 .arg(QDir::toNativeSeparators(path), written.error),
                             ProgramInfo::titleWith(QStringLiteral(" - Save")), Prompts::Icon::Exclamation,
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
