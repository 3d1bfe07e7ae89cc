#include "surface/SelectionOverlay.h"

#include <QPainter>
#include <QPalette>
#include <QImage>
#include <algorithm>
#include <array>
#include <bit>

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

// Sets bits from to to (from <= to, both within a row). Unsigned, so that
// the word and the bit come from a shift and a mask.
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

// An edge of fewer than 65 pixels, as nearly every one is, as the bits of
// the word it starts in and of the next one: two writes wherever it falls,
// with no test of whether it crosses into the next word, which goes wrong
// a good part of the time. Rows have a spare word after their last for it.
struct ShortSpan {
    unsigned word;
    quint64 low, high;
};

inline ShortSpan shortSpan(unsigned from, unsigned to)
{
    const unsigned shift = from & 63u;
    const quint64 run = ~quint64(0) >> (63u - (to - from));
    // Shifted right by 64 - shift in two steps, as a shift by 64 is no
    // shift at all on the processor.
    return {from >> 6, run << shift, (run >> 1) >> (63u - shift)};
}

inline void setShort(quint64 *row, const ShortSpan &span)
{
    row[span.word] |= span.low;
    row[span.word + 1] |= span.high;
}

// A frame's two horizontal edges share their span, as do its two vertical
// ones.
inline void setEdges(quint64 *one, quint64 *other, unsigned from, unsigned to)
{
    if (to - from < 64) {
        const ShortSpan span = shortSpan(from, to);
        setShort(one, span);
        setShort(other, span);
    } else {
        setSpan(one, from, to);
        setSpan(other, from, to);
    }
}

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

// The runs of set bits of one row, from its left: first and last bit of each.
template <typename Visit>
void forEachRun(const quint64 *row, int words, Visit &&visit)
{
    int openedAt = -1; // where a run that reaches the word's end began
    for (int w = 0; w < words; ++w) {
        quint64 word = row[w];
        const int base = 64 * w;
        if (openedAt >= 0) {
            if (word == ~quint64(0))
                continue;
            const int end = std::countr_one(word);
            visit(openedAt, base + end - 1);
            openedAt = -1;
            word &= ~quint64(0) << end; // end < 64: the word is not full
        }
        while (word != 0) {
            const int from = std::countr_zero(word);
            const quint64 filledBelow = word | ((quint64(1) << from) - 1);
            if (filledBelow == ~quint64(0)) {
                openedAt = base + from;
                break;
            }
            const int end = std::countr_one(filledBelow);
            visit(base + from, base + end - 1);
            word &= ~quint64(0) << end;
        }
    }
    if (openedAt >= 0)
        visit(openedAt, 64 * words - 1);
}

// The set bits as rectangles: each row's runs, a run that stands the same in
// the rows below it taken with them (a vertical edge is one rectangle, not
// one per row).
class RunsToRects {
public:
    explicit RunsToRects(std::vector<QRect> &rects) : m_rects(rects) {}

    void row(int y, const quint64 *bits, int words)
    {
        m_now.clear();
        size_t above = 0;
        forEachRun(bits, words, [&](int from, int to) {
            while (above < m_open.size() && m_open[above].from < from)
                close(m_open[above++], y);
            if (above < m_open.size() && m_open[above].from == from) {
                const Run &run = m_open[above++];
                if (run.to == to) {
                    m_now.push_back(run);
                    return;
                }
                close(run, y);
            }
            m_now.push_back({from, to, y});
        });
        while (above < m_open.size())
            close(m_open[above++], y);
        std::swap(m_open, m_now);
    }

    void finish(int belowLast)
    {
        for (const Run &run : m_open)
            close(run, belowLast);
        m_open.clear();
    }

private:
    struct Run {
        int from, to, top;
    };
    void close(const Run &run, int below)
    {
        m_rects.emplace_back(run.from, run.top, run.to - run.from + 1, below - run.top);
    }

    std::vector<QRect> &m_rects;
    std::vector<Run> m_open, m_now;
};

// The bits as a picture of the area, the colour where a bit is set and
// nothing elsewhere, painted at once.
void paintBitsAsPicture(QPainter &painter, const quint64 *rows, int stride, const QRect &area, const QColor &colour)
{
    const int words = (area.width() + 63) / 64;
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    const QRgb ink = colour.rgba();
    for (int y = 0; y < area.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        const quint64 *row = rows + size_t(y) * size_t(stride);
        for (int w = 0; w < words; ++w) {
            QRgb *out = line + 64 * w;
            const int count = std::min(64, area.width() - 64 * w);
            const quint64 word = row[w];
            if (word == 0 || word == ~quint64(0)) {
                std::fill(out, out + count, word ? ink : 0);
                continue;
            }
            for (int x = 0; x < count; ++x)
                out[x] = ink & (QRgb(0) - QRgb((word >> x) & 1u));
        }
    }
    painter.drawImage(area.topLeft(), picture);
}

