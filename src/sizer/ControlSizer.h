#pragma once

#include "core/DesignControl.h"
#include "core/GridPitch.h"
#include "sizer/HandleId.h"
#include "sizer/HandlePlacement.h"
#include "sizer/SizerRect.h"

#include <QObject>
#include <QPointF>
#include <array>
#include <optional>

namespace vantrel {

class SizerHandle;
class SizerHost;

// The selection frame of the design surface: nine handles around the framed
// control, the dot grid, and the arithmetic of dragging a handle to move or
// resize the control. Which gesture a press starts, who holds the pointer
// and when a drag is cancelled is the surface's gesture's to decide: the
// sizer passes its handles' mouse events on and draws what it is told.
class ControlSizer : public QObject {
    Q_OBJECT
public:
    explicit ControlSizer(QObject *parent = nullptr);
    ~ControlSizer() override;

    qint32 GridSize = surfaceGridPitch; // grid pitch in pixels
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

    // A drag of a handle, points in that handle's own pixels. A press starts
    // it (again, when another button is pressed during a drag), each move
    // follows the pointer, and a release writes the rectangle.
    void beginDrag(HandleId id, QPointF pos);
    void dragTo(HandleId id, QPointF pos);
    void endDrag();
    // Ends a drag on the spot, writing nothing: the band goes, and the
    // handles come back around the control where it is.
    void abandonDrag();

    // The framed control while it exists: an undo may take it away between
    // two events of a drag, and a reference kept from before then names
    // nothing.
    const DesignControl *framedControl() const;

signals:
    // Where the dragged rectangle stands, from the press to the release, and
    // that the drag is over (applied or cancelled).
    void dragMoved(vantrel::SizerRect rect);
    void dragEnded();
    // A drag found its control gone, and has been abandoned.
    void framedControlLost();
    // The handles' own mouse events, positions in the handle's pixels.
    void handlePressed(vantrel::HandleId id, Qt::MouseButton button, QPointF pos, Qt::KeyboardModifiers modifiers);
    void handleMoved(vantrel::HandleId id, QPointF pos);
    void handleReleased(Qt::MouseButtons stillHeld);
    void handleDoubleClicked(vantrel::HandleId id, Qt::KeyboardModifiers modifiers);

private:
    void createHandle(HandleId id);
    void styleHandle(SizerHandle *handle);
    void placeHandle(HandleId id, const DesignControl &ctl, const HandleGeometry &g);

    void BeginDrag(qint32 X, qint32 Y);
    void dragMove(HandleId id, double X, double Y);
    void EndDrag();
    void DrawDragRect(bool EraseOnly);
    void ApplyDragRect();
    void drawRubberBand();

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
    HandleId m_dragHandle = HandleId::M; // the handle last pressed
};

} // namespace vantrel
