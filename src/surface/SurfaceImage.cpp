#include "surface/SurfaceImage.h"

#include "surface/ControlPainter.h"
#include "surface/SpatialIndex.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vantrel {

namespace {
constexpr int roomStep = 128; // pixels
// Controls larger than this either way are painted in place, as far as they
// show, rather than on their own.
constexpr int aloneAtMost = 1024;
// Pixels copied as they are, row by row: the pictures are opaque, so this
// is what drawing them gives, without the painter's work around it.
void copyInto(QImage &to, const QPoint &at, const QImage &from)
{
    const size_t rowBytes = size_t(from.width()) * sizeof(QRgb);
    for (int y = 0; y < from.height(); ++y)
        std::memcpy(to.scanLine(at.y() + y) + size_t(at.x()) * sizeof(QRgb), from.constScanLine(y), rowBytes);
}

} // namespace

QRegion movePixels(QImage &image, const QRect &area, const QPoint &offset)
{
    const QRect to = area & area.translated(offset);
    if (to.isEmpty())
        return QRegion(area);
    const size_t pixelBytes = size_t(image.depth() / 8);
    const size_t bytes = size_t(to.width()) * pixelBytes;
    const size_t left = size_t(to.left()) * pixelBytes;
    const size_t fromLeft = size_t(to.left() - offset.x()) * pixelBytes;
    const auto moveRow = [&](int y) {
        std::memmove(image.scanLine(y) + left, image.constScanLine(y - offset.y()) + fromLeft, bytes);
    };
    // Rows taken from below are moved top first, those from above bottom
    // first, so that no row is written before it is read.
    if (offset.y() <= 0) {
        for (int y = to.top(); y <= to.bottom(); ++y)
            moveRow(y);
    } else {
        for (int y = to.bottom(); y >= to.top(); --y)
            moveRow(y);
    }
    return QRegion(area) - to;
}

SurfaceImage::SurfaceImage(const Design &design, SpatialIndex &index, const QWidget &styleWidget)
    : m_design(design), m_index(index), m_style(styleWidget)
{
}

void SurfaceImage::setGrid(const QImage &tile, const QSize &area)
{
    // The tile's rows laid side by side as far as the grid reaches, to be
    // copied row by row.
    m_gridRows = QImage();
    if (!tile.isNull() && !area.isEmpty()) {
        const QImage pixels = tile.convertToFormat(QImage::Format_RGB32);
        m_gridRows = QImage(area.width(), pixels.height(), QImage::Format_RGB32);
        const int width = area.width();
        for (int y = 0; y < pixels.height(); ++y) {
            const QRgb *from = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
            QRgb *to = reinterpret_cast<QRgb *>(m_gridRows.scanLine(y));
            // The tile's row once, then what is laid doubled until the row
            // is full: a whole number of tiles each time, so every pixel is
            // the tile's at its place modulo the tile's width.
            int laid = std::min(pixels.width(), width);
            std::copy(from, from + laid, to);
            while (laid < width) {
                const int more = std::min(laid, width - laid);
                std::copy(to, to + more, to + laid);
                laid += more;
            }
        }
    }
    m_gridTile = tile.size();
    m_gridArea = area;
    m_valid = false;
}

