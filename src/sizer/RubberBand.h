#pragma once

#include "core/TwipScale.h"
#include "sizer/SizerRect.h"

#include <QRect>
#include <QRegion>
#include <vector>

class QPainter;

namespace vantrel {

// The outer pixel rectangle of the rubber band for a rectangle in form units
// (corners in any order): a 2-pixel pen centred on each edge, so one pixel of
// it lies inside the rectangle and one outside, and even a rectangle of no
// width still shows as a 2-pixel line.
QRect rubberBandPixels(const SizerRect &formRect, const TwipScale &scale);

// The pixels a 2-pixel outline of outer covers.
QRegion outlineRegion(const QRect &outer);

// Outlines drawn in an inverting mode on top of a picture, kept apart from it:
// inverting the same outline twice takes it away again, and where two outlines
// cross their pixels invert twice, exactly as an inverting pen leaves them.
// Because the outlines are kept rather than burnt into the window, any repaint
// of the window draws them again, and a repaint nobody asked for never leaves a
// band behind that the next erase would then draw a second time.
class InvertedOutlines {
public:
    // Inverts outer's outline; returns the pixels that changed.
    QRegion invert(const QRect &outer);
    bool isEmpty() const { return m_outlines.empty(); }
    const std::vector<QRect> &outlines() const { return m_outlines; }
    // Inverts, within clip, whatever the painter has drawn beneath.
    void paint(QPainter &painter, const QRegion &clip) const;

private:
    std::vector<QRect> m_outlines;
};

} // namespace vantrel
