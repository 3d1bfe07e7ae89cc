#include "export/HostUnits.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace vantrel {

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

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

// q, r of n / d, then q rounded to nearest with ties to even.
template <typename T>
T roundedQuotient(T n, T d)
{
    T q = n / d;
    const T r = n % d;
    // 2r compared with d without overflowing: r > d - r.
    if (r > d - r || (r == d - r && (q & 1)))
        ++q;
    return q;
}

// Decimal digits of a nonzero value, most significant first.
int toDigits(u128 value, char *buf)
{
    char tmp[40];
    int n = 0;
    while (value > UINT64_MAX) {
        tmp[n++] = char('0' + int(value % 10));
        value /= 10;
    }
    u64 small = static_cast<u64>(value);
    while (small != 0) {
        tmp[n++] = char('0' + int(small % 10));
        small /= 10;
    }
    for (int i = 0; i < n; ++i)
        buf[i] = tmp[n - 1 - i];
    return n;
}

// round(N * 2^shift / den) for a value too large for 128 bits: only values
// above about 10^20 twips get here (the largest floats among them), so a
// plain schoolbook bignum is enough.
std::vector<char> hugeRoundedDigits(u64 n, int shift, u64 den)
{
    // Little-endian 32-bit limbs of n << shift.
    std::vector<std::uint32_t> limbs(static_cast<size_t>(shift / 32 + 3), 0);
    const int limbShift = shift / 32;
    const int bitShift = shift % 32;
    const u128 shifted = static_cast<u128>(n) << bitShift; // below 2^93
    for (int i = 0; i < 3; ++i)
        limbs[static_cast<size_t>(limbShift + i)] = static_cast<std::uint32_t>(shifted >> (32 * i));

    auto divideInPlace = [&limbs](u64 divisor) {
        u64 rem = 0;
        for (size_t i = limbs.size(); i-- > 0;) {
            const u64 cur = (rem << 32) | limbs[i];
            limbs[i] = static_cast<std::uint32_t>(cur / divisor);
            rem = cur % divisor;
        }
        while (!limbs.empty() && limbs.back() == 0)
            limbs.pop_back();
        return rem;
    };

    const u64 rem = divideInPlace(den);
    const bool roundUp = rem > den - rem || (rem == den - rem && !limbs.empty() && (limbs[0] & 1));
    if (roundUp) {
        for (size_t i = 0;; ++i) {
            if (i == limbs.size()) {
                limbs.push_back(1);
                break;
            }
            if (++limbs[i] != 0)
                break;
        }
    }

    // Nine decimal digits per division, least significant group first.
    std::vector<std::uint32_t> groups;
    while (!limbs.empty())
        groups.push_back(static_cast<std::uint32_t>(divideInPlace(1000000000u)));

    std::vector<char> digits;
    for (size_t g = groups.size(); g-- > 0;) {
        char buf[10];
        int len = 0;
        std::uint32_t v = groups[g];
        for (int i = 0; i < 9; ++i) {
            buf[len++] = char('0' + v % 10);
            v /= 10;
        }
        for (int i = len; i-- > 0;)
            digits.push_back(buf[i]);
    }
    size_t firstNonZero = 0;
    while (firstNonZero + 1 < digits.size() && digits[firstNonZero] == '0')
        ++firstNonZero;
    digits.erase(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(firstNonZero));
    return digits;
}

// Composes the text of hundredths given as decimal digits (no leading
// zeros; "0" for zero). Returns the length, writing only when it fits.
qsizetype composeHundredths(char16_t *dst, qsizetype room, bool negative, const char *digits, qsizetype len,
                            QStringView sep)
{
    if (len == 1 && digits[0] == '0')
        negative = false; // never "-0"
    const char tens = len >= 2 ? digits[len - 2] : '0';
    const char units = digits[len - 1];
    const bool fraction = tens != '0' || units != '0';
    const qsizetype wholeDigits = len > 2 ? len - 2 : 1;
    const qsizetype needed =
        (negative ? 1 : 0) + wholeDigits + (fraction ? sep.size() + (units != '0' ? 2 : 1) : 0);
    if (needed > room)
        return needed;
    char16_t *p = dst;
    if (negative)
        *p++ = u'-';
    if (len <= 2) {
        *p++ = u'0';
    } else {
        for (qsizetype i = 0; i < len - 2; ++i)
            *p++ = char16_t(digits[i]);
    }
    if (fraction) {
        for (QChar c : sep)
            *p++ = c.unicode();
        *p++ = char16_t(tens);
        if (units != '0')
            *p++ = char16_t(units);
    }
    return needed;
}

} // namespace

qsizetype formatHostUnits(char16_t *dst, qsizetype room, double twips, HostDivisor divisor,
                          QStringView decimalSeparator)
{
    if (!std::isfinite(twips))
        return -1;

    // |twips| = m * 2^e exactly, with m odd (or zero).
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(twips), &exponent);
    u64 m = static_cast<u64>(std::ldexp(fraction, 53));
    if (m == 0)
        return composeHundredths(dst, room, false, "0", 1, decimalSeparator);
    int e = exponent - 53;
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;

    const Ratio ratio = ratioFor(divisor);
    const u64 n = m * ratio.num; // below 2^61
    const bool negative = twips < 0;

    u128 hundredths = 0;
    if (e >= 0) {
        if (std::bit_width(n) + e > 127) {
            const std::vector<char> digits = hugeRoundedDigits(n, e, ratio.den);
            return composeHundredths(dst, room, negative, digits.data(), qsizetype(digits.size()),
                                     decimalSeparator);
        }
        if (std::bit_width(n) + e <= 64)
            hundredths = roundedQuotient<u64>(n << e, ratio.den);
        else
            hundredths = roundedQuotient<u128>(static_cast<u128>(n) << e, ratio.den);
    } else {
        const int k = -e;
        // n < 2^61, so for k >= 64 the value is below 1/8 of a hundredth.
        if (k < 64) {
            if (k + std::bit_width(ratio.den) <= 64)
                hundredths = roundedQuotient<u64>(n, ratio.den << k);
            else
                hundredths = roundedQuotient<u128>(n, static_cast<u128>(ratio.den) << k);
        }
    }

    char digits[40];
    const int len = hundredths == 0 ? (digits[0] = '0', 1) : toDigits(hundredths, digits);
    return composeHundredths(dst, room, negative, digits, len, decimalSeparator);
}

bool appendHostUnits(QString &out, double twips, HostDivisor divisor, QStringView decimalSeparator)
{
    char16_t buf[64];
    qsizetype len = formatHostUnits(buf, qsizetype(std::size(buf)), twips, divisor, decimalSeparator);
    if (len < 0)
        return false;
    if (len <= qsizetype(std::size(buf))) {
        out.append(reinterpret_cast<const QChar *>(buf), len);
        return true;
    }
    std::vector<char16_t> large(static_cast<size_t>(len));
    len = formatHostUnits(large.data(), len, twips, divisor, decimalSeparator);
    out.append(reinterpret_cast<const QChar *>(large.data()), len);
    return true;
}

QString hostUnitsText(double twips, HostDivisor divisor, QStringView decimalSeparator)
{
    QString text;
    appendHostUnits(text, twips, divisor, decimalSeparator);
    return text;
}

} // namespace vantrel