QRegion SurfaceImage::setArea(const QRect &wanted)
{
    const QRect area(wanted.topLeft(), wanted.size().expandedTo(QSize(1, 1)));
    if (rect() == area)
        return {};
    const QRect was = rect();
    if (area.topLeft() != m_origin) {
        m_origin = area.topLeft();
        m_valid = false;
    }
    const QSize size = area.size();
    m_size = size;
    m_index.coverAtLeast(size);
    if (m_view.width() < size.width() || m_view.height() < size.height()) {
        // Room for a window grown a little further, so that a window resized
        // a pixel at a time does not take a new picture every time.
        const QSize room = QSize((size.width() + roomStep - 1) / roomStep * roomStep,
                                 (size.height() + roomStep - 1) / roomStep * roomStep)
                               .expandedTo(m_view.size());
        QImage larger(room + 2 * QSize(paintingMargin, paintingMargin), QImage::Format_RGB32);
        if (m_valid) {
            const QRect kept = was & QRect(m_origin, m_view.size());
            const size_t left = size_t(paintingMargin) * sizeof(QRgb);
            for (int y = paintingMargin; y < paintingMargin + kept.height(); ++y)
                std::memcpy(larger.scanLine(y) + left, m_image.constScanLine(y) + left,
                            size_t(kept.width()) * sizeof(QRgb));
        }
        m_image = std::move(larger);
        m_view = QImage(m_image.constScanLine(paintingMargin) + size_t(paintingMargin) * sizeof(QRgb), room.width(),
                        room.height(), m_image.bytesPerLine(), QImage::Format_RGB32);
    }
    if (!m_valid)
        return {};
    // The picture beyond the part kept is not kept up to date.
    return QRegion(rect()) - was;
}

const QImage &SurfaceImage::image()
{
    if (!m_valid) {
        m_valid = true;
        m_paintedInPlace = false;
        redraw(rect());
    }
    return m_view;
}

bool SurfaceImage::scroll(const QPoint &offset, QRegion &exposed)
{
    exposed = QRegion();
    if (!m_valid)
        return true; // drawn whole when next shown
    const bool gridRepeats = m_gridRows.isNull() || m_gridTile.isEmpty() ||
                             (offset.x() % m_gridTile.width() == 0 && offset.y() % m_gridTile.height() == 0);
    if (m_paintedInPlace || !gridRepeats)
        return false;
    const QPoint toImage = QPoint(paintingMargin, paintingMargin) - m_origin;
    exposed = movePixels(m_image, rect().translated(toImage), offset).translated(-toImage);
    // Where the grid gives way to the window's colour, a pixel moved across
    // the edge shows the other one.
    if (!m_gridRows.isNull()) {
        const int right = m_gridArea.width();
        const int bottom = m_gridArea.height();
        exposed += QRect(std::min(right, right + offset.x()), rect().top(), std::abs(offset.x()), rect().height()) & rect();
        exposed += QRect(rect().left(), std::min(bottom, bottom + offset.y()), rect().width(), std::abs(offset.y())) & rect();
    }
    return true;
}

// The bare surface: the grid's tile repeated from the top-left corner
// within the grid's area, the window's colour beyond it.
void SurfaceImage::paintGrid(const QRect &area)
{
    const QRgb window = m_style.palette().color(QPalette::Window).rgb();
    const QRect tiled = m_gridRows.isNull() ? QRect() : area & QRect(QPoint(0, 0), m_gridArea);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // The row's pixels from the left edge of the part kept.
        QRgb *row = reinterpret_cast<QRgb *>(m_image.scanLine(y - m_origin.y() + paintingMargin)) + paintingMargin;
        const auto at = [row, this](int x) { return row + (x - m_origin.x()); };
        if (y < tiled.top() || y > tiled.bottom()) {
            std::fill(at(area.left()), at(area.right() + 1), window);
            continue;
        }
        // The window's colour only beside the grid, which lies within the area.
        const QRgb *grid = reinterpret_cast<const QRgb *>(m_gridRows.constScanLine(y % m_gridRows.height()));
        std::fill(at(area.left()), at(tiled.left()), window);
        std::copy(grid + tiled.left(), grid + tiled.right() + 1, at(tiled.left()));
        std::fill(at(tiled.right() + 1), at(area.right() + 1), window);
    }
}

