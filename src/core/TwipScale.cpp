/*
 * Twips per pixel from DPI; a DPI that is not positive keeps the 15 default.
 */
#include "core/TwipScale.h"

namespace vantrel {

TwipScale TwipScale::fromDpi(double dpiX, double dpiY)
{
    TwipScale s;
    if (dpiX > 0)
        s.x = static_cast<float>(1440.0 / dpiX);
    if (dpiY > 0)
        s.y = static_cast<float>(1440.0 / dpiY);
    return s;
}

} // namespace vantrel
