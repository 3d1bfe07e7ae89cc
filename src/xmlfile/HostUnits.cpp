#include "xmlfile/HostUnits.h"

#include "core/GeometryLimits.h"

#include <QVarLengthArray>
#include <bit>
#include <cmath>
#include <cstdint>

namespace vantrel {

namespace {

using u64 = std::uint64_t;

// Hundredths of a host unit per twip, as an exact fraction:
// 100 / 22.5 = 40 / 9 and 100 / 20.5 = 200 / 41.
struct Ratio {
    u64 num;
    u64 den;
};

constexpr Ratio ratioFor(HostDivisor divisor)
{
    return divisor == HostDivisor::WindowHeight ? Ratio{200, 41} : Ratio{40, 9};
}

// n / d rounded to nearest, ties to even.
u64 roundedQuotient(u64 n, u64 d)
{
    u64 q = n / d;
    const u64 r = n % d;
    // 2r compared with d without overflowing: r > d - r.
    if (r > d - r || (r == d - r && (q & 1)))
        ++q;
    return q;
}

// |twips| in hundredths of a host unit, rounded half to even. |twips| is
// m * 2^e exactly, with m odd and below 2^53, so n = m * num is below 2^61.
// - e >= 0: within the limit, m * 2^e <= 2^24, so n * 2^e < 2^32.
// - e < 0: the quotient is n / (den * 2^-e). From 2^-e = 2^59 on it is below
//   2^61 / (9 * 2^59) < 1/2 and rounds to 0; below that, den * 2^-e < 2^64.
u64 hundredthsOf(double twips, Ratio ratio)
{
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(twips), &exponent);
    u64 m = static_cast<u64>(std::ldexp(fraction, 53));
    if (m == 0)
        return 0;
    int e = exponent - 53;
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;
    const u64 n = m * ratio.num;
    if (e >= 0)
        return roundedQuotient(n << e, ratio.den);
    if (-e >= 59)
        return 0;
    return roundedQuotient(n, ratio.den << -e);
}

// Writes the text of a count of hundredths: the whole part, and the one or
// two fractional digits that are not trailing zeros.
qsizetype composeHundredths(char16_t *dst, bool negative, u64 hundredths, QStringView sep)
{
    char16_t *p = dst;
    if (negative && hundredths != 0) // never "-0"
        *p++ = u'-';
    char16_t whole[20];
    int len = 0;
    u64 w = hundredths / 100;
    do {
        whole[len++] = char16_t(u'0' + w % 10);
        w /= 10;
    } while (w != 0);
    while (len > 0)
        *p++ = whole[--len];
    const int tens = int(hundredths / 10 % 10);
    const int units = int(hundredths % 10);
    if (tens != 0 || units != 0) {
        for (QChar c : sep)
            *p++ = c.unicode();
        *p++ = char16_t(u'0' + tens);
        if (units != 0)
            *p++ = char16_t(u'0' + units);
    }
    return p - dst;
}

} // namespace

qsizetype formatHostUnits(char16_t *dst, double twips, HostDivisor divisor, QStringView decimalSeparator)
{
    if (!isWithinGeometryLimit(twips))
        return -1;
    return composeHundredths(dst, twips < 0, hundredthsOf(twips, ratioFor(divisor)), decimalSeparator);
}

bool appendHostUnits(QString &out, double twips, HostDivisor divisor, QStringView decimalSeparator)
{
    QVarLengthArray<char16_t, 32> buf(maxHostUnitsLength(decimalSeparator));
    const qsizetype len = formatHostUnits(buf.data(), twips, divisor, decimalSeparator);
    if (len < 0)
        return false;
    out.append(reinterpret_cast<const QChar *>(buf.data()), len);
    return true;
}

QString hostUnitsText(double twips, HostDivisor divisor, QStringView decimalSeparator)
{
    QString text;
    appendHostUnits(text, twips, divisor, decimalSeparator);
    return text;
}

float twipsFromHostHundredths(qint64 hundredths, HostDivisor divisor)
{
    Q_ASSERT(hundredths > -(qint64(1) << 40) && hundredths < (qint64(1) << 40));
    // twips = hundredths x den / num exactly; n / d below with d = num.
    const Ratio ratio = ratioFor(divisor);
    const double n = double(hundredths) * double(ratio.den); // exact: below 2^46
    const double d = double(ratio.num);
    // Dividing in double and then narrowing rounds twice, which can miss the
    // nearest float by one step: take the nearest of the neighbours, judged
    // exactly (a float times d, less n, is exact in double).
    const float guess = static_cast<float>(n / d);
    float best = guess;
    double bestDistance = std::fabs(double(guess) * d - n);
    for (const float candidate : {std::nextafter(guess, -INFINITY), std::nextafter(guess, INFINITY)}) {
        const double distance = std::fabs(double(candidate) * d - n);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace vantrel
