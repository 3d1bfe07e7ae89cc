/*
 * Turns a rectangle in twips into the pixels it covers.
 */
#include "surface/PixelMapping.h"

namespace vantrel {

QRect pixelRectOfTwips(const QRectF &twips, const TwipScale &scale)
{
    const qint32 left = scale.twipsToPixelsX(twips.left());
    const qint32 top = scale.twipsToPixelsY(twips.top());
    const qint32 right = scale.twipsToPixelsX(twips.left() + twips.width());
    const qint32 bottom = scale.twipsToPixelsY(twips.top() + twips.height());
    // Each edge is mapped on its own, and right and bottom then step back one, since QRect corners
    // are inclusive: edges 0 and 10 give width 10.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).normalized();
}

} // namespace vantrel
