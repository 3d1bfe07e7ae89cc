#include "surface/SurfaceGesture.h"

#include "document/Document.h"
#include "sizer/ControlSizer.h"
#include "sizer/SelectionKeys.h"
#include "sizer/SizerHandle.h"
#include "surface/DesignSurface.h"
#include "surface/PointerLoss.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vantrel {

namespace {
// With Ctrl or Shift, a left press in the middle of the control is the body's,
// as anywhere else on the control: it starts no drag.
bool meantForTheBody(HandleId id, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    return id == HandleId::M && button == Qt::LeftButton && addsToSelection(modifiers);
}

bool isMouseEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick;
}
} // namespace

SurfaceGesture::SurfaceGesture(DesignSurface &surface, Document &document)
    : m_surface(surface), m_document(document)
{
}

SurfaceGesture::~SurfaceGesture()
{
    releasePointer();
    if (m_watching)
        QCoreApplication::instance()->removeEventFilter(this);
}

void SurfaceGesture::attachSizer(ControlSizer *sizer)
{
    if (m_sizer)
        disconnect(m_sizer, nullptr, this, nullptr);
    m_sizer = sizer;
    if (!sizer) {
        m_capture.reset();
        setState(State::Idle);
        return;
    }
    connect(sizer, &ControlSizer::handlePressed, this, &SurfaceGesture::onHandlePressed);
    connect(sizer, &ControlSizer::handleMoved, this, [this](HandleId id, QPointF pos) {
        if (m_sizer)
            m_sizer->dragTo(id, pos);
    });
    connect(sizer, &ControlSizer::handleReleased, this, &SurfaceGesture::onHandleReleased);
    connect(sizer, &ControlSizer::handleDoubleClicked, this, &SurfaceGesture::onHandleDoubleClicked);
    connect(sizer, &ControlSizer::framedControlLost, this, &SurfaceGesture::cancel);
}

bool SurfaceGesture::dragging() const
{
    return (m_state == State::DraggingHandle || m_state == State::DraggingBody) && m_sizer && m_sizer->dragging();
}

// A gesture that outlives its press watches the whole application, and only
// while it does.
void SurfaceGesture::setState(State state)
{
    m_state = state;
    const bool watch = state == State::DraggingHandle || state == State::DraggingBody ||
                       state == State::DrawingBand || state == State::CancelledUntilButtonsUp;
    QCoreApplication *app = QCoreApplication::instance();
    if (watch == m_watching || !app)
        return;
    m_watching = watch;
    if (watch)
        app->installEventFilter(this);
    else
        app->removeEventFilter(this);
}

void SurfaceGesture::press(const QMouseEvent &event)
{
    const QPoint at = event.position().toPoint();
    const std::optional<ControlRef> hit = m_surface.controlAt(at);
    m_pressedControl = hit;
    m_pressOnEmptyArea = !hit;
    const bool adding = addsToSelection(event.modifiers());
    const bool selecting = event.button() == Qt::LeftButton && m_document.designMode();
    // Ctrl or Shift with a left click on a control only changes the selection.
    if (!(hit && adding && selecting)) {
        if (hit)
            m_surface.pressOnControl(*hit, event.button());
        else
            m_surface.pressOnEmptyArea();
    }

    if (m_state == State::PressedOnControl)
        setState(State::Idle);
    dropBand(); // one whose release never came
    if (!hit) {
        // The press has hidden the handles; the selection goes with them
        // unless a band is to add to it.
        if (!(adding && selecting))
            m_document.clearSelection();
        if (selecting)
            startBand(at, adding);
        return;
    }
    if (!selecting)
        return;
    if (adding) {
        m_document.toggleSelected(*hit);
        return;
    }
    // A control already among several keeps them: the group can then be
    // dragged by this one's body.
    if (m_document.selection().contains(*hit))
        m_document.addToSelection({}, *hit);
    else
        m_document.selectOnly(*hit);
    m_pressAt = at;
    m_pressedBody = *hit;
    setState(State::PressedOnControl);
}

