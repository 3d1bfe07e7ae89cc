#include "sizer/ControlSizer.h"

#include "core/Design.h"
#include "core/Rounding.h"
#include "sizer/DragMath.h"
#include "sizer/PointerLoss.h"
#include "sizer/SelectionKeys.h"
#include "sizer/SizerHandle.h"
#include "sizer/SizerHost.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

namespace vantrel {

namespace {
// With Ctrl or Shift, a left press in the middle of the control is the form's,
// as anywhere else on the control's body: it starts no drag.
bool meantForTheBody(HandleId id, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    return id == HandleId::M && button == Qt::LeftButton && addsToSelection(modifiers);
}
} // namespace

ControlSizer::ControlSizer(QObject *parent) : QObject(parent) {}

ControlSizer::~ControlSizer()
{
    m_gestureCancelled = false;
    releasePointer();
}

void ControlSizer::AttachForm(SizerHost *frm)
{
    m_host = frm;
    if (!frm || !frm->hostWidget())
        return;
    if (frm->hostWidget()->findChild<QWidget *>(QStringLiteral("pTL"), Qt::FindDirectChildrenOnly))
        return; // the form already carries handles; they stay bound as they are
    for (HandleId id : allHandles)
        createHandle(id);
    const TwipScale s = frm->twipScale();
    m_moveHandleWidth = s.pixelsToTwipsX(2 * HandleSize);
    m_moveHandleHeight = s.pixelsToTwipsY(2 * HandleSize);
    if (SizerHandle *m = handle(HandleId::M))
        m->resize(2 * HandleSize, 2 * HandleSize);
}

void ControlSizer::createHandle(HandleId id)
{
    auto *h = new SizerHandle(id, m_host->hostWidget());
    m_handles[static_cast<int>(id)] = h;
    connect(h, &SizerHandle::pressed, this,
            [this](HandleId id, Qt::MouseButton button, QPointF pos, Qt::KeyboardModifiers modifiers) {
                if (meantForTheBody(id, button, modifiers))
                    passPressToBody();
                else
                    handlePressed(id, pos);
            });
    connect(h, &SizerHandle::moved, this,
            [this](HandleId id, Qt::MouseButtons, QPointF pos) { handleMoved(id, pos); });
    connect(h, &SizerHandle::released, this,
            [this](HandleId, Qt::MouseButton, Qt::MouseButtons stillHeld, QPointF) { handleReleased(stillHeld); });
    if (id == HandleId::M)
        connect(h, &SizerHandle::doubleClicked, this, [this](HandleId id, Qt::KeyboardModifiers modifiers) {
            // With Ctrl or Shift it asks for no text: its second press is
            // one more press for the form, passed on here unless the handle
            // has just passed it on as its first press since shown.
            if (!meantForTheBody(id, Qt::LeftButton, modifiers))
                emit moveHandleDoubleClicked();
            else if (!m_gestureCancelled)
                passPressToBody();
        });
    styleHandle(h);
}

void ControlSizer::styleHandle(SizerHandle *h)
{
    const TwipScale s = m_host->twipScale();
    m_handleWidth = s.pixelsToTwipsX(HandleSize);
    m_handleHeight = s.pixelsToTwipsY(HandleSize);
    h->resize(HandleSize, HandleSize);
    h->raise();
}

HandleGeometry ControlSizer::handleGeometry() const
{
    HandleGeometry g;
    g.w = m_handleWidth;
    g.h = m_handleHeight;
    g.wM = m_moveHandleWidth;
    g.hM = m_moveHandleHeight;
    g.gap = m_host ? static_cast<float>(roundHalfEven(m_host->twipScale().pixelsToTwipsX(3))) : 45.0f;
    return g;
}

void ControlSizer::placeHandle(HandleId id, const DesignControl &ctl, const HandleGeometry &g)
{
    SizerHandle *h = handle(id);
    if (!h)
        return;
    const QPointF pos = handlePosition(id, ctl.Left, ctl.Top, ctl.Width, ctl.Height, g);
    const TwipScale s = m_host->twipScale();
    h->setFormPosition(pos, QPoint(s.twipsToPixelsX(pos.x()), s.twipsToPixelsY(pos.y())));
}

const DesignControl *ControlSizer::framedControl() const
{
    if (!m_host || !m_sizedControl || !m_host->hostDesign().exists(*m_sizedControl))
        return nullptr;
    return &m_host->hostDesign().control(*m_sizedControl);
}

void ControlSizer::AttachControl(ControlRef ctl)
{
    if (!m_host || !m_host->hostDesign().exists(ctl)) {
        forgetControl();
        return;
    }
    const HandleGeometry g = handleGeometry();
    m_sizedControl = ctl;
    const DesignControl &c = m_host->hostDesign().control(ctl);
    for (HandleId id : allHandles)
        placeHandle(id, c, g);
    for (HandleId id : allHandles) {
        SizerHandle *h = handle(id);
        if (!h)
            continue;
        if (id == HandleId::M)
            h->raise();
        h->show();
    }
}

void ControlSizer::HideHandles()
{
    for (SizerHandle *h : m_handles)
        if (h)
            h->hide();
}

void ControlSizer::forgetControl()
{
    HideHandles();
    m_sizedControl.reset();
}

bool ControlSizer::handlesVisible() const
{
    for (SizerHandle *h : m_handles)
        if (h && h->isVisibleTo(h->parentWidget()))
            return true;
    return false;
}

void ControlSizer::DrawGrid()
{
    if (!m_host)
        return;
    const QWidget *w = m_host->hostWidget();
    const QScreen *screen = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const TwipScale s = m_host->twipScale();
    const QSize px = screen ? screen->size() : QSize(1920, 1080);
    // The screen's size in twips, divided back by whole twips per pixel.
    const qint32 rows = roundedDiv(s.pixelsToTwipsY(px.height()), roundHalfEven(s.y));
    const qint32 cols = roundedDiv(s.pixelsToTwipsX(px.width()), roundHalfEven(s.x));
    const qint32 pitch = GridSize;
    if (pitch < 1) {
        m_host->setGridBackground(QImage(), QSize()); // a pitch below one pixel draws no dot
        return;
    }
    QImage tile(pitch, pitch, QImage::Format_RGB32);
    tile.fill(w ? w->palette().color(QPalette::Window) : QColor(Qt::lightGray));
    tile.setPixel(0, 0, qRgb(0, 0, 0));
    // Dots at 0, pitch, 2*pitch ... as long as the coordinate is at most cols/rows.
    m_host->setGridBackground(tile, QSize(cols + 1, rows + 1));
}

// Dragging. A handle hides itself at the press, and a hidden widget gets no
// further mouse events of its own, so the form holds the pointer for it until
// the last button is up and hands each event on in the pressed handle's
// pixels. The handle does not move during the drag, so its position on the
// form converts the coordinates for the whole drag.
//
// While it holds the pointer the sizer watches the whole application: a popup
// menu or a modal window that opens, or the activation going elsewhere, takes
// the pointer away from the drag, and Escape reaches it wherever the keyboard
// focus is (a drag may start while the palette has it). Each of them cancels
// the drag.

void ControlSizer::handlePressed(HandleId id, QPointF pos)
{
    m_dragHandle = id;
    capturePointer(id);
    BeginDrag(roundHalfEven(pos.x()), roundHalfEven(pos.y()));
}

void ControlSizer::handleMoved(HandleId id, QPointF pos) { dragMove(id, pos.x(), pos.y()); }

// The press starts no drag, and the rest of its gesture is ignored as a
// cancelled drag's is: its release must not write the last rectangle.
void ControlSizer::passPressToBody()
{
    m_gestureCancelled = true;
    watchApplication();
    emit moveHandlePressedAsBody();
}

void ControlSizer::dragMoveHandleFrom(QPointF pressedAt, QPointF pointerAt)
{
    const SizerHandle *m = handle(HandleId::M);
    if (!m || !framedControl() || m_capture)
        return;
    // The handle stays where it was placed for the whole drag, so its place
    // turns form pixels into its own, as for a press on it.
    const QPointF origin = m->pos();
    handlePressed(HandleId::M, pressedAt - origin);
    handleMoved(HandleId::M, pointerAt - origin);
}

void ControlSizer::handleReleased(Qt::MouseButtons stillHeld)
{
    EndDrag();
    if (stillHeld == Qt::NoButton)
        releasePointer();
}

void ControlSizer::capturePointer(HandleId id)
{
    if (m_capture || !m_host || !handle(id))
        return;
    QWidget *form = m_host->hostWidget();
    m_capture = id;
    m_gestureCancelled = false;
    watchApplication();
    if (form->isVisible())
        form->grabMouse();
}

void ControlSizer::releasePointer()
{
    QWidget *form = m_host ? m_host->hostWidget() : nullptr;
    if (m_capture && form && QWidget::mouseGrabber() == form)
        form->releaseMouse();
    m_capture.reset();
    watchApplication();
}

void ControlSizer::watchApplication()
{
    const bool wanted = m_capture || m_gestureCancelled;
    QCoreApplication *app = QCoreApplication::instance();
    if (wanted == m_watchingApplication || !app)
        return;
    m_watchingApplication = wanted;
    if (wanted)
        app->installEventFilter(this);
    else
        app->removeEventFilter(this);
}

// The drag ends without writing anything: the band goes, the handles come
// back around the control where it is, and what is left of the gesture is
// ignored until its buttons are up.
void ControlSizer::cancelDrag()
{
    const bool wasDragging = Dragging;
    if (Dragging) {
        DrawDragRect(true);
        Dragging = false;
        DragRect = m_dragRectBefore; // as if this drag had never begun
    }
    m_gestureCancelled = true;
    releasePointer(); // before a popup takes its own grab, which releasing ours would end too
    if (wasDragging && m_sizedControl)
        AttachControl(*m_sizedControl);
    if (wasDragging)
        emit dragEnded();
}

// A release of the cancelled gesture must not reach a handle, where it would
// write the rectangle. Its buttons may also come up while a popup or a modal
// window has the pointer; the first event that shows none of them held ends
// it, and a fresh press starts a gesture of its own.
bool ControlSizer::ignoreCancelledGesture(QObject *watched, const QMouseEvent &mouse)
{
    const auto *w = qobject_cast<const QWidget *>(watched);
    if (!w)
        return false; // the window's own copy; the widget it goes to decides
    const bool othersUp = (mouse.buttons() & ~mouse.button()) == Qt::NoButton;
    if (othersUp) {
        m_gestureCancelled = false;
        watchApplication();
    }
    const QWidget *form = m_host->hostWidget();
    const bool onTheForm = w == form || form->isAncestorOf(w);
    return onTheForm && (mouse.type() == QEvent::MouseButtonRelease || !othersUp);
}

bool ControlSizer::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_host || !m_host->hostWidget())
        return QObject::eventFilter(watched, event);
    if (m_capture && takesPointerAway(m_host->hostWidget(), watched, event))
        cancelDrag();
    const QEvent::Type type = event->type();
    if (Dragging && type == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        cancelDrag();
        return true;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (m_gestureCancelled)
        return ignoreCancelledGesture(watched, *mouse);
    if (!m_capture || watched != m_host->hostWidget())
        return QObject::eventFilter(watched, event);
    const HandleId id = *m_capture;
    const QPointF pos = mouse->position() - QPointF(handle(id)->pos());
    switch (type) {
    case QEvent::MouseButtonPress: handlePressed(id, pos); break;
    case QEvent::MouseMove: handleMoved(id, pos); break;
    case QEvent::MouseButtonRelease: handleReleased(mouse->buttons()); break;
    default: break; // the press before it has started the drag already
    }
    return true;
}

