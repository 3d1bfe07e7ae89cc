#pragma once

#include <QtGlobal>
#include <cmath>

namespace vantrel {

// Every position and size a design holds, in twips, lies within
// -geometryLimitTwips .. +geometryLimitTwips. Whatever reads a design from a
// file refuses a value beyond it, so that nothing further on has to guard
// against absurd numbers. 2^24 twips (nearly 300 metres) is far beyond any
// screen, and with it:
// - every whole twip is exact in the 32-bit floats the model keeps;
// - a control's far edge (Left + Width) stays below 2^25 twips, so its pixel
//   edges, handle places and drag edges stay far inside 32-bit integers at
//   any resolution below about 90,000 DPI (2^25 pixels at 1440 DPI);
// - its value in hundredths of a host unit (twips x 40/9, or x 200/41) stays
//   below 2^32, so the export rounds it exactly in 64-bit integers.
inline constexpr float geometryLimitTwips = 16777216.0f; // 2^24

// False for values beyond the limit and for anything that is not a number.
inline bool isWithinGeometryLimit(double twips) { return std::fabs(twips) <= geometryLimitTwips; }

// Where a position, or a size (never below 0), may lie.
struct GeometryRange {
    double lowest;
    double highest;
    bool contains(double twips) const { return twips >= lowest && twips <= highest; } // false for NaN
};
inline GeometryRange geometryRange(bool isSize)
{
    return {isSize ? 0.0 : -double(geometryLimitTwips), double(geometryLimitTwips)};
}

// The largest width or height, in pixels, of a window the window system can
// make (its coordinates are 16-bit).
inline constexpr qint32 maxWindowPixels = 32767;

} // namespace vantrel