void SurfaceImage::redraw(const QRect &requested)
{
    const QRect area = requested & rect();
    if (area.isEmpty() || !m_valid)
        return; // an out-of-date picture is rebuilt whole on the next paint
    const SpatialIndex::Cover cover = m_index.coverOf(area);
    QPainter p(&m_image);
    p.translate(QPoint(paintingMargin, paintingMargin) - m_origin);
    p.setClipRect(area);
    for (const QRect &bare : cover.bare)
        paintGrid(bare);
    m_pictures.setLook({m_style.style(), m_style.palette().cacheKey(), p.font(), m_scale});
    // Room to paint the largest of them on its own, and one painter for all.
    QSize largest;
    qsizetype shownBytes = 0;
    for (const SpatialIndex::Shown &shown : cover.shown) {
        const QSize size = shown.pixels.size();
        largest = largest.expandedTo(size.boundedTo(QSize(aloneAtMost, aloneAtMost)));
        if (size.width() <= aloneAtMost && size.height() <= aloneAtMost)
            shownBytes += m_pictures.ownBytesOf(m_design.control(shown.ref), size);
    }
    // The whole window: what its own pictures take sizes their room.
    if (area == rect())
        m_pictures.fitOwnRoom(shownBytes);
    const QSize room = largest + 2 * QSize(paintingMargin, paintingMargin);
    if (m_alone.width() < room.width() || m_alone.height() < room.height())
        m_alone = QImage(room.expandedTo(m_alone.size()), QImage::Format_RGB32);
    QPainter alone(&m_alone);
    alone.translate(paintingMargin, paintingMargin);
    for (const SpatialIndex::Shown &shown : cover.shown)
        paintControl(p, alone, shown, area);
}

void SurfaceImage::paintControl(QPainter &p, QPainter &alone, const SpatialIndex::Shown &shown, const QRect &area)
{
    const DesignControl &c = m_design.control(shown.ref);
    const QRect &r = shown.pixels;
    if (r.width() > aloneAtMost || r.height() > aloneAtMost) {
        m_paintedInPlace = true;
        paintDesignControl(p, c, r, &m_style, &m_shownTexts); // only what shows of it
        return;
    }
    if (const QImage *picture = m_pictures.picture(c, r.size())) {
        put(p, *picture, r, area);
        return;
    }
    if (const QImage *picture = m_pictures.ownPicture(c, r.size())) {
        put(p, *picture, r, area);
        return;
    }
    // Painted on its own, the same wherever it stands (text drawn at other
    // places can come out a shade different), so that its picture can stand
    // for every control that looks the same.
    const QRect at(QPoint(0, 0), r.size());
    const QImage &frame = frameFor(c.kind, r.size());
    if (frame.isNull()) {
        paintDesignControl(alone, c, at, &m_style, &m_shownTexts);
    } else {
        copyInto(m_alone, QPoint(paintingMargin, paintingMargin), frame);
        paintControlWords(alone, c, at, &m_style, &m_shownTexts);
    }
    const QImage picture(m_alone.constScanLine(paintingMargin) + size_t(paintingMargin) * sizeof(QRgb), r.width(),
                         r.height(), m_alone.bytesPerLine(), QImage::Format_RGB32);
    put(p, picture, r, area);
    if (!m_pictures.offer(c, picture))
        m_pictures.keepOwn(c, picture);
}

const QImage &SurfaceImage::frameFor(ControlKind kind, const QSize &size)
{
    if (const QImage *frame = m_pictures.frame(kind, size))
        return *frame;
    m_pictures.keepFrame(kind, size, wordlessFrame(kind, size, &m_style));
    static const QImage none;
    const QImage *frame = m_pictures.frame(kind, size);
    return frame ? *frame : none;
}

// A control's picture where it stands on the surface, within area.
void SurfaceImage::put(QPainter &p, const QImage &picture, const QRect &r, const QRect &area)
{
    if (area.contains(r))
        copyInto(m_image, r.topLeft() - m_origin + QPoint(paintingMargin, paintingMargin), picture);
    else
        p.drawImage(r.topLeft(), picture); // cut to the area by the painter
}

} // namespace vantrel
