#pragma once

#include "core/DesignControl.h"
#include "sizer/HandleId.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <optional>

class QKeyEvent;
class QMouseEvent;

namespace vantrel {

class ControlSizer;
class DesignSurface;
class Document;

// What the pointer is doing on the design surface, from a press until every
// button is up: selecting, dragging a handle or a control's body, drawing a
// selection band, or sitting out the rest of a gesture that was cancelled.
//
// While a gesture that outlives its press runs, this watches the whole
// application: a popup menu or a modal window that opens, or the activation
// going elsewhere, takes the pointer away and cancels it, and Escape reaches
// a drag wherever the keyboard focus is. Every cancel goes through cancel().
class SurfaceGesture : public QObject {
    Q_OBJECT
public:
    enum class State {
        Idle,
        // A left press on a control's body, until the pointer moves far
        // enough to drag it or the button comes up.
        PressedOnControl,
        // A handle holds the pointer until every button is up; the sizer
        // drags while a button is down.
        DraggingHandle,
        // The same, started by moving a pressed body: the move handle's drag.
        DraggingBody,
        DrawingBand,
        // The rest of the gesture is ignored until every button is up, so
        // that its release writes nothing.
        CancelledUntilButtonsUp,
    };

    SurfaceGesture(DesignSurface &surface, Document &document);
    ~SurfaceGesture() override;

    // The sizer whose handles it drives; set once the surface has made it.
    void attachSizer(ControlSizer *sizer);

    State state() const { return m_state; }
    // The handle that receives the pointer until every button is up.
    std::optional<HandleId> pointerCapture() const { return m_capture; }
    // Whether a drag's band is on: a change of the design or the selection
    // cancels it, since its release would overwrite that change.
    bool dragging() const;

    // The surface's own mouse events and keys.
    void press(const QMouseEvent &event);
    void move(const QMouseEvent &event);
    void release(const QMouseEvent &event);
    void doubleClick(const QMouseEvent &event);
    bool key(const QKeyEvent &event);

    // Ends the gesture under way on the spot: a drag writes nothing and what
    // is left of it is ignored until its buttons are up; a band is erased
    // and selects nothing; a press forgets it may become a drag.
    void cancel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setState(State state);
    void startBand(const QPoint &at, bool adds);
    void dropBand();
    void onHandlePressed(HandleId id, Qt::MouseButton button, QPointF pos, Qt::KeyboardModifiers modifiers);
    void onHandleReleased(Qt::MouseButtons stillHeld);
    void onHandleDoubleClicked(HandleId id, Qt::KeyboardModifiers modifiers);
    void dragHandle(HandleId id, QPointF pos, State state);
    void dragBodyFrom(QPointF pressedAt, QPointF pointerAt);
    void passPressToBody();
    void releasePointer();
    bool ignoreCancelledGesture(QObject *watched, const QMouseEvent &mouse);

    DesignSurface &m_surface;
    Document &m_document;
    ControlSizer *m_sizer = nullptr;
    State m_state = State::Idle;
    bool m_watching = false;

    // The press's control receives the release, like pointer capture; so
    // does the empty area.
    std::optional<ControlRef> m_pressedControl;
    bool m_pressOnEmptyArea = false;
    QPoint m_pressAt;                  // PressedOnControl: where, in the surface's pixels
    ControlRef m_pressedBody;          // and on which control
    QPoint m_bandStart;                // DrawingBand
    bool m_bandAdds = false;           // Ctrl or Shift held: the band adds to the selection
    std::optional<HandleId> m_capture; // DraggingHandle, DraggingBody
};

} // namespace vantrel
