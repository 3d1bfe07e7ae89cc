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
    emit pressed(m_id, event->button(), event->position());
}

void SizerHandle::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(m_id, event->buttons(), event->position());
}

void SizerHandle::mouseReleaseEvent(QMouseEvent *event)
{
    emit released(m_id, event->button(), event->buttons(), event->position());
}

void SizerHandle::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second press of a double-click has already come as a press; a
    // double-click is no extra press of its own.
}

} // namespace vantrel
