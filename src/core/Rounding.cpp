/*
 * Rounds half to even, then divides, truncating toward zero.
 */
#include "core/Rounding.h"

namespace vantrel {

qint32 roundedDiv(double a, qint32 n)
{
    const qint64 r = roundHalfEven(a);
    return static_cast<qint32>(r / n);
}

} // namespace vantrel
