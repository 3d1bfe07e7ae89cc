#include "surface/SurfaceImage.h"

#include "surface/ControlPainter.h"
#include "surface/SpatialIndex.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstring>

namespace vantrel {

namespace {
constexpr int roomStep = 128; // pixels
// Controls larger than this either way are painted in place, as far as they
// show, rather than on their own.
constexpr int aloneAtMost = 1024;
} // namespace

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
        for (int y = 0; y < pixels.height(); ++y) {
            const QRgb *from = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
            QRgb *to = reinterpret_cast<QRgb *>(m_gridRows.scanLine(y));
            for (int x = 0; x < area.width(); ++x)
                to[x] = from[x % pixels.width()];
        }
    }
    m_gridArea = area;
    m_valid = false;
}

QRegion SurfaceImage::resize(const QSize &wanted)
{
    const QSize size = wanted.expandedTo(QSize(1, 1));
    if (m_size == size)
        return {};
    const QRect was(QPoint(0, 0), m_size);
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
            const QRect kept = was & m_view.rect();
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
    // The picture beyond the window is not kept up to date.
    return QRegion(rect()) - was;
}

const QImage &SurfaceImage::image()
{
    if (!m_valid) {
        m_valid = true;
        redraw(rect());
    }
    return m_view;
}

// The bare surface: the grid's tile repeated from the top-left corner
// within the grid's area, the window's colour beyond it.
void SurfaceImage::paintGrid(const QRect &area)
{
    const QRgb window = m_style.palette().color(QPalette::Window).rgb();
    const QRect tiled = m_gridRows.isNull() ? QRect() : area & QRect(QPoint(0, 0), m_gridArea);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(m_image.scanLine(y + paintingMargin)) + paintingMargin;
        std::fill(row + area.left(), row + area.right() + 1, window);
        if (y >= tiled.top() && y <= tiled.bottom()) {
            const QRgb *grid = reinterpret_cast<const QRgb *>(m_gridRows.constScanLine(y % m_gridRows.height()));
            std::copy(grid + tiled.left(), grid + tiled.right() + 1, row + tiled.left());
        }
    }
}

void SurfaceImage::redraw(const QRect &requested)
{
    const QRect area = requested & rect();
    if (area.isEmpty() || !m_valid)
        return; // an out-of-date picture is rebuilt whole on the next paint
    const SpatialIndex::Cover cover = m_index.coverOf(area);
    QPainter p(&m_image);
    p.translate(paintingMargin, paintingMargin);
    p.setClipRect(area);
    for (const QRect &bare : cover.bare)
        paintGrid(bare);
    m_pictures.setLook({m_style.style(), m_style.palette().cacheKey(), p.font(), m_scale});
    for (const ControlRef &ref : cover.shown)
        paintControl(p, ref);
}

void SurfaceImage::paintControl(QPainter &p, ControlRef ref)
{
    const DesignControl &c = m_design.control(ref);
    const QRect r = m_index.rectOf(ref);
    if (r.width() > aloneAtMost || r.height() > aloneAtMost) {
        paintDesignControl(p, c, r, &m_style); // only what shows of it
        return;
    }
    if (const QImage *picture = m_pictures.picture(c, r.size())) {
        p.drawImage(r.topLeft(), *picture);
        return;
    }
    const QImage picture = paintedAlone(c, r.size());
    p.drawImage(r.topLeft(), picture);
    if (m_pictures.wantsPicture(c, r.size()))
        m_pictures.keepPicture(c, picture.copy());
}

// The control painted on its own, the same wherever it stands (text drawn
// at other places can come out a shade different), so that its picture can
// stand for every control that looks the same. The picture lasts until the
// next control is painted.
QImage SurfaceImage::paintedAlone(const DesignControl &c, const QSize &size)
{
    const QSize room = size + 2 * QSize(paintingMargin, paintingMargin);
    if (m_alone.width() < room.width() || m_alone.height() < room.height())
        m_alone = QImage(room.expandedTo(m_alone.size()), QImage::Format_RGB32);
    const QRect r(QPoint(0, 0), size);
    const QImage *frame = m_pictures.frame(c.kind, size);
    if (!frame) {
        m_pictures.keepFrame(c.kind, size, wordlessFrame(c.kind, size, &m_style));
        frame = m_pictures.frame(c.kind, size);
    }
    QPainter p(&m_alone);
    p.translate(paintingMargin, paintingMargin);
    if (frame && !frame->isNull()) {
        p.drawImage(0, 0, *frame);
        paintControlWords(p, c, r, &m_style);
    } else {
        paintDesignControl(p, c, r, &m_style);
    }
    p.end();
    return QImage(m_alone.constScanLine(paintingMargin) + size_t(paintingMargin) * sizeof(QRgb), size.width(),
                  size.height(), m_alone.bytesPerLine(), QImage::Format_RGB32);
}

} // namespace vantrel
