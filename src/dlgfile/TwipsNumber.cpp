#include "dlgfile/TwipsNumber.h"

#include "core/GeometryLimits.h"

#include <charconv>
#include <string>

namespace vantrel {

namespace {

bool isBlank(QChar c)
{
    // The white space of the file's patterns: space, tab, CR, LF, VT, FF.
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

QStringView withoutBlanksAround(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.sliced(first, last - first);
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The number in the form std::from_chars reads ("-12.5"), or nothing when the
// text is not a plain decimal number.
std::optional<std::string> asPlainDecimal(QStringView text, QStringView decimalPoint)
{
    std::string plain;
    plain.reserve(static_cast<size_t>(text.size()));
    qsizetype at = 0;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        if (text[at] == u'-')
            plain += '-';
        ++at;
    }
    bool hasDigit = false;
    bool hasPoint = false;
    while (at < text.size()) {
        if (isAsciiDigit(text[at])) {
            plain += static_cast<char>(text[at].unicode());
            hasDigit = true;
            ++at;
        } else if (!hasPoint && !decimalPoint.isEmpty() && text.sliced(at).startsWith(decimalPoint)) {
            plain += '.';
            hasPoint = true;
            at += decimalPoint.size();
        } else {
            return std::nullopt;
        }
    }
    if (!hasDigit)
        return std::nullopt;
    return plain;
}

// from_chars reports a value too close to 0 for a float as out of range too;
// such a value is 0 twips for every purpose.
bool hasWholePart(const std::string &plain)
{
    for (char c : plain) {
        if (c == '.')
            return false;
        if (c >= '1' && c <= '9')
            return true;
    }
    return false;
}

} // namespace

TwipsNumber readTwips(QStringView text, QStringView decimalPoint)
{
    const std::optional<std::string> plain = asPlainDecimal(withoutBlanksAround(text), decimalPoint);
    if (!plain)
        return {TwipsNumber::Status::NotANumber, 0};
    float value = 0;
    const char *end = plain->data() + plain->size();
    const std::from_chars_result result = std::from_chars(plain->data(), end, value, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        if (hasWholePart(*plain))
            return {TwipsNumber::Status::OutOfRange, 0};
        return {TwipsNumber::Status::Read, plain->front() == '-' ? -0.0f : 0.0f};
    }
    if (result.ec != std::errc() || result.ptr != end)
        return {TwipsNumber::Status::NotANumber, 0};
    if (!isWithinGeometryLimit(value))
        return {TwipsNumber::Status::OutOfRange, 0};
    return {TwipsNumber::Status::Read, value};
}

} // namespace vantrel
