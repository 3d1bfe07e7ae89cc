#include "surface/SelectionOverlay.h"

#include <QPainter>
#include <QPalette>
#include <QImage>
#include <algorithm>

namespace vantrel {

namespace {

QRegion outline(const QRect &r)
{
    return QRegion(r).subtracted(QRegion(r.adjusted(1, 1, -1, -1)));
}

// From this many frames on, they are drawn into a bit per pixel first and
// painted as one picture: a selection of every control of a large design
// costs what the area holds, not a drawing call per frame.
constexpr size_t fewestFramesMasked = 512;

void setSpan(quint64 *row, int from, int to)
{
    for (int word = from / 64; word <= to / 64; ++word) {
        const int first = std::max(from, word * 64) - word * 64;
        const int last = std::min(to, word * 64 + 63) - word * 64;
        const quint64 upTo = last >= 63 ? ~quint64(0) : (quint64(1) << (last + 1)) - 1;
        row[word] |= upTo & ~((quint64(1) << first) - 1);
    }
}

// The pixels of the frames within area, as drawRect with a one-pixel pen
// would set them, and then painted in one colour.
void paintFramesMasked(QPainter &painter, const std::vector<QRect> &controls, const QRect &area, const QColor &colour)
{
    const int words = (area.width() + 63) / 64;
    std::vector<quint64> bits(size_t(words) * size_t(area.height()), 0);
    const auto rowAt = [&](int y) { return bits.data() + size_t(y - area.top()) * size_t(words); };
    for (const QRect &control : controls) {
        const QRect frame = selectionFrameRect(control);
        const QRect within = frame & area;
        if (within.isEmpty())
            continue;
        const int from = within.left() - area.left();
        const int to = within.right() - area.left();
        if (frame.top() >= area.top())
            setSpan(rowAt(frame.top()), from, to);
        if (frame.bottom() <= area.bottom())
            setSpan(rowAt(frame.bottom()), from, to);
        for (const int x : {frame.left(), frame.right()}) {
            if (x < area.left() || x > area.right())
                continue;
            const int column = x - area.left();
            const quint64 bit = quint64(1) << (column % 64);
            for (int y = within.top(); y <= within.bottom(); ++y)
                rowAt(y)[column / 64] |= bit;
        }
    }
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    const QRgb ink = colour.rgba();
    for (int y = 0; y < area.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        const quint64 *row = bits.data() + size_t(y) * size_t(words);
        for (int w = 0; w < words; ++w) {
            QRgb *out = line + 64 * w;
            const int count = std::min(64, area.width() - 64 * w);
            const quint64 word = row[w];
            if (word == 0 || word == ~quint64(0)) {
                std::fill(out, out + count, word ? ink : 0);
                continue;
            }
            for (int x = 0; x < count; ++x)
                out[x] = (word >> x) & 1u ? ink : 0;
        }
    }
    painter.drawImage(area.topLeft(), picture);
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
    const QColor colour = palette.color(QPalette::Highlight);
    // The picture is laid pixel for pixel: only where a pixel of the
    // painter is one of the widget's, and the colour hides what is beneath
    // as each frame drawn over it would.
    if (controls.size() >= fewestFramesMasked && painter.device()->devicePixelRatio() == 1 &&
        painter.worldTransform().isIdentity() && colour.alpha() == 255 && !area.isEmpty()) {
        paintFramesMasked(painter, controls, area, colour);
        painter.restore();
        return;
    }
    painter.setPen(QPen(colour, 1));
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
