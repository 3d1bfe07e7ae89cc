#pragma once

#include "core/DesignControl.h"
#include "core/TwipScale.h"

#include <QRect>
#include <QRectF>

namespace vantrel {

// Where a twip rectangle shows on the surface: its edges land on the nearest
// pixel, so neighbouring controls never overlap or gap by rounding.
QRect pixelRectOfTwips(const QRectF &twips, const TwipScale &scale);
inline QRect pixelRectOf(const DesignControl &c, const TwipScale &scale)
{
    return pixelRectOfTwips(QRectF(c.Left, c.Top, c.Width, c.Height), scale);
}

} // namespace vantrel
