#pragma once

#include <QRect>
#include <QRegion>
#include <vector>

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

// The pixels of a rubber-band rectangle's outline, and its painting.
QRegion selectionBandRegion(const QRect &band);
void paintSelectionBand(QPainter &painter, const QRect &band, const QRegion &clip);

} // namespace vantrel
