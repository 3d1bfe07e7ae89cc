#pragma once

#include "core/Design.h"
#include "core/FormSettings.h"
#include "core/NudgeMath.h"
#include "core/TwipScale.h"
#include "core/ExportTexts.h"
#include "document/ArrangeCommand.h"
#include "document/OpenDesignCommand.h"
#include "document/Selection.h"
#include "document/UndoIds.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>


namespace vantrel {

class ShiftCommand;

// One design being edited, without any window: the design itself, its undo
// history, the selection, the file it is kept in and whether it has changes
// that are not in that file, the design window's caption and size, and the
// texts the export writes into Interface.xml.
//
// The surface, the palette's menus and toolbar, and any other view edit
// through the methods here (each edit one undo step) and follow the signals;
// none of them edits another view's state, so several views of the one
// design always show the same controls, selection and history.
class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(QObject *parent = nullptr);
    ~Document() override;

    // Views read the design here. Writes made straight to it are no undo
    // steps: they are for readers filling a design and for test set-ups.
    const Design &design() const { return m_design; }
    Design &design() { return m_design; }
    // For the Edit menu's Undo and Redo items, which name the step.
    // Every edit is one step on it, within its memory budget.
    UndoHistory *undoStack() const { return m_undoStack; }

    // Edits, each one undo step. Those that would change nothing push nothing.
    enum class AddOutcome { Added, PoolFull, NotAddable };
    // A numbered control in the middle of the window's client area.
    AddOutcome addControl(ControlKind kind);
    // Tools > Align: every control.
    void alignAll();
    void setWords(ControlRef ref, const QString &words, const QString &undoText);
    void deleteControls(const std::vector<ControlRef> &controls);
    // Delete on the selection: every selected control that shows, then the
    // selection is cleared.
    void deleteSelection();
    // Controls moved or resized together; steps with the same merge id, one
    // right after the other on the same controls, become one.
    void changeGeometry(GeometryChanges changes, const QString &undoText,
                        UndoMergeId mergeId = UndoMergeId::None);
    // The end of a drag of ctl: moved says the whole control went with the
    // pointer, and then the rest of the selection follows it.
    void commitDrag(ControlRef ctl, const ControlGeometry &geometry, bool moved);
    // One caption (or text) or one tooltip for several controls. Controls
    // that already have it are left out; when all have it, nothing happens.
    void setWordsOf(const std::vector<ControlRef> &controls, const QString &words, const QString &undoText);
    void setToolTips(const std::vector<ControlRef> &controls, const QString &toolTip, const QString &undoText);
    void restack(std::vector<ControlRef> order, const std::vector<ControlRef> &moved, const QString &undoText);
    // The Arrange menu, on the selection with its framed control as reference.
    std::array<bool, arrangeCommandCount> arrangeable() const;
    bool canArrange(ArrangeCommand command) const { return arrangeable()[static_cast<int>(command)]; }
    void arrange(ArrangeCommand command);
    // An arrow key on the selection; the grid's pitch is in pixels of the
    // scale. Returns whether anything moved.
    bool step(ArrowKey key, ArrowStep step, const TwipScale &scale, int gridPitch);

    // The clipboard's edits (their bodies are in DocumentClipboard.cpp).
    // What Copy takes: the selected controls that show, bottom of the
    // stacking order first.
    std::vector<DesignControl> selectedRecords() const;
    enum class PasteOutcome { Pasted, NothingToPaste, PoolFull };
    // New controls made from records, one undo step: each of the record's
    // kind, words and tooltip, dx and dy twips from its place, with the next
    // number of its kind as Add gives it. They become the selection, the
    // first one framed. When a kind would pass its most, nothing is pasted.
    PasteOutcome paste(const std::vector<DesignControl> &records, float dx, float dy, const QString &undoText);
    // Delete on the selection as the step "Cut".
    void cutSelection();

