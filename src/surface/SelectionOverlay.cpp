#include "surface/SelectionOverlay.h"

#include <QPainter>
#include <QPalette>

namespace vantrel {

namespace {

QRegion outline(const QRect &r)
{
    return QRegion(r).subtracted(QRegion(r.adjusted(1, 1, -1, -1)));
}

} // namespace

QRect selectionFrameRect(const QRect &control) { return control.adjusted(-1, -1, 1, 1); }


void paintSelectionFrames(QPainter &painter, const std::vector<QRect> &controls, const QRegion &clip,
                          const QPalette &palette)
{
    if (controls.empty())
        return;
    const QRect area = clip.boundingRect();
    painter.save();
    painter.setClipRegion(clip);
    painter.setPen(QPen(palette.color(QPalette::Highlight), 1));
    painter.setBrush(Qt::NoBrush);
    for (const QRect &control : controls) {
        const QRect frame = selectionFrameRect(control);
        if (frame.intersects(area))
            painter.drawRect(frame.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

QRegion selectionBandRegion(const QRect &band) { return outline(band.normalized()); }

void paintSelectionBand(QPainter &painter, const QRect &band, const QRegion &clip)
{
    if (band.isNull())
        return;
    painter.save();
    painter.setClipRegion(clip);
    // Black dots on a white line show on the grid, on controls and on the
    // highlight alike.
    const QRect r = band.normalized().adjusted(0, 0, -1, -1);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(r);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(r);
    painter.restore();
}

} // namespace vantrel
