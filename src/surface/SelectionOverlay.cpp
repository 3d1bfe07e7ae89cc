#include "surface/SelectionOverlay.h"

#include <QPainter>
#include <QPalette>
#include <QImage>
#include <algorithm>
#include <array>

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

// Sets bits from to to (from <= to, both within the row). Unsigned, so that
// the word and the bit come from a shift and a mask: done four times for
// every selected control on screen.
inline void setSpan(quint64 *row, unsigned from, unsigned to)
{
    const unsigned firstWord = from >> 6;
    const unsigned lastWord = to >> 6;
    const quint64 fromFirst = ~quint64(0) << (from & 63u);
    const quint64 upToLast = ~quint64(0) >> (63u - (to & 63u));
    if (firstWord == lastWord) {
        row[firstWord] |= fromFirst & upToLast;
        return;
    }
    row[firstWord] |= fromFirst;
    for (unsigned word = firstWord + 1; word < lastWord; ++word)
        row[word] = ~quint64(0);
    row[lastWord] |= upToLast;
}

// The pixels of the frames within area, as drawRect with a one-pixel pen
// would set them, and then painted in one colour.
// A 64 x 64 block of bits turned over its diagonal: bit x of row y goes to
// bit y of row x.
void transposeBlock(std::array<quint64, 64> &block)
{
    quint64 mask = 0x00000000FFFFFFFFull;
    for (int width = 32; width > 0; width >>= 1, mask ^= mask << width) {
        for (int row = 0; row < 64; row = (row + width + 1) & ~width) {
            const quint64 swapped = ((block[size_t(row)] >> width) ^ block[size_t(row + width)]) & mask;
            block[size_t(row)] ^= swapped << width;
            block[size_t(row + width)] ^= swapped;
        }
    }
}

void paintFramesMasked(QPainter &painter, const std::vector<QRect> &controls, const QRect &area, const QColor &colour)
{
    // The horizontal edges go into rows of bits, the vertical ones into
    // columns of bits, each edge a run of set bits; the columns are then
    // turned into rows 64 x 64 bits at a time.
    const int words = (area.width() + 63) / 64;
    const int columnWords = (area.height() + 63) / 64;
    std::vector<quint64> bits(size_t(words) * size_t(columnWords) * 64, 0);
    std::vector<quint64> columns(size_t(columnWords) * size_t(words) * 64, 0);
    const auto rowAt = [&](int y) { return bits.data() + size_t(y - area.top()) * size_t(words); };
    const auto columnAt = [&](int x) { return columns.data() + size_t(x - area.left()) * size_t(columnWords); };
    // The frame and its part within the area written out rather than with
    // QRect's operators, as this is done for every frame.
    const int areaLeft = area.left(), areaTop = area.top(), areaRight = area.right(), areaBottom = area.bottom();
    for (const QRect &control : controls) {
        const QRect frame = selectionFrameRect(control);
        const int left = std::max(frame.left(), areaLeft), right = std::min(frame.right(), areaRight);
        const int top = std::max(frame.top(), areaTop), bottom = std::min(frame.bottom(), areaBottom);
        if (left > right || top > bottom)
            continue;
        const auto from = unsigned(left - areaLeft), to = unsigned(right - areaLeft);
        if (frame.top() >= areaTop)
            setSpan(rowAt(frame.top()), from, to);
        if (frame.bottom() <= areaBottom)
            setSpan(rowAt(frame.bottom()), from, to);
        const auto down = unsigned(top - areaTop), up = unsigned(bottom - areaTop);
        if (frame.left() >= areaLeft)
            setSpan(columnAt(frame.left()), down, up);
        if (frame.right() <= areaRight)
            setSpan(columnAt(frame.right()), down, up);
    }
    std::array<quint64, 64> block;
    for (int w = 0; w < words; ++w) {
        for (int c = 0; c < columnWords; ++c) {
            bool any = false;
            for (int i = 0; i < 64; ++i) {
                const int x = 64 * w + i;
                block[size_t(i)] = x < area.width() ? columns[size_t(x) * size_t(columnWords) + size_t(c)] : 0;
                any = any || block[size_t(i)] != 0;
            }
            if (!any)
                continue;
            transposeBlock(block);
            for (int i = 0; i < 64; ++i)
                bits[size_t(64 * c + i) * size_t(words) + size_t(w)] |= block[size_t(i)];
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

void fillOnePixelFrame(QPainter &painter, const QRect &r, const QColor &colour)
{
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
    if (r.height() > 1)
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    if (r.height() > 2) {
        painter.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), colour);
        if (r.width() > 1)
            painter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), colour);
    }
}


void paintSelectionFrames(QPainter &painter, const std::vector<QRect> &controls, const QRegion &clip,
                          const QPalette &palette)
{
    if (controls.empty())
        return;
    const QRect area = clip.boundingRect();
    painter.save();
    painter.setClipRegion(clip);
    const QColor colour = palette.color(QPalette::Highlight);
    // Where a pixel of the painter is one of the widget's, each edge is
    // filled as a row or column of pixels: a frame cut by the edge of the
    // area repainted keeps every pixel it has when painted whole (a
    // rectangle's outline, cut, may lose a corner).
    const bool pixelForPixel = painter.device()->devicePixelRatio() == 1 && painter.worldTransform().isIdentity();
    // Many are laid as one picture, where the colour hides what is beneath
    // as each frame drawn over it would.
    if (pixelForPixel && controls.size() >= fewestFramesMasked && colour.alpha() == 255 && !area.isEmpty()) {
        paintFramesMasked(painter, controls, area, colour);
        painter.restore();
        return;
    }
    if (pixelForPixel) {
        for (const QRect &control : controls) {
            const QRect frame = selectionFrameRect(control);
            if (frame.intersects(area))
                fillOnePixelFrame(painter, frame, colour);
        }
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
