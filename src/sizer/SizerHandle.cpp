#include "sizer/SizerHandle.h"

#include <QMouseEvent>
#include <QPainter>

namespace vantrel {

namespace {
Qt::CursorShape cursorFor(HandleId id)
{
    switch (id) {
    case HandleId::TL:
    case HandleId::BR: return Qt::SizeFDiagCursor;
    case HandleId::TR:
    case HandleId::BL: return Qt::SizeBDiagCursor;
    case HandleId::T:
    case HandleId::B: return Qt::SizeVerCursor;
    case HandleId::L:
    case HandleId::R: return Qt::SizeHorCursor;
    case HandleId::M: return Qt::SizeAllCursor;
    }
    return Qt::ArrowCursor;
}
} // namespace

SizerHandle::SizerHandle(HandleId id, QWidget *host) : QWidget(host), m_id(id)
{
    setObjectName(QString::fromLatin1(handleName(id)));
    setFocusPolicy(Qt::NoFocus);
    setCursor(cursorFor(id));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true); // moves without a button still reach the sizer
    hide();
}

void SizerHandle::setFormPosition(QPointF position, QPoint pixels)
{
    m_formPosition = position;
    move(pixels);
}

void SizerHandle::paintEvent(QPaintEvent *)
{
    // The one-pixel frame along every edge pixel, corners included. Filled
    // rather than stroked: a stroked outline may leave out its closing corner
    // when the handle is clipped, as it is partly off the form's edge.
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::HighlightedText));
    p.fillRect(rect().adjusted(1, 1, -1, -1), palette().color(QPalette::Highlight));
}

void SizerHandle::mousePressEvent(QMouseEvent *event)
{
    m_pressedSinceShown = true;
    emit pressed(m_id, event->button(), event->position(), event->modifiers());
}

void SizerHandle::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(m_id, event->buttons(), event->position());
}

void SizerHandle::mouseReleaseEvent(QMouseEvent *event)
{
    emit released(m_id, event->button(), event->buttons(), event->position());
}

void SizerHandle::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt pairs clicks per window, not per widget: when the first click went to
    // the control and showed this handle under the pointer, the second arrives
    // here as a double-click only. It is this handle's first press then, and
    // must start a drag, or the release would write a stale rectangle onto the
    // control. After a press of its own, the double-click adds nothing to the
    // drag. Either way it is a double-click for whoever listens.
    if (!m_pressedSinceShown) {
        m_pressedSinceShown = true;
        emit pressed(m_id, event->button(), event->position(), event->modifiers());
    }
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(m_id, event->modifiers());
}

void SizerHandle::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_pressedSinceShown = false;
}

} // namespace vantrel
