#pragma once

#include "core/DesignControl.h"
#include "core/TwipScale.h"

#include <QRect>
#include <QRectF>
#include <algorithm>

namespace vantrel {

// Where a twip rectangle shows on the surface: its edges land on the nearest
// pixel, so neighbouring controls never overlap or gap by rounding. Edges
// that cross are put in order; edges on the same pixel leave no pixel, and
// a null rect. Inline, as building the surface's index places every control.
inline QRect pixelRectOfTwips(double left, double top, double width, double height, const TwipScale &scale)
{
    const qint32 x1 = scale.twipsToPixelsX(left);
    const qint32 y1 = scale.twipsToPixelsY(top);
    const qint32 x2 = scale.twipsToPixelsX(left + width);
    const qint32 y2 = scale.twipsToPixelsY(top + height);
    if (x1 == x2 || y1 == y2)
        return QRect();
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}
inline QRect pixelRectOfTwips(const QRectF &twips, const TwipScale &scale)
{
    return pixelRectOfTwips(twips.left(), twips.top(), twips.width(), twips.height(), scale);
}
inline QRect pixelRectOf(const DesignControl &c, const TwipScale &scale)
{
    return pixelRectOfTwips(c.Left, c.Top, c.Width, c.Height, scale);
}

} // namespace vantrel
