#include "surface/SurfaceImage.h"

#include "surface/ControlPainter.h"
#include "surface/PixelMapping.h"

#include <QPainter>
#include <QWidget>
#include <vector>

namespace vantrel {

SurfaceImage::SurfaceImage(const Design &design, const QWidget &styleWidget)
    : m_design(design), m_style(styleWidget)
{
}

void SurfaceImage::setGrid(const QImage &tile, const QSize &area)
{
    m_gridBrush = tile.isNull() ? QBrush() : QBrush(tile);
    m_gridArea = area;
    m_valid = false;
}

void SurfaceImage::resize(const QSize &size)
{
    if (m_image.size() == size)
        return;
    m_image = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_valid = false;
}

const QImage &SurfaceImage::image()
{
    if (!m_valid) {
        m_valid = true;
        redraw(m_image.rect());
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
    const QRect area = requested & m_image.rect();
    if (area.isEmpty() || !m_valid)
        return; // an out-of-date picture is rebuilt whole on the next paint
    // Controls are opaque, so walking down from the top we can stop at one that
    // covers the whole area, and skip one hidden under a recent bigger one.
    std::vector<const DesignControl *> shown;
    std::vector<QRect> recentCovers;
    const auto &stacking = m_design.stacking();
    for (auto it = stacking.rbegin(); it != stacking.rend(); ++it) {
        const DesignControl &c = m_design.control(*it);
        if (!c.visible)
            continue;
        const QRect r = pixelRectOf(c, m_scale) & area;
        if (r.isEmpty())
            continue;
        bool hidden = false;
        for (const QRect &cover : recentCovers)
            hidden = hidden || cover.contains(r);
        if (hidden)
            continue;
        shown.push_back(&c);
        if (r == area)
            break;
        if (recentCovers.size() == 8)
            recentCovers.erase(recentCovers.begin());
        recentCovers.push_back(r);
    }
    QPainter p(&m_image);
    p.setClipRect(area);
    if (shown.empty() || (pixelRectOf(*shown.back(), m_scale) & area) != area)
        paintGrid(p, area);
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        paintDesignControl(p, **it, pixelRectOf(**it, m_scale), &m_style);
}

void SurfaceImage::drawOnTop(const DesignControl &control)
{
    if (!m_valid)
        return;
    QPainter p(&m_image);
    paintDesignControl(p, control, pixelRectOf(control, m_scale), &m_style);
}

} // namespace vantrel
