#include "surface/PositionReadout.h"

#include "surface/SelectionOverlay.h"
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
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(flashMilliseconds);
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
}

PositionReadout::Numbers PositionReadout::numbersFor(const ControlGeometry &g, QStringView separator)
{
    const auto units = [separator](float twips) { return hostUnitsText(twips, HostDivisor::Standard, separator); };
    return {units(g.Left), units(g.Top), units(g.Width), units(g.Height)};
}

QString PositionReadout::textOf(const Numbers &n)
{
    return QStringLiteral("Left %1  Top %2  Width %3  Height %4 (not exported)").arg(n[0], n[1], n[2], n[3]);
}

QString PositionReadout::textFor(const ControlGeometry &g, QStringView separator)
{
    return textOf(numbersFor(g, separator));
}

PositionReadout::LaidOut PositionReadout::layOut(const QString &piece) const
{
    LaidOut laidOut;
    laidOut.text.setTextFormat(Qt::PlainText);
    laidOut.text.setPerformanceHint(QStaticText::AggressiveCaching);
    laidOut.text.setText(piece);
    laidOut.text.prepare(QTransform(), font());
    // The laid-out size leaves out blanks at the end; a number has none.
    laidOut.advance = piece.endsWith(QLatin1Char(' ')) ? QFontMetricsF(font()).horizontalAdvance(piece)
                                                       : laidOut.text.size().width();
    return laidOut;
}

void PositionReadout::layOutWords()
{
    // The text of textOf() between and around its numbers.
    const QString words[] = {QStringLiteral("Left "), QStringLiteral("  Top "), QStringLiteral("  Width "),
                             QStringLiteral("  Height "), QStringLiteral(" (not exported)")};
    for (size_t i = 0; i < m_words.size(); ++i)
        m_words[i] = layOut(words[i]);
    m_laidOutNumbers.clear();
    m_wordsLaidOut = true;
}

const PositionReadout::LaidOut &PositionReadout::number(const QString &text)
{
    auto found = m_laidOutNumbers.constFind(text);
    if (found != m_laidOutNumbers.cend())
        return *found;
    // A long drag brings many values; the ones near the pointer come back.
    if (m_laidOutNumbers.size() >= 512)
        m_laidOutNumbers.clear();
    return *m_laidOutNumbers.insert(text, layOut(text));
}

void PositionReadout::showFor(const ControlGeometry &geometry, const QRect &controlPixels)
{
    m_hideTimer.stop();
    // On the first showing, not at the start: a start that never drags
    // lays nothing out.
    if (!m_wordsLaidOut)
        layOutWords();
    Numbers numbers = numbersFor(geometry, QLocale::system().decimalPoint());
    if (numbers != m_numbers || m_text.isEmpty()) {
        m_numbers = std::move(numbers);
        m_text = textOf(m_numbers);
        // Assistive technology hears each new position as it comes.
        setAccessibleName(m_text);
        update();
    }
    // The same width QFontMetrics::horizontalAdvance gives the whole text.
    qreal width = 0;
    for (size_t i = 0; i < m_words.size(); ++i)
        width += m_words[i].advance + (i < m_numbers.size() ? number(m_numbers[i]).advance : 0);
    m_textWidth = width;
    // One move and resize together, so that only its old and new places are
    // repainted beneath it.
    setGeometry(placeNear(controlPixels,
                          QSize(qRound(m_textWidth) + 2 * padding, fontMetrics().height() + 2 * padding)));
    show();
    raise();
}

void PositionReadout::flash(const ControlGeometry &geometry, const QRect &controlPixels)
{
    showFor(geometry, controlPixels);
    m_hideTimer.start();
}

void PositionReadout::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && m_wordsLaidOut)
        layOutWords();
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
    // Through the raster engine's fills rather than its stroker.
    fillOnePixelFrame(p, r, ink);
    p.setPen(ink);
    // Centred in the line as QPainter::drawText centres one line of text,
    // each piece where the one before it took the pen.
    const qreal lineTop = (fontMetrics().height() - m_words[0].text.size().height()) / 2;
    QPointF pen(padding, padding + lineTop);
    for (size_t i = 0; i < m_words.size(); ++i) {
        p.drawStaticText(pen, m_words[i].text);
        pen.rx() += m_words[i].advance;
        if (i < m_numbers.size()) {
            const LaidOut &n = number(m_numbers[i]);
            p.drawStaticText(pen, n.text);
            pen.rx() += n.advance;
        }
    }
}

} // namespace vantrel
