#include "surface/PositionReadout.h"

#include "xmlfile/HostUnits.h"

#include <QEvent>
#include <QLocale>
#include <QPainter>
#include <QtMath>

namespace vantrel {

namespace {
constexpr int padding = 3;
constexpr int gap = 14; // below the control, clear of its bottom handles
constexpr int flashMilliseconds = 1500;
} // namespace

PositionReadout::PositionReadout(QWidget *surface) : QWidget(surface)
{
    setObjectName(QStringLiteral("positionReadout"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // It paints every pixel of its own: the surface beneath it, where it
    // moves to on each move of a drag, need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    m_laidOut.setTextFormat(Qt::PlainText);
    m_laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(flashMilliseconds);
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
}

QString PositionReadout::textFor(const ControlGeometry &g, QStringView separator)
{
    const auto units = [separator](float twips) { return hostUnitsText(twips, HostDivisor::Standard, separator); };
    return QStringLiteral("Left %1  Top %2  Width %3  Height %4 (not exported)")
        .arg(units(g.Left), units(g.Top), units(g.Width), units(g.Height));
}

void PositionReadout::showFor(const ControlGeometry &geometry, const QRect &controlPixels)
{
    m_hideTimer.stop();
    QString text = textFor(geometry, QLocale::system().decimalPoint());
    if (text != m_text) {
        m_text = std::move(text);
        // Assistive technology hears each new position as it comes.
        setAccessibleName(m_text);
        layOut();
        update();
    }
    // One move and resize together, so that only its old and new places are
    // repainted beneath it.
    setGeometry(placeNear(controlPixels, QSize(m_textWidth + 2 * padding, fontMetrics().height() + 2 * padding)));
    show();
    raise();
}

void PositionReadout::flash(const ControlGeometry &geometry, const QRect &controlPixels)
{
    showFor(geometry, controlPixels);
    m_hideTimer.start();
}

void PositionReadout::layOut()
{
    m_laidOut.setText(m_text);
    m_laidOut.prepare(QTransform(), font());
    // Whole pixels, as QFontMetrics::horizontalAdvance rounds the same width.
    m_textWidth = qRound(m_laidOut.size().width());
}

void PositionReadout::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && !m_text.isEmpty())
        layOut();
    QWidget::changeEvent(event);
}

QRect PositionReadout::placeNear(const QRect &control, const QSize &size) const
{
    // Below the control where there is room, else above it; kept inside the
    // surface so that it can always be read.
    const QRect area = parentWidget()->rect();
    int y = control.bottom() + gap;
    if (y + size.height() > area.bottom())
        y = control.top() - gap - size.height();
    const int x = std::clamp(control.left(), 0, std::max(0, area.width() - size.width()));
    return QRect(QPoint(x, std::clamp(y, 0, std::max(0, area.height() - size.height()))), size);
}

void PositionReadout::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    const QColor ink = palette().color(QPalette::ToolTipText);
    p.fillRect(r, palette().color(QPalette::ToolTipBase));
    // A one-pixel frame: the pixels of drawRect() with a cosmetic pen, each
    // drawn once, through the raster engine's fills rather than its stroker.
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), ink);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), ink);
    p.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), ink);
    p.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), ink);
    p.setPen(ink);
    // Centred in the line as QPainter::drawText centres one line of text.
    const qreal lineTop = (fontMetrics().height() - m_laidOut.size().height()) / 2;
    p.drawStaticText(QPointF(padding, padding + lineTop), m_laidOut);
}

} // namespace vantrel
