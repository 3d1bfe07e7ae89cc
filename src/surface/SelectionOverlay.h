#pragma once

#include <QRect>
#include <QRegion>
#include <vector>

class QColor;
class QPainter;
class QPalette;

namespace vantrel {

// What the selection shows over the surface's picture, never in it: a thin
// frame around each selected control but the framed one (which has the
// handles), and the dotted rectangle of a rubber-band selection.

// The frame around a control's pixel rectangle: one pixel just outside it.
QRect selectionFrameRect(const QRect &control);

void paintSelectionFrames(QPainter &painter, const std::vector<QRect> &controls, const QRegion &clip,
                          const QPalette &palette);

// The pixels drawRect() sets for r with a cosmetic one-pixel pen, each set
// once as a row or column of pixels: cut by a clip, it keeps every pixel it
// has whole (a rectangle's outline, cut, may lose a corner).
void fillOnePixelFrame(QPainter &painter, const QRect &r, const QColor &colour);

// The pixels of a rubber-band rectangle's outline, and its painting.
QRegion selectionBandRegion(const QRect &band);
void paintSelectionBand(QPainter &painter, const QRect &band, const QRegion &clip);

} // namespace vantrel
