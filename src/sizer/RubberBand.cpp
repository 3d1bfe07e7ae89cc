#include "sizer/RubberBand.h"

#include <QPainter>
#include <algorithm>

namespace vantrel {

namespace {
constexpr int penWidth = 2;
}

QRect rubberBandPixels(const SizerRect &formRect, const TwipScale &scale)
{
    const qint32 x0 = scale.twipsToPixelsX(std::min(formRect.Left, formRect.Right));
    const qint32 x1 = scale.twipsToPixelsX(std::max(formRect.Left, formRect.Right));
    const qint32 y0 = scale.twipsToPixelsY(std::min(formRect.Top, formRect.Bottom));
    const qint32 y1 = scale.twipsToPixelsY(std::max(formRect.Top, formRect.Bottom));
    // The edge at pixel boundary x covers the columns x - 1 and x.
    return QRect(x0 - 1, y0 - 1, x1 - x0 + penWidth, y1 - y0 + penWidth);
}

QRegion outlineRegion(const QRect &outer)
{
    return QRegion(outer).subtracted(QRegion(outer.adjusted(penWidth, penWidth, -penWidth, -penWidth)));
}

QRegion InvertedOutlines::invert(const QRect &outer)
{
    auto it = std::find(m_outlines.begin(), m_outlines.end(), outer);
    if (it != m_outlines.end())
        m_outlines.erase(it);
    else
        m_outlines.push_back(outer);
    return outlineRegion(outer);
}

void InvertedOutlines::paint(QPainter &painter, const QRegion &clip) const
{
    if (m_outlines.empty())
        return;
    painter.save();
    // NOT of the destination: the source colour plays no part, and on the
    // raster engine the result is exact, so inverting twice gives the picture back.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    for (const QRect &outer : m_outlines) {
        const QRegion band = outlineRegion(outer).intersected(clip);
        if (band.isEmpty())
            continue;
        painter.setClipRegion(band);
        painter.fillRect(outer, Qt::black);
    }
    painter.restore();
}

} // namespace vantrel
