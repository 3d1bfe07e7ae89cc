#include "surface/SurfaceImage.h"

#include "surface/ControlPainter.h"
#include "surface/SpatialIndex.h"

#include <QPainter>
#include <QWidget>
#include <cstring>

namespace vantrel {

namespace {
constexpr int roomStep = 128; // pixels
} // namespace

SurfaceImage::SurfaceImage(const Design &design, SpatialIndex &index, const QWidget &styleWidget)
    : m_design(design), m_index(index), m_style(styleWidget)
{
}

void SurfaceImage::setGrid(const QImage &tile, const QSize &area)
{
    m_gridBrush = tile.isNull() ? QBrush() : QBrush(tile);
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
    if (m_image.width() < size.width() || m_image.height() < size.height()) {
        // Room for a window grown a little further, so that a window resized
        // a pixel at a time does not take a new picture every time.
        const QSize room((size.width() + roomStep - 1) / roomStep * roomStep,
                         (size.height() + roomStep - 1) / roomStep * roomStep);
        QImage larger(room.expandedTo(m_image.size()), QImage::Format_RGB32);
        if (m_valid) {
            const QRect kept = was & m_image.rect();
            for (int y = 0; y < kept.height(); ++y)
                std::memcpy(larger.scanLine(y), m_image.constScanLine(y), size_t(kept.width()) * sizeof(QRgb));
        }
        m_image = std::move(larger);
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
    return m_image;
}

void SurfaceImage::paintGrid(QPainter &p, const QRect &area) const
{
    p.fillRect(area, m_style.palette().color(QPalette::Window));
    if (m_gridBrush.style() != Qt::NoBrush)
        p.fillRect(area & QRect(QPoint(0, 0), m_gridArea), m_gridBrush);
}

void SurfaceImage::redraw(const QRect &requested)
{
    const QRect area = requested & rect();
    if (area.isEmpty() || !m_valid)
        return; // an out-of-date picture is rebuilt whole on the next paint
    const SpatialIndex::Cover cover = m_index.coverOf(area);
    QPainter p(&m_image);
    p.setClipRect(area);
    for (const QRect &bare : cover.bare)
        paintGrid(p, bare);
    m_pictures.setLook({m_style.style(), m_style.palette().cacheKey(), p.font(), m_scale});
    for (const ControlRef &ref : cover.shown)
        paintControl(p, ref, area);
}

void SurfaceImage::paintControl(QPainter &p, ControlRef ref, const QRect &area)
{
    const DesignControl &c = m_design.control(ref);
    const QRect r = m_index.rectOf(ref);
    if (const QImage *picture = m_pictures.picture(c, r.size())) {
        p.drawImage(r.topLeft(), *picture);
        return;
    }
    const QImage *frame = m_pictures.frame(c.kind, r.size());
    if (!frame) {
        m_pictures.keepFrame(c.kind, r.size(), wordlessFrame(c, r.size(), &m_style));
        frame = m_pictures.frame(c.kind, r.size());
    }
    if (frame && !frame->isNull()) {
        p.drawImage(r.topLeft(), *frame);
        paintControlWords(p, c, r, &m_style);
    } else {
        paintDesignControl(p, c, r, &m_style);
    }
    // Painted whole, the control's pixels are its picture: controls are opaque.
    if (area.contains(r) && m_pictures.wantsPicture(c, r.size()))
        m_pictures.keepPicture(c, m_image.copy(r));
}

} // namespace vantrel
