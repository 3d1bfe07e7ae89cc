#pragma once

#include "core/Design.h"
#include "core/TwipScale.h"
#include "surface/PictureCache.h"
#include "surface/ShownTextMemo.h"
#include "surface/SpatialIndex.h"

#include <QImage>
#include <QRect>
#include <QRegion>

class QPainter;
class QWidget;

namespace vantrel {

// Moves the pixels of area (pixels of image) by offset, within area: a
// pixel whose place before lies outside area is left as it was. Gives the
// part of area so left.
QRegion movePixels(QImage &image, const QRect &area, const QPoint &offset);

// The surface as a picture: the dot grid with the visible design controls on
// it, kept between paints. It is redrawn only where the design changed or
// the window uncovered it, and a redraw paints only the controls that show
// there, copying those that look like one painted before; so a paint event
// costs a copy, and a repaint what can be seen, not what the design holds.
class SurfaceImage {
public:
    SurfaceImage(const Design &design, SpatialIndex &index, const QWidget &styleWidget);

    void setGrid(const QImage &tile, const QSize &area);
    void setScale(const TwipScale &scale) { m_scale = scale; }
    // The part of the window the picture keeps (pixels of the surface): no
    // more than a screen can show of it, as a window may be far larger.
    // Keeps what the picture shows when the part grows or shrinks from the
    // same corner, and gives the pixels it uncovers, which are to be redrawn
    // before the picture is shown; another part is drawn anew.
    QRegion setArea(const QRect &area);
    void invalidate() { m_valid = false; }

    // The picture, rebuilt first if it is out of date. Its pixels from its
    // top-left corner are those of rect() on the surface; it may be larger.
    const QImage &image();
    QRect rect() const { return QRect(m_origin, m_size); }

    // Redraws what lies within area (pixels): the bare grid where no control
    // covers it, and the controls that show there, bottom to top.
    void redraw(const QRect &area);
    // Follows a move of every control by offset pixels, with nothing else
    // changed, by moving what the picture shows: exposed gets the pixels
    // left to redraw (where the picture had nothing to move there, or where
    // the grid ends). False, with nothing moved, where the moved picture
    // would not be what a redraw gives: the grid does not repeat at that
    // offset, or a control painted in place since the picture was last
    // drawn whole may come out a shade different elsewhere.
    bool scroll(const QPoint &offset, QRegion &exposed);

private:
    void paintGrid(const QRect &area);
    void paintControl(QPainter &p, QPainter &alone, const SpatialIndex::Shown &shown, const QRect &area);
    const QImage &frameFor(ControlKind kind, const QSize &size);
    void put(QPainter &p, const QImage &picture, const QRect &r, const QRect &area);

    const Design &m_design;
    SpatialIndex &m_index;
    const QWidget &m_style;
    TwipScale m_scale;
    QImage m_image; // with the painting margin around it
    QImage m_view;  // of m_image within the margin: the pixels of rect() from its top-left corner
    QPoint m_origin; // of the part kept, on the surface
    QSize m_size;    // of the part kept
    QImage m_alone; // where a control is painted on its own
    QImage m_gridRows; // the grid's tile repeated across the grid's width
    QSize m_gridTile;
    QSize m_gridArea;
    bool m_paintedInPlace = false; // since the picture was last drawn whole
    PictureCache m_pictures;
    ShownTextMemo m_shownTexts; // of the long words painted here
    bool m_valid = false;
};

} // namespace vantrel
