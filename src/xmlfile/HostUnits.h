#pragma once

#include <QString>
#include <QStringView>

namespace vantrel {

// The script host measures windows in its own unit: twips divided by 22.5,
// except a window's height, which is divided by 20.5.
enum class HostDivisor {
    Standard,     // 22.5: every control value and the window width
    WindowHeight, // 20.5
};

// Appends the twips value converted to host units and rounded to two decimal
// places, halves to the even last digit, as the shortest decimal text:
// "16", "10.67", "12.5", "-4", never "-0" nor a trailing zero.
//
// The rounding is judged on the exact value the caller holds (a 32-bit float
// widens to double without loss), not on a double quotient: 0.5625 twips are
// exactly 0.025 host units and give "0.02", where dividing in double would
// land just above the half and give "0.03".
//
// decimalSeparator stands between the integer and the fractional digits
// (the user's regional setting; no digit grouping, no exponent).
// Returns false, appending nothing, when the value is not a number or lies
// beyond geometryLimitTwips: no design holds such a value, and within the
// limit the rounding is exact in 64-bit integers.
bool appendHostUnits(QString &out, double twips, HostDivisor divisor, QStringView decimalSeparator);

// The most units the text of a value within the limit takes: a minus sign,
// six whole digits (818400.78 at the limit), the separator and two digits.
constexpr qsizetype maxHostUnitsLength(QStringView decimalSeparator) { return 9 + decimalSeparator.size(); }

// The same text written to dst, which must have room for
// maxHostUnitsLength(decimalSeparator) units, for callers that compose into
// a buffer of their own. Returns its length, or -1 where appendHostUnits
// returns false.
qsizetype formatHostUnits(char16_t *dst, double twips, HostDivisor divisor, QStringView decimalSeparator);

// The way back, for reading a document: a value given in hundredths of a
// host unit, in twips. The result is the float nearest the exact value
// (hundredths x 9/40, or x 41/200 for a window's height), so that writing it
// again gives the same hundredths: whatever float the writer started from
// rounded to them, the nearest one lies no further away. |hundredths| must
// stay below 2^40.
float twipsFromHostHundredths(qint64 hundredths, HostDivisor divisor);

// Convenience form of appendHostUnits; an empty text for a value it refuses.
QString hostUnitsText(double twips, HostDivisor divisor, QStringView decimalSeparator = u".");

} // namespace vantrel
