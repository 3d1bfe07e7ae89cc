#include "core/TwipScale.h"

#include "core/Rounding.h"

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

qint32 TwipScale::twipsToPixelsX(double twips) const { return roundHalfEven(twips / x); }
qint32 TwipScale::twipsToPixelsY(double twips) const { return roundHalfEven(twips / y); }

} // namespace vantrel
