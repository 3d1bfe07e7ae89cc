#pragma once

#include "core/Design.h"
#include "core/FormSettings.h"
#include "document/Document.h"
#include "sizer/RubberBand.h"
#include "sizer/SizerHost.h"
#include "surface/ControlCommands.h"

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
class SurfaceGesture;
class SurfaceImage;

// The window being designed. It paints the design itself, one picture for all
// controls, and routes presses and releases to the control under the pointer.
class DesignSurface : public QWidget, public SizerHost {
    Q_OBJECT
public:
    // A view of the document, which must outlive it.
    DesignSurface(Document &document, Prompts &prompts, QWidget *owner = nullptr);
    // A surface with a document of its own.
    explicit DesignSurface(Prompts &prompts, QWidget *owner = nullptr);
    ~DesignSurface() override;

    Document &document() const { return m_document; }
    const Design &design() const { return m_document.design(); }
    // The handles around the framed control.
    const ControlSizer *sizer() const { return m_ctlMover.get(); }
    ControlSizer *sizer() { return m_ctlMover.get(); }
    // What the pointer is doing on the surface.
    const SurfaceGesture &gesture() const { return *m_gesture; }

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
    // The program's own resize of the client area, pixels: the window
    // system's report of this size is not taken for the user's.
    void resizeClientTo(const QSize &size);
    // The pause between two of the user's resizes that ends one drag of the
    // frame, and so one undo step (a press or a key on the surface, or any
    // other step, ends it too).
    void setResizeGesturePause(int milliseconds);

    // The toolbar's and the Add menu's add of one kind, centred in this
    // window; when the kind's pool is full, a warning over this window instead.
    void addControl(ControlKind kind);
    // The add command's warning that a kind holds all the controls it can;
    // Paste gives it too.
    void warnPoolFull();

    // The palette's Tools menu, popped up by a right release on the empty area.
    void setToolsMenu(QMenu *menu) { m_toolsMenu = menu; }
    // Lets the owner close the surface; the user's own close is refused.
    void closeWithOwner();

    // "Text" of the context menu for one control: a new caption, or the
    // refusal for text boxes.
    void editText(ControlRef ref);
    // A control's menu ("Text", "Delete"), as a right-click opens it, at the
    // control's top-left corner.
    void openMenuFor(ControlRef ref);
    // The framed control's menu, or with nothing framed the Tools menu at
    // the window's corner: the Menu key and Shift+F10.
    void openMenuAtFramed();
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
    const Design &hostDesign() const override { return m_document.design(); }
    void setGridBackground(const QImage &tile, const QSize &area) override;
    void invertOutline(const SizerRect &formRect) override;
    void commitDrag(ControlRef ctl, const ControlGeometry &geometry, bool moved) override;

signals:
    // Emitted as the surface closes, so the export steps can close with it.
    void unloading();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The gesture decides what a press does, and asks the surface to do it.
    friend class SurfaceGesture;

    DesignSurface(Document *document, Prompts &prompts, QWidget *owner);
    void onControlsChanged(const ControlChanges &changes);
    // What an edit changed on screen: the controls' pixels where they were
    // and where they are (to draw anew in the picture), and the frames of
    // the selected ones among them (to repaint over it).
    struct ChangedPixels {
        QRegion controls;
        QRect frames;
    };
    ChangedPixels pixelsChangedBy(const ControlChanges &changes) const;
    void onStateReplaced();
    void followUndoStep();
    void showWindow(const FormSettings &window);
    void noteWindowInDocument();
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
    void beforeSelectionChange();
    void followSelection();
    // Filled anew by each call: what it returns holds until the next one.
    const std::vector<QRect> &unframedSelectedPixels(const QRect &area) const;
    QRect selectionFramesBounds() const;
    void paintSelection(QPainter &painter, const QRegion &clip) const;
    bool paintKeptFrames(QPainter &painter, const QRegion &clip) const;
    void setSelectionBand(const QRect &band);
    bool keyForSelection(const QKeyEvent &event);
    // Tab, Shift+Tab, Return, the Menu key and Shift+F10: what the mouse
    // does, for a user without one.
    bool keyForKeyboardUse(const QKeyEvent &event);
    void frameNeighbour(bool forward);
    void stopDragUnderChange();
    void followScreen();
    void showDragReadout(const SizerRect &rect);
    QRectF selectionBoundsTwips() const;
    void followSelectionDrag(const SizerRect &rect);
    void showSelectionOutline(const QRect &outline);

    std::unique_ptr<Document> m_ownDocument; // for a surface made without one
    Document &m_document;
    Prompts &m_prompts;
    ControlCommands m_controlCommands;
    QString m_caption;
    mutable std::vector<QRect> m_framePixels; // kept for its room: a selection of a whole design fills it at each paint
    // The frames of a large selection over the whole window, with nothing
    // else, drawn at a paint of most of the window or once repaints of parts
    // of it follow one another, and kept while the design, the selection,
    // the window's size, the scale and the colour stay: each further repaint
    // of a few strips (the outline of a dragged selection moving) copies them
    // from it rather than finding the frames that reach each strip, and a
    // move of every control by the same pixels moves them with it.
    struct KeptFrames {
        QImage picture;
        bool current = false; // false once the design or the selection changed
        int partsPainted = 0; // repaints of parts of the window since then
        TwipScale scale;
        QRgb colour = 0;
    };
    void forgetKeptFrames() const
    {
        m_keptFrames.current = false;
        m_keptFrames.partsPainted = 0;
    }
    bool followShiftOfEverything();
    void redrawLater(const QRegion &pixels);
    void shiftKeptFrames(const QPoint &offset);
    void drawKeptFrames(const QRegion &area) const;
    mutable KeptFrames m_keptFrames;
    std::unique_ptr<SpatialIndex> m_index; // where the visible controls stand, for painting and hit-testing
    bool m_indexBuildQueued = false;
    std::unique_ptr<SurfaceImage> m_image;
    QRegion m_pendingRedraw; // pixels of the picture to rebuild before the next paint
    quint64 m_wordChangesSeen = 0; // the design's count of word changes at its last change
    InvertedOutlines m_rubberBand; // painted over the picture, never into it
    std::unique_ptr<ControlSizer> m_ctlMover;
    std::unique_ptr<SurfaceGesture> m_gesture; // goes before the sizer it drives
    QPointer<QMenu> m_toolsMenu;
    bool m_ownerClosing = false;
    std::optional<QSize> m_pendingOuterSize; // outer size asked for, pixels, until the frame is known
    // Client sizes the program asked the window system for, oldest first,
    // until it reports them back (or the user gives the window a size).
    std::vector<QSize> m_askedSizes;
    QSize m_shownSize; // the client size the program last gave the widget, or the user's
    QTimer *m_resizeGesture = nullptr; // runs while the user's resizes follow one another
    QObject *m_sizeReports = nullptr;  // watches the window for the window system's size reports

    QRect m_framesBefore; // the selection's frames as the change under way found them
    std::optional<ControlRef> m_framedBefore;
    QRect m_selectionBand;
    QRect m_selectionOutline; // of a large selection being dragged
    mutable QRectF m_selectionBounds; // twips, while m_selectionBoundsKnown
    mutable bool m_selectionBoundsKnown = false;
    PositionReadout *m_readout = nullptr;
};

} // namespace vantrel
