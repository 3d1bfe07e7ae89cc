#include "core/Rounding.h"

#include <cmath>
#include <limits>

namespace vantrel {

qint32 roundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lo = std::numeric_limits<qint32>::min();
    constexpr double hi = std::numeric_limits<qint32>::max();
    if (value <= lo)
        return std::numeric_limits<qint32>::min();
    if (value >= hi)
        return std::numeric_limits<qint32>::max();
    // nearbyint honours the default rounding mode, which is to-nearest-even.
    return static_cast<qint32>(std::nearbyint(value));
}

qint32 roundedDiv(double a, qint32 n)
{
    const qint64 r = roundHalfEven(a);
    return static_cast<qint32>(r / n);
}

} // namespace vantrel
