#pragma once

#include <QtGlobal>
#include <cmath>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vantrel {

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2). Values outside the 32-bit range saturate instead of
// overflowing, so absurd geometry from a file can never invoke undefined
// behaviour. Inline: the pixel place of every control on the surface
// passes through it.
inline qint32 roundHalfEven(double value)
{
#if defined(__SSE2__)
    // One conversion in the processor's rounding mode, to nearest with
    // halves to even as it always is here, for every value well inside the
    // range (not for NaN, which fails the test): an edit of every control
    // of a large design rounds four edges of each.
    if (std::fabs(value) < double(std::numeric_limits<qint32>::max()))
        return _mm_cvtsd_si32(_mm_set_sd(value));
#endif
    if (std::isnan(value))
        return 0;
    constexpr double lo = std::numeric_limits<qint32>::min();
    constexpr double hi = std::numeric_limits<qint32>::max();
    if (value <= lo)
        return std::numeric_limits<qint32>::min();
    if (value >= hi)
        return std::numeric_limits<qint32>::max();
    // rint honours the default rounding mode, which is to-nearest-even, as
    // nearbyint does; unlike nearbyint it is worked out in place, not called.
    return static_cast<qint32>(std::rint(value));
}

// "a div n": a rounded half-to-even, then divided by n with the quotient
// truncated toward zero ((-21) div 2 = -10). n must not be 0.
qint32 roundedDiv(double a, qint32 n);

} // namespace vantrel
