#pragma once

#include <QtGlobal>

namespace vantrel {

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2). Values outside the 32-bit range saturate instead of
// overflowing, so absurd geometry from a file can never invoke undefined
// behaviour.
qint32 roundHalfEven(double value);

// "a div n": a rounded half-to-even, then divided by n with the quotient
// truncated toward zero ((-21) div 2 = -10). n must not be 0.
qint32 roundedDiv(double a, qint32 n);

} // namespace vantrel