void SurfaceGesture::move(const QMouseEvent &event)
{
    if (!(event.buttons() & Qt::LeftButton))
        return;
    const QPoint at = event.position().toPoint();
    if (m_state == State::PressedOnControl) {
        if ((at - m_pressAt).manhattanLength() < QApplication::startDragDistance())
            return;
        setState(State::Idle);
        // An undo since the press may have taken the control away, or put
        // another one in its place.
        if (m_surface.existingFramedControl() == m_pressedBody)
            dragBodyFrom(m_pressAt, event.position());
    } else if (m_state == State::DrawingBand) {
        m_surface.setSelectionBand(QRect(m_bandStart, at).normalized());
    }
}

void SurfaceGesture::release(const QMouseEvent &event)
{
    if (m_state == State::PressedOnControl)
        setState(State::Idle);
    if (m_state == State::DrawingBand && event.button() == Qt::LeftButton) {
        const QRect band = QRect(m_bandStart, event.position().toPoint()).normalized();
        const bool adds = m_bandAdds;
        dropBand();
        const std::vector<ControlRef> touched = m_surface.controlsMeeting(band);
        // The topmost control in the band is framed; a band that adds nothing
        // leaves the framed control as it was.
        if (!adds)
            m_document.selectOnlyThese(touched, touched.empty() ? ControlRef{} : touched.front());
        else
            m_document.addToSelection(
                touched, touched.empty() ? m_document.selection().framed().value_or(ControlRef{}) : touched.front());
    }
    // The release goes where the press went, whatever lies under the pointer now.
    const std::optional<ControlRef> pressed = m_pressedControl;
    const bool emptyArea = m_pressOnEmptyArea;
    if (event.buttons() == Qt::NoButton) {
        m_pressedControl.reset();
        m_pressOnEmptyArea = false;
    }
    if (pressed && m_document.design().exists(*pressed)) // an undo meanwhile may have taken it away
        m_surface.releaseOnControl(*pressed, event.button());
    else if (emptyArea)
        m_surface.releaseOnEmptyArea(event.button(), event.globalPosition().toPoint());
}

void SurfaceGesture::doubleClick(const QMouseEvent &event)
{
    // The second press of a double-click is a press as any other first.
    press(event);
    if (event.button() == Qt::LeftButton && event.modifiers() == Qt::NoModifier && m_pressedControl) {
        if (m_state == State::PressedOnControl)
            setState(State::Idle);
        m_surface.editText(*m_pressedControl);
    }
}

bool SurfaceGesture::key(const QKeyEvent &event)
{
    if (event.key() != Qt::Key_Escape)
        return false;
    if (m_state == State::DrawingBand)
        cancel();
    m_document.clearSelection();
    return true;
}

void SurfaceGesture::cancel()
{
    switch (m_state) {
    case State::DraggingHandle:
    case State::DraggingBody:
        if (m_sizer)
            m_sizer->abandonDrag();
        // Before a popup takes its own grab, which releasing ours would end too.
        releasePointer();
        setState(State::CancelledUntilButtonsUp);
        break;
    case State::DrawingBand:
        dropBand();
        // The press hid the handles; a band that adds keeps the selection,
        // whose framed control has them back, as after a release.
        if (const std::optional<ControlRef> framed = m_document.selection().framed(); framed && m_sizer)
            m_sizer->AttachControl(*framed);
        break;
    case State::PressedOnControl: setState(State::Idle); break;
    case State::Idle:
    case State::CancelledUntilButtonsUp: break;
    }
}

void SurfaceGesture::startBand(const QPoint &at, bool adds)
{
    m_bandStart = at;
    m_bandAdds = adds;
    setState(State::DrawingBand);
}

// The band is erased and forgotten: nothing is selected by it.
void SurfaceGesture::dropBand()
{
    if (m_state != State::DrawingBand)
        return;
    setState(State::Idle);
    m_surface.setSelectionBand(QRect());
}

// Dragging. A handle hides itself at the press, and a hidden widget gets no
// further mouse events of its own, so the surface holds the pointer for it
// until the last button is up and each event is handed on in the pressed
// handle's pixels. The handle does not move during the drag, so its position
// on the surface converts the coordinates for the whole drag.

void SurfaceGesture::onHandlePressed(HandleId id, Qt::MouseButton button, QPointF pos,
                                     Qt::KeyboardModifiers modifiers)
{
    if (meantForTheBody(id, button, modifiers))
        passPressToBody();
    else
        dragHandle(id, pos, State::DraggingHandle);
}

