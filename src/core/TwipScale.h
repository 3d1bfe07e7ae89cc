#pragma once

#include "core/Rounding.h"

#include <QtGlobal>

namespace vantrel {

// Twips per pixel on each axis: 1440 / logical DPI, 15 at 96 DPI.
// Design geometry is kept in twips; widgets only show it in pixels.
struct TwipScale {
    float x = 15.0f;
    float y = 15.0f;

    static TwipScale fromDpi(double dpiX, double dpiY);

    float pixelsToTwipsX(double pixels) const { return static_cast<float>(pixels * x); }
    float pixelsToTwipsY(double pixels) const { return static_cast<float>(pixels * y); }
    // Where a twip position lands on the pixel grid (nearest pixel, halves to even).
    qint32 twipsToPixelsX(double twips) const { return roundHalfEven(twips / x); }
    qint32 twipsToPixelsY(double twips) const { return roundHalfEven(twips / y); }
};

} // namespace vantrel
