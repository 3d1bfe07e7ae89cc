#pragma once

#include "core/Design.h"
#include "core/FormSettings.h"
#include "sizer/RubberBand.h"
#include "sizer/SizerHost.h"
#include "surface/Selection.h"
#include "surface/UndoHistory.h"

#include <QMenu>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace vantrel {

class ControlSizer;
class PositionReadout;
class Prompts;
class SpatialIndex;
class SurfaceImage;

// The window being designed. It paints the design itself, one picture for all
// controls, and routes presses and releases to the control under the pointer.
class DesignSurface : public QWidget, public SizerHost {
    Q_OBJECT
public:
    explicit DesignSurface(Prompts &prompts, QWidget *owner = nullptr);
    ~DesignSurface() override;

    Design &design() { return m_design; }
    const Design &design() const { return m_design; }
    // Every edit of the design is one step on this stack, within its memory budget.
    UndoHistory *undoStack() const { return m_undoStack; }

    bool DesignMode = false;
    ControlSizer *CtlMover() const { return m_ctlMover.get(); }

    // Client size in twips.
    float ScaleWidth() const;
    float ScaleHeight() const;
    // Outer size in twips, frame and title bar included, as the window reports it.
    float outerWidthTwips() const;
    float outerHeightTwips() const;
    // Places the window from twips: outer position and outer size.
    void setWindowTwips(float left, float top, float width, float height);
    // The window's caption, place and outer size, in twips.
    FormSettings formSettings() const;
    // The design's caption, whole; the title bar shows its beginning when it
    // is too long for one.
    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // Shows another design in place of this one, window included. Not a
    // step of its own: opening a file and undoing it come through here.
    void showDesign(const FormSettings &window, const DesignState &state);
    // The program's own resize of the client area, pixels: the window
    // system's report of this size is not taken for the user's.
    void resizeClientTo(const QSize &size);
    // The pause between two of the user's resizes that ends one drag of the
    // frame, and so one undo step (a press or a key on the surface, or any
    // other step, ends it too).
    void setResizeGesturePause(int milliseconds);

    // The add command of one kind; warns instead when the kind's pool is full.
    void addControl(ControlKind kind);
    // Align from the Tools menu.
    void alignControls();
    // Edits from the context menu and the caption prompt, one undo step each.
    void setWords(ControlRef ref, const QString &words, const QString &undoText);
    void deleteControls(const std::vector<ControlRef> &controls);
    // Loads a dialog description file at start-up.
    void LoadForm(const QString &FormFile);

    // The palette's Tools menu, popped up by a right release on the empty area.
    void setToolsMenu(QMenu *menu) { m_toolsMenu = menu; }
    // Lets the owner close the surface; the user's own close is refused.
    void closeWithOwner();

    // The selected controls and the framed one among them. The sizer's
    // handles stand around the framed control; the others show a thin frame.
    const Selection &selection() const { return m_selection; }
    void selectAll();
    void clearSelection();
    // Takes one control out of the selection; when it was the framed one,
    // the last one selected of those left is framed.
    void deselect(ControlRef ref);
    // Keeps the framed control alone selected, its handles where they are.
    void narrowSelectionToFramed();
    // Delete on the selection: every selected control hidden, one undo step.
    void deleteSelection();
    // "Text" of the context menu for one control: a new caption, or the
    // refusal for text boxes.
    void editText(ControlRef ref);
    // The sizer's grid pitch, pixels.
    int gridPitch() const;
    PositionReadout *readout() const { return m_readout; }

    // The topmost visible control under a point of the client area (pixels).
    std::optional<ControlRef> controlAt(const QPoint &pixel) const;
    // The visible controls that meet a rectangle of the client area (pixels),
    // topmost first; a rectangle of no pixels meets none.
    std::vector<ControlRef> controlsMeeting(const QRect &pixels) const;
    QRect pixelRectOf(ControlRef ref) const;
    // The painted picture, as a paint event would copy it.
    QImage renderedImage();

