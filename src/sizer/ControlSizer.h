#pragma once

#include "core/DesignControl.h"
#include "sizer/HandleId.h"
#include "sizer/HandlePlacement.h"
#include "sizer/SizerRect.h"

#include <QObject>
#include <QPointF>
#include <array>
#include <optional>

class QMouseEvent;

namespace vantrel {

class SizerHandle;
class SizerHost;

// The selection frame of the design surface: nine handles around the framed
// control, the dot grid, and dragging a handle to move or resize the control.
class ControlSizer : public QObject {
    Q_OBJECT
public:
    explicit ControlSizer(QObject *parent = nullptr);
    ~ControlSizer() override;

    qint32 GridSize = 8;   // grid pitch in pixels
    qint32 HandleSize = 8; // side of an outer handle in pixels

    // Remembers the form and puts the nine handles on it, hidden; a form that
    // already carries a "pTL" keeps the handles it has.
    void AttachForm(SizerHost *frm);
    // Frames ctl: the handles are placed around it and shown. A control that
    // no longer exists (an undo took it away) is forgotten instead.
    void AttachControl(ControlRef ctl);
    // Hides the handles; the framed control is still remembered.
    void HideHandles();
    // Hides the handles and forgets the framed control, which no longer exists.
    void forgetControl();
    // Makes the dot grid the form's background picture.
    void DrawGrid();

    SizerHost *hostForm() const { return m_host; }
    std::optional<ControlRef> sizedControl() const { return m_sizedControl; }
    SizerHandle *handle(HandleId id) const { return m_handles[static_cast<int>(id)]; }
    bool handlesVisible() const;
    HandleGeometry handleGeometry() const;

    // The drag as it stands.
    bool dragging() const { return Dragging; }
    bool dragRectShown() const { return DragRectShown; }
    SizerRect dragRect() const { return DragRect; }
    SizerRect controlRect() const { return ControlRect; }
    // The handle that receives the pointer until every button is up.
    std::optional<HandleId> pointerCapture() const { return m_capture; }

    // A press on the framed control's body that the pointer then moved away
    // from: the move handle's drag, as if the press had been on the move
    // handle at that point. Both points are in the form's pixels.
    void dragMoveHandleFrom(QPointF pressedAt, QPointF pointerAt);
    // Ends a drag on the spot, writing nothing, as when the pointer is
    // taken away: for a design that changes under the drag.
    void cancelDrag();

signals:
    // Where the dragged rectangle stands, from the press to the release, and
    // that the drag is over (applied or cancelled).
    void dragMoved(vantrel::SizerRect rect);
    void dragEnded();
    // A double-click on the move handle.
    void moveHandleDoubleClicked();
    // A left press with Ctrl or Shift on the move handle: no drag, but a
    // press on the framed control's body, for the form to take as one.
    void moveHandlePressedAsBody();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The framed control while it exists: an undo may take it away between
    // two events of a drag, and a reference kept from before then names
    // nothing.
    const DesignControl *framedControl() const;

    void createHandle(HandleId id);
    void styleHandle(SizerHandle *handle);
    void placeHandle(HandleId id, const DesignControl &ctl, const HandleGeometry &g);

    // Mouse events of a handle, in its own pixels.
    void handlePressed(HandleId id, QPointF pos);
    void passPressToBody();
    void handleMoved(HandleId id, QPointF pos);
    void handleReleased(Qt::MouseButtons stillHeld);

    void BeginDrag(qint32 X, qint32 Y);
    void dragMove(HandleId id, double X, double Y);
    void EndDrag();
    void DrawDragRect(bool EraseOnly);
    void ApplyDragRect();
    void drawRubberBand();

    void capturePointer(HandleId id);
    void releasePointer();
    bool ignoreCancelledGesture(QObject *watched, const QMouseEvent &mouse);
    void watchApplication();

    SizerHost *m_host = nullptr;
    std::optional<ControlRef> m_sizedControl;
    std::array<SizerHandle *, 9> m_handles{};
    float m_handleWidth = 0;  // outer handles, form units
    float m_handleHeight = 0;
    float m_moveHandleWidth = 0;
    float m_moveHandleHeight = 0;

    bool Dragging = false;
    qint32 DragStartX = 0; // press point in the pressed handle's pixels
    qint32 DragStartY = 0;
    SizerRect ControlRect; // the framed control as last read
    SizerRect DragRect;    // the rectangle being dragged
    bool DragRectShown = false;
    SizerRect m_dragRectBefore; // the last drag's rectangle, for a drag that is cancelled
    std::optional<HandleId> m_capture;
    HandleId m_dragHandle = HandleId::M; // the handle last pressed
    bool m_gestureCancelled = false;
    bool m_watchingApplication = false;
};

} // namespace vantrel
