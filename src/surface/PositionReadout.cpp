#include "surface/PositionReadout.h"

#include "xmlfile/HostUnits.h"

#include <QLocale>
#include <QPainter>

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
    hide();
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
    m_text = textFor(geometry, QLocale::system().decimalPoint());
    // Assistive technology hears each new position as it comes.
    setAccessibleName(m_text);
    const QFontMetrics metrics(font());
    // One move and resize together, so that only its old and new places are
    // repainted beneath it.
    setGeometry(placeNear(controlPixels, QSize(metrics.horizontalAdvance(m_text) + 2 * padding,
                                               metrics.height() + 2 * padding)));
    update();
    show();
    raise();
}

void PositionReadout::flash(const ControlGeometry &geometry, const QRect &controlPixels)
{
    showFor(geometry, controlPixels);
    m_hideTimer.start();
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
    p.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    p.setPen(palette().color(QPalette::ToolTipText));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawText(rect().adjusted(padding, padding, -padding, -padding), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

} // namespace vantrel