void ControlSizer::BeginDrag(qint32 X, qint32 Y)
{
    // Another button pressed during a drag starts it afresh: the band on the
    // surface is taken away first, or it would outlive the drag.
    if (Dragging) {
        DrawDragRect(true);
        Dragging = false;
    } else {
        m_dragRectBefore = DragRect;
    }
    HideHandles();
    // Not dragging yet: this reads the control and draws the band around it.
    DrawDragRect(false);
    Dragging = true;
    DragStartX = X;
    DragStartY = Y;
    DragRect = ControlRect;
    emit dragMoved(DragRect);
}

void ControlSizer::dragMove(HandleId id, double X, double Y)
{
    if (!Dragging || !m_host)
        return;
    const DesignControl *c = framedControl();
    if (m_sizedControl && !c) {
        cancelDrag(); // the control went without a change to say so
        return;
    }
    DrawDragRect(true);
    const float width = c ? c->Width : 0;
    const float height = c ? c->Height : 0;
    DragRect = dragStep(id, ControlRect, DragRect, DragPointer{DragStartX, DragStartY, X, Y}, m_host->twipScale(),
                        GridSize, width, height);
    DrawDragRect(false);
    emit dragMoved(DragRect);
}

// Runs on every release, whether a press started a drag or not: without one
// there is nothing to erase and the last rectangle is written again.
void ControlSizer::EndDrag()
{
    DrawDragRect(true);
    const bool wasDragging = Dragging;
    Dragging = false;
    ApplyDragRect();
    if (m_sizedControl)
        AttachControl(*m_sizedControl);
    if (wasDragging)
        emit dragEnded();
}

void ControlSizer::DrawDragRect(bool EraseOnly)
{
    if (!m_host)
        return;
    if (DragRectShown)
        drawRubberBand(); // the figure the last call drew, so this takes it away
    if (EraseOnly) {
        DragRectShown = false;
        return;
    }
    if (const DesignControl *c = framedControl())
        ControlRect = controlRectOf(c->Left, c->Top, c->Width, c->Height);
    drawRubberBand();
    DragRectShown = true;
}

void ControlSizer::drawRubberBand() { m_host->invertOutline(Dragging ? DragRect : ControlRect); }

void ControlSizer::ApplyDragRect()
{
    DragRect = orderedForApply(DragRect);
    if (!framedControl())
        return;
    // The host writes Left, Top, Width and Height, each on its own.
    m_host->commitDrag(*m_sizedControl, appliedGeometry(DragRect), m_dragHandle == HandleId::M);
}

} // namespace vantrel
