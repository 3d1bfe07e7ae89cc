#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace vantrel {

class DesignSurface;
struct DocumentFile;
class Document;
class ExportWizard;
class Prompts;

// Keeping the user's work: File > Open…, Save and Save As…, the design file
// named on the command line, and the question that guards unsaved changes.
// Which file the design is kept in, and whether it has unsaved changes, is
// the document's to know: the user's resizes of the design window are steps
// on its undo history too.
class DesignFiles : public QObject {
    Q_OBJECT
public:
    // dialogParent: the window the file dialogs and questions belong to.
    DesignFiles(Prompts &prompts, Document &document, DesignSurface &surface, QWidget *dialogParent,
                QObject *parent = nullptr);

    // The wizard that offers the caption and window ID of an opened window
    // description (Interface.xml) for the next export.
    void setExportWizard(ExportWizard *wizard) { m_exportWizard = wizard; }

    // The design file, or the Interface.xml, named on the command line, read
    // before the windows show; not a step that can be undone, and nothing is
    // unsaved after it.
    void openAtStart(const QString &path);
    void openAtStart(const DocumentFile &file);
    // A dialog file named on the command line: its controls are added to the
    // design, and its form block gives the window. Every fault is found
    // while reading, before anything is created, so a file that cannot be
    // read leaves the design empty, never half loaded.
    void loadDialogAtStart(const QString &path);
    void loadDialogAtStart(const DocumentFile &file);

    // File > Open…: a design file, a dialog file or an Interface.xml, in
    // place of the design.
    void open();
    // The same for a file already chosen (a recent file): asks about unsaved
    // changes first.
    void openFile(const QString &path);
    // File > Save: to the design file the design came from or was last saved
    // to; the first Save asks for the path. True when the design was saved.
    bool save();
    // File > Save As…: asks for the path first.
    bool saveAs();

    bool hasUnsavedChanges() const;
    // The design file the design was last opened from or saved to, if any.
    QString currentPath() const;

    // Before the program closes: the exit question, which asks to save first
    // when there are unsaved changes. True when the program may close.
    bool confirmExit();

signals:
    // A design or dialog file was opened or saved, at start or later.
    void fileUsed(const QString &path);

private:
    void load(const QString &path);
    // Asks to save unsaved changes first; true when the design may go.
    bool mayReplaceDesign(const QString &question, const QString &titleSuffix);
    bool writeTo(const QString &path);
    // The question before replacing a file the save dialog did not ask about.
    bool mayReplaceFile(const QString &path);
    QString startFolder() const;

    Prompts &m_prompts;
    Document &m_document;
    DesignSurface &m_surface; // the start-up messages show over it
    QWidget *m_dialogParent;
    ExportWizard *m_exportWizard = nullptr;
    QString m_lastFolder;
};

} // namespace vantrel