    // Another design in place of this one, window included. open() is an
    // undo step that also swaps the file path; replace() is none (a file
    // named at start), and leaves nothing unsaved.
    // The state is taken as it is: one that is moved in is not copied.
    void open(const FormSettings &window, DesignState state, const QString &path);
    // The same for a file that carries the export texts to offer.
    void open(const FormSettings &window, DesignState state, const QString &path, const ExportTexts &texts,
              OpenDesignCommand::OfferedTexts offered);
    void replace(const FormSettings &window, DesignState state, const QString &path);
    // The window and design shown, swapped in by opening and its undo:
    // state is shown, and gives back the design that was shown, without a
    // copy of either.
    void swapDesign(const FormSettings &window, DesignState &state);
    // Another caption, place and size for the design window, no undo step:
    // a dialog file's form block at start.
    void showWindow(const FormSettings &window);

    // The selection: only shown controls are selected, and selecting several
    // needs Design Mode.
    const Selection &selection() const { return m_selection; }
    void selectOnly(ControlRef ref);
    void toggleSelected(ControlRef ref);
    // Takes one control out of the selection; when it was the framed one,
    // the last one selected of those left is framed.
    void deselect(ControlRef ref);
    // Adds controls and frames one of them; keeps the others selected.
    void addToSelection(const std::vector<ControlRef> &refs, ControlRef framed);
    // These controls in place of the selection, `framed` framed.
    void selectOnlyThese(const std::vector<ControlRef> &refs, ControlRef framed);
    void selectAll();
    void clearSelection();
    // Keeps the framed control alone selected.
    void narrowSelectionToFramed();
    // Tools > Design Mode: whether presses select and drag controls.
    bool designMode() const { return m_designMode; }
    void setDesignMode(bool on);

    // The file the design was last opened from or saved to, if any.
    QString filePath() const { return m_path; }
    void setFilePath(const QString &path);
    // Changes that are not in the file: any undo step since it was saved or
    // opened, a resize of the window by the user included.
    bool hasUnsavedChanges() const;
    void markSaved();

    // The design window: caption, place and outer size in twips, as the
    // window shows it; and the client area's size in twips. The surface
    // keeps these up to date with what the window system did.
    const FormSettings &window() const { return m_window; }
    QSizeF clientTwips() const { return m_client; }
    void noteWindowShown(const FormSettings &window, QSizeF clientTwips);
    // A new caption, or outer size in twips, for the design window: one
    // undo step each, which the surface follows.
    void setWindowCaption(const QString &caption, const QString &undoText);
    void setWindowSize(float width, float height, const QString &undoText);

    // The caption and window ID that Create XML last had confirmed.
    QString exportCaption() const { return m_exportCaption; }
    QString exportWindowId() const { return m_exportWindowId; }
    void setExportCaption(const QString &caption);
    void setExportWindowId(const QString &windowId);

signals:
    // The design's changes, batched per edit: see Design::controlsChanged.
    void controlsChanged(const vantrel::ControlChanges &changes);
    // The design was replaced as a whole.
    void stateReplaced();
    // Around every change of the selection or of its framed control.
    void selectionAboutToChange();
    void selectionChanged();
    // The design window is to show another caption, place and size.
    void windowReplaced(const vantrel::FormSettings &window);
    // The window's caption, place or size as the surface shows it changed.
    void windowShownChanged();
    // Tooltips changed; they show nowhere on the surface, so the design
    // does not tell of them.
    void toolTipsChanged();
    void designModeChanged(bool on);
    void unsavedChangesChanged(bool unsaved);
    void filePathChanged(const QString &path);
    void exportTextsChanged();

private:
    void changeSelection(const std::function<void(Selection &)> &change);
    void followUndoStep();
    void followUnsavedState();
    void pushShift(std::unique_ptr<ShiftCommand> command, UndoMergeId mergeId);

    Design m_design;
    UndoHistory *m_undoStack = nullptr;
    Selection m_selection;
    quint64 m_hidingsSeen = 0; // the design's hidings() when the selection was last looked through
    bool m_designMode = false;
    QString m_path;
    bool m_lastUnsaved = false;
    FormSettings m_window;
    QSizeF m_client;
    QString m_exportCaption;
    QString m_exportWindowId;
};

} // namespace vantrel