void SurfaceGesture::dragHandle(HandleId id, QPointF pos, State state)
{
    if (!m_sizer)
        return;
    if (!m_capture && m_sizer->handle(id)) {
        dropBand();
        m_capture = id;
        setState(state);
        QWidget *form = &m_surface;
        if (form->isVisible())
            form->grabMouse();
    }
    m_sizer->beginDrag(id, pos);
}

// A press on the framed control's body that the pointer then moved away
// from: the move handle's drag, as if the press had been on the move handle
// at that point. Both points are in the surface's pixels.
void SurfaceGesture::dragBodyFrom(QPointF pressedAt, QPointF pointerAt)
{
    const SizerHandle *m = m_sizer ? m_sizer->handle(HandleId::M) : nullptr;
    if (!m || !m_sizer->framedControl() || m_capture)
        return;
    const QPointF origin = m->pos();
    dragHandle(HandleId::M, pressedAt - origin, State::DraggingBody);
    m_sizer->dragTo(HandleId::M, pointerAt - origin);
}

void SurfaceGesture::onHandleReleased(Qt::MouseButtons stillHeld)
{
    if (m_sizer)
        m_sizer->endDrag();
    if (stillHeld == Qt::NoButton) {
        releasePointer();
        if (m_state == State::DraggingHandle || m_state == State::DraggingBody)
            setState(State::Idle);
    }
}

void SurfaceGesture::onHandleDoubleClicked(HandleId id, Qt::KeyboardModifiers modifiers)
{
    if (id != HandleId::M)
        return;
    // With Ctrl or Shift it asks for no text: its second press is one more
    // press for the body, passed on here unless the handle has just passed it
    // on as its first press since shown.
    if (!meantForTheBody(id, Qt::LeftButton, modifiers)) {
        if (const std::optional<ControlRef> framed = m_surface.existingFramedControl())
            m_surface.editText(*framed);
    } else if (m_state != State::CancelledUntilButtonsUp) {
        passPressToBody();
    }
}

// The press starts no drag, and the rest of its gesture is ignored as a
// cancelled drag's is: its release must not write the last rectangle.
void SurfaceGesture::passPressToBody()
{
    setState(State::CancelledUntilButtonsUp);
    if (const std::optional<ControlRef> framed = m_surface.existingFramedControl(); framed && m_document.designMode())
        m_document.toggleSelected(*framed);
}

void SurfaceGesture::releasePointer()
{
    if (m_capture && QWidget::mouseGrabber() == &m_surface)
        m_surface.releaseMouse();
    m_capture.reset();
}

// A release of the cancelled gesture must not reach a handle, where it would
// write the rectangle. Its buttons may also come up while a popup or a modal
// window has the pointer; the first event that shows none of them held ends
// it, and a fresh press starts a gesture of its own.
bool SurfaceGesture::ignoreCancelledGesture(QObject *watched, const QMouseEvent &mouse)
{
    const auto *w = qobject_cast<const QWidget *>(watched);
    if (!w)
        return false; // the window's own copy; the widget it goes to decides
    const bool othersUp = (mouse.buttons() & ~mouse.button()) == Qt::NoButton;
    if (othersUp)
        setState(State::Idle);
    const bool onTheSurface = w == &m_surface || m_surface.isAncestorOf(w);
    return onTheSurface && (mouse.type() == QEvent::MouseButtonRelease || !othersUp);
}

bool SurfaceGesture::eventFilter(QObject *watched, QEvent *event)
{
    if ((m_capture || m_state == State::DrawingBand) && takesPointerAway(&m_surface, watched, event))
        cancel();
    const QEvent::Type type = event->type();
    if (dragging() && type == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        cancel();
        return true;
    }
    if (!isMouseEvent(type))
        return QObject::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (m_state == State::CancelledUntilButtonsUp)
        return ignoreCancelledGesture(watched, *mouse);
    if (!m_capture || watched != &m_surface || !m_sizer)
        return QObject::eventFilter(watched, event);
    const HandleId id = *m_capture;
    const QPointF pos = mouse->position() - QPointF(m_sizer->handle(id)->pos());
    switch (type) {
    case QEvent::MouseButtonPress: m_sizer->beginDrag(id, pos); break;
    case QEvent::MouseMove: m_sizer->dragTo(id, pos); break;
    case QEvent::MouseButtonRelease: onHandleReleased(mouse->buttons()); break;
    default: break; // the press before it has started the drag already
    }
    return true;
}

} // namespace vantrel
