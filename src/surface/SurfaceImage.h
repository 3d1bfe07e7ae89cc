#pragma once

#include "core/Design.h"
#include "core/TwipScale.h"

#include <QBrush>
#include <QImage>
#include <QRect>

class QWidget;

namespace vantrel {

// The surface as a picture: the dot grid with the visible design controls on
// it, kept between paints. It is rebuilt only where the design changed, so a
// paint event costs a copy and a drag does not redraw controls.
class SurfaceImage {
public:
    SurfaceImage(const Design &design, const QWidget &styleWidget);

    void setGrid(const QImage &tile, const QSize &area);
    void setScale(const TwipScale &scale) { m_scale = scale; }
    void resize(const QSize &size);
    void invalidate() { m_valid = false; }

    // The picture, rebuilt first if it is out of date.
    const QImage &image();

    // Redraws what lies within area (pixels): the grid, then every visible
    // control that shows there, bottom to top.
    void redraw(const QRect &area);
    // Draws one control over everything: right when it is the topmost control.
    void drawOnTop(const DesignControl &control);

private:
    void paintGrid(class QPainter &p, const QRect &area) const;

    const Design &m_design;
    const QWidget &m_style;
    TwipScale m_scale;
    QImage m_image;
    QBrush m_gridBrush;
    QSize m_gridArea;
    bool m_valid = false;
};

} // namespace vantrel
