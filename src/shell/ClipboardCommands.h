#pragma once

#include "core/DesignControl.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QObject>
#include <vector>

class QAction;
class QMimeData;

namespace vantrel {

class DesignSurface;
class Document;
class Prompts;

// The clipboard form of controls: the design file's element records.
inline constexpr char controlsMimeType[] = "application/x-vantrel-controls";

// The Edit menu's Cut, Copy, Paste and Duplicate. Copy puts the selected
// controls on the system clipboard, so that another running instance can
// paste them too; each edit is one step of the document's undo history.
class ClipboardCommands : public QObject {
    Q_OBJECT
public:
    ClipboardCommands(Prompts &prompts, Document &document, DesignSurface &surface, QObject *parent = nullptr);

    // "Cu&t", "&Copy", "&Paste", "Dup&licate", in this order, each with its
    // shortcuts; an item that cannot act is disabled.
    const QList<QAction *> &actions() const { return m_actions; }

    void cut();
    void copy();
    // Each paste of the same clipboard contents lands one grid step further
    // right and down from the copied controls than the one before.
    void paste();
    // Copy then Paste, leaving the clipboard as it was.
    void duplicate();

    // The two forms of the records on the clipboard: the records themselves,
    // and one line of text per control (Id, Left, Top, Width, Height in
    // twips, and its words on one line, separated by tabs).
    static QMimeData *mimeDataOf(const std::vector<DesignControl> &records, const QLocale &locale = QLocale());
    static QString plainTextOf(const std::vector<DesignControl> &records, const QLocale &locale = QLocale());

    // Paste follows what the clipboard holds from the first call on, and is
    // disabled until then. The start calls it once the windows are on the
    // screen: asking the clipboard waits for the program that owns it, and
    // reading its formats loads every image plugin.
    void followClipboard();

private:
    // Whether anything was pasted.
    bool pasteRecords(const std::vector<DesignControl> &records, int steps, const QString &undoText);
    void followSelection();

    Prompts &m_prompts;
    Document &m_document;
    DesignSurface &m_surface; // its scale gives the grid step; warnings show over it
    QList<QAction *> m_actions;
    QAction *m_paste = nullptr;
    // The clipboard contents pasted last, and how often in a row.
    QByteArray m_lastPasted;
    int m_pastes = 0;
};

} // namespace vantrel
