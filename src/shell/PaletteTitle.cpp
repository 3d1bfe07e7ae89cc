/*
 * Keeps a window's title, file path and modified mark in step with a Document. showFileInTitle
 * connects both of the document's change signals to followDocument, then calls it once.
 * followDocument rebuilds the title from scratch on every call, so the order of the signals never
 * matters.
 */
#include "shell/PaletteTitle.h"

#include "core/ProgramInfo.h"
#include "document/Document.h"

#include <QFileInfo>
#include <QWidget>

namespace vantrel {

namespace {

void followDocument(QWidget *window, const Document &document)
{
    const QString path = document.filePath();
    window->setWindowFilePath(path);
    if (path.isEmpty()) {
        window->setWindowTitle(ProgramInfo::title());
        window->setWindowModified(false);
        return;
    }
    // "[*]" in the name itself is doubled, which the title shows as it is.
    QString name = QFileInfo(path).fileName();
    // Qt draws the modified mark where the lone "[*]" after the name sits, and only while
    // setWindowModified(true) holds.
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    window->setWindowTitle(QStringLiteral("%1[*] \u2014 %2").arg(name, ProgramInfo::title()));
    window->setWindowModified(document.hasUnsavedChanges());
}

} // namespace

void showFileInTitle(QWidget *window, const Document &document)
{
    // The window is the receiver, so the connections end when it is destroyed; the document is
    // captured by reference and must outlive them.
    QObject::connect(&document, &Document::filePathChanged, window, [window, &document] {
        followDocument(window, document);
    });
    QObject::connect(&document, &Document::unsavedChangesChanged, window, [window, &document] {
        followDocument(window, document);
    });
    followDocument(window, document);
}

} // namespace vantrel