    // SizerHost
    QWidget *hostWidget() override { return this; }
    TwipScale twipScale() const override;
    Design &hostDesign() override { return m_design; }
    void setGridBackground(const QImage &tile, const QSize &area) override;
    void invertOutline(const SizerRect &formRect) override;
    void commitDrag(ControlRef ctl, const ControlGeometry &geometry, bool moved) override;

signals:
    // Emitted as the surface closes, so the export steps can close with it.
    void unloading();
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onControlsChanged(const ControlChanges &changes);
    QRegion pixelsChangedBy(const ControlChanges &changes) const;
    void onStateReplaced();
    void followUndoStep();
    void redrawPending();
    QRect keptArea() const;
    void followKeptArea();
    void fitOuterSize();
    void noteSizeReport(const QSize &reported);
    // The sizer's framed control, unless an undo has taken it away.
    std::optional<ControlRef> existingFramedControl() const;
    void pressOnControl(ControlRef ref, Qt::MouseButton button);
    void releaseOnControl(ControlRef ref, Qt::MouseButton button);
    void pressOnEmptyArea();
    void releaseOnEmptyArea(Qt::MouseButton button, const QPoint &globalPos);

    // The selection's side of the mouse, the keys and painting.
    void changeSelection(const std::function<void(Selection &)> &change);
    void toggleSelected(ControlRef ref);
    std::vector<QRect> unframedSelectedPixels() const;
    QRect selectionFramesBounds() const;
    void paintSelection(QPainter &painter, const QRegion &clip) const;
    void pressForSelection(const QMouseEvent &event, std::optional<ControlRef> hit);
    void moveForSelection(const QMouseEvent &event);
    void releaseForSelection(const QMouseEvent &event);
    void startBand(const QPoint &at, bool adds);
    void dropBand();
    void setSelectionBand(const QRect &band);
    bool keyForSelection(const QKeyEvent &event);
    void followSelectedControls(const ControlChanges &changes);
    void followSelectionAfterUndo();
    void stopDragUnderChange();
    void followScreen();
    void showDragReadout(const SizerRect &rect);
    GeometryChanges withSelectionMoved(ControlRef framed, const ControlGeometry &before,
                                       const ControlGeometry &after) const;

    Prompts &m_prompts;
    Design m_design;
    QString m_caption;
    std::unique_ptr<SpatialIndex> m_index; // where the visible controls stand, for painting and hit-testing
    std::unique_ptr<SurfaceImage> m_image;
    QRegion m_pendingRedraw; // pixels of the picture to rebuild before the next paint
    UndoHistory *m_undoStack = nullptr;
    InvertedOutlines m_rubberBand; // painted over the picture, never into it
    std::unique_ptr<ControlSizer> m_ctlMover;
    QPointer<QMenu> m_toolsMenu;
    std::optional<ControlRef> m_pressedControl; // receives the release, like pointer capture
    bool m_pressOnEmptyArea = false;
    bool m_ownerClosing = false;
    std::optional<QSize> m_pendingOuterSize; // outer size asked for, pixels, until the frame is known
    // Client sizes the program asked the window system for, oldest first,
    // until it reports them back (or the user gives the window a size).
    std::vector<QSize> m_askedSizes;
    QSize m_shownSize; // the client size the program last gave the widget, or the user's
    QTimer *m_resizeGesture = nullptr; // runs while the user's resizes follow one another
    QObject *m_sizeReports = nullptr;  // watches the window for the window system's size reports

    Selection m_selection;
    // A left press on a control's body, until it moves far or is released.
    struct BodyPress {
        QPoint at;
        ControlRef control;
    };
    std::optional<BodyPress> m_bodyPress;
    std::optional<QPoint> m_bandStart;   // a left press on the empty area starts a rubber band
    bool m_bandAdds = false;             // Ctrl or Shift held: the band adds to the selection
    QRect m_selectionBand;
    PositionReadout *m_readout = nullptr;
};

} // namespace vantrel