// The pixels of the frames within area, as drawRect with a one-pixel pen
// would set them, painted in one colour.
void paintFramesMasked(QPainter &painter, const std::vector<QRect> &controls, const QRect &area, const QColor &colour)
{
    // The horizontal edges go into rows of bits, the vertical ones into
    // columns of bits, each edge a run of set bits; the columns are then
    // turned into rows 64 x 64 bits at a time. Each row and column has a
    // spare word at its end (see ShortSpan).
    const int words = (area.width() + 63) / 64;
    const int columnWords = (area.height() + 63) / 64;
    const int stride = words + 1, columnStride = columnWords + 1;
    std::vector<quint64> bits(size_t(stride) * size_t(columnWords) * 64, 0);
    std::vector<quint64> columns(size_t(columnStride) * size_t(words) * 64, 0);
    // Where the edges of a frame cut by the area that lie outside it go,
    // never read: which edges are cut off then needs no test of its own.
    std::vector<quint64> outside(size_t(std::max(stride, columnStride)), 0);
    quint64 *const rows = bits.data();
    quint64 *const cols = columns.data();
    // The frame and its part within the area written out rather than with
    // QRect's operators, as this is done for every frame.
    const int areaLeft = area.left(), areaTop = area.top(), areaRight = area.right(), areaBottom = area.bottom();
    for (const QRect &control : controls) {
        const QRect frame = selectionFrameRect(control);
        // Most frames lie wholly within the area, their edges shorter than a
        // word: they take none of the cutting below. (A rectangle turned
        // inside out is no short one, compared unsigned.)
        if (frame.left() >= areaLeft && frame.top() >= areaTop && frame.right() <= areaRight &&
            frame.bottom() <= areaBottom && unsigned(frame.right() - frame.left()) < 64u &&
            unsigned(frame.bottom() - frame.top()) < 64u) {
            const auto left = unsigned(frame.left() - areaLeft), right = unsigned(frame.right() - areaLeft);
            const auto top = unsigned(frame.top() - areaTop), bottom = unsigned(frame.bottom() - areaTop);
            const ShortSpan across = shortSpan(left, right), down = shortSpan(top, bottom);
            setShort(rows + size_t(top) * size_t(stride), across);
            setShort(rows + size_t(bottom) * size_t(stride), across);
            setShort(cols + size_t(left) * size_t(columnStride), down);
            setShort(cols + size_t(right) * size_t(columnStride), down);
            continue;
        }
        const int left = std::max(frame.left(), areaLeft), right = std::min(frame.right(), areaRight);
        const int top = std::max(frame.top(), areaTop), bottom = std::min(frame.bottom(), areaBottom);
        if (left > right || top > bottom)
            continue;
        setEdges(frame.top() == top ? rows + size_t(top - areaTop) * size_t(stride) : outside.data(),
                 frame.bottom() == bottom ? rows + size_t(bottom - areaTop) * size_t(stride) : outside.data(),
                 unsigned(left - areaLeft), unsigned(right - areaLeft));
        setEdges(frame.left() == left ? cols + size_t(left - areaLeft) * size_t(columnStride) : outside.data(),
                 frame.right() == right ? cols + size_t(right - areaLeft) * size_t(columnStride) : outside.data(),
                 unsigned(top - areaTop), unsigned(bottom - areaTop));
    }
    std::array<quint64, 64> block;
    for (int w = 0; w < words; ++w) {
        for (int c = 0; c < columnWords; ++c) {
            bool any = false;
            for (int i = 0; i < 64; ++i) {
                const int x = 64 * w + i;
                block[size_t(i)] = x < area.width() ? cols[size_t(x) * size_t(columnStride) + size_t(c)] : 0;
                any = any || block[size_t(i)] != 0;
            }
            if (!any)
                continue;
            transposeBlock(block);
            for (int i = 0; i < 64; ++i)
                rows[size_t(64 * c + i) * size_t(stride) + size_t(w)] |= block[size_t(i)];
        }
    }
    // Where the frames make few runs of pixels (many frames over one
    // another, as when a whole design is selected), they are filled as
    // rectangles of one colour; a rectangle costs a painter far more than a
    // pixel, so past one for this many pixels (runs are counted first, from
    // where bits change) the bits are painted as a picture of the area.
    constexpr qint64 pixelsPerRect = 128;
    const qint64 mostRects = qint64(area.width()) * area.height() / pixelsPerRect;
    // Counted in one row of eight: enough to choose by, at an eighth of
    // the cost of counting them all.
    constexpr int rowsApart = 8;
    qint64 edges = 0; // twice the runs of the rows counted
    for (int y = 0; y < area.height(); y += rowsApart) {
        const quint64 *row = rows + size_t(y) * size_t(stride);
        quint64 carry = 0; // the bit before the word's first
        for (int w = 0; w < words; ++w) {
            edges += std::popcount(row[w] ^ ((row[w] << 1) | carry));
            carry = row[w] >> 63;
        }
        edges += qint64(carry);
    }
    if (edges / 2 * rowsApart > mostRects) {
        paintBitsAsPicture(painter, rows, stride, area, colour);
        return;
    }
    std::vector<QRect> rects;
    RunsToRects runs(rects);
    for (int y = 0; y < area.height(); ++y)
        runs.row(y, rows + size_t(y) * size_t(stride), words);
    runs.finish(area.height());
    for (QRect &r : rects)
        r.translate(area.topLeft());
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawRects(rects.data(), int(rects.size()));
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
