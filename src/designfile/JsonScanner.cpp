#include "designfile/JsonScanner.h"

#include <QJsonArray>
#include <QJsonObject>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace vantrel {

namespace {

// Deeper than any design file nests; a deeper value is left to QJsonDocument,
// which has a limit of its own.
constexpr int deepestScanned = 64;
// Longer numbers are left to QJsonDocument, whose conversion may round a
// very long one otherwise.
constexpr qsizetype longestScannedNumber = 64;
// A decimal with at most this many digits is below 2^53, so a double holds
// it exactly.
constexpr int exactDigits = 15;

constexpr std::array<double, 23> exactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool isScannedDigit(char c) { return c >= '0' && c <= '9'; }

int scannedHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A string holding no text, as QJsonDocument gives it: empty, not null.
const QString &emptyScannedText()
{
    static const QString empty = QStringLiteral("");
    return empty;
}

} // namespace

bool JsonScanner::atEnd()
{
    skipSpace();
    return !m_gaveUp && m_at == m_end;
}

JsonScanner::Step JsonScanner::nextItem(bool &first)
{
    skipSpace();
    if (m_at < m_end && *m_at == ']' && first) {
        ++m_at;
        return Step::End;
    }
    if (!first) {
        if (m_at < m_end && *m_at == ']') {
            ++m_at;
            return Step::End;
        }
        if (!take(','))
            return Step::GaveUp;
    }
    first = false;
    return Step::Item;
}

bool JsonScanner::readWord(Key &word)
{
    skipSpace();
    return readKey(word);
}

bool JsonScanner::readString(QString &text)
{
    skipSpace();
    if (m_at >= m_end || *m_at != '"')
        return giveUp();
    const char *from = ++m_at;
    // Most texts are plain ASCII: taken as they stand.
    const char *at = endOfPlainBytes(from);
    if (at < m_end && *at == '"') {
        text = at == from ? emptyScannedText() : QString::fromLatin1(from, at - from);
        m_at = at + 1;
        return true;
    }
    return decodeString(from, text);
}

// The string from its first byte after the quote: escapes as JSON has them,
// UTF-8 as QJsonDocument accepts it. QJsonDocument also takes control bytes
// and unknown escapes as they are, which JSON does not: those are given up.
bool JsonScanner::decodeString(const char *from, QString &text)
{
    const char *at = from;
    const char *end = m_end;
    // QJsonDocument drops a byte order mark that opens a text without
    // escapes and keeps it otherwise: left to it.
    if (end - at >= 3 && uchar(at[0]) == 0xEF && uchar(at[1]) == 0xBB && uchar(at[2]) == 0xBF)
        return giveUp();
    // Into a buffer kept for the next string, then copied at its length.
    m_units.clear();
    const auto put = [this](char16_t unit) { m_units.push_back(unit); };
    const auto continuation = [&](int i) { return at + i < end && (uchar(at[i]) & 0xC0) == 0x80; };
    while (true) {
        if (at >= end)
            return giveUp();
        const uchar c = uchar(*at);
        if (c == '"') {
            ++at;
            break;
        }
        if (c < 0x20)
            return giveUp();
        if (c == '\\') {
            if (at + 1 >= end)
                return giveUp();
            switch (at[1]) {
            case '"': put(u'"'); break;
            case '\\': put(u'\\'); break;
            case '/': put(u'/'); break;
            case 'b': put(u'\b'); break;
            case 'f': put(u'\f'); break;
            case 'n': put(u'\n'); break;
            case 'r': put(u'\r'); break;
            case 't': put(u'\t'); break;
            case 'u': {
                if (end - at < 6)
                    return giveUp();
                int unit = 0;
                for (int i = 2; i < 6; ++i) {
                    const int digit = scannedHexDigit(at[i]);
                    if (digit < 0)
                        return giveUp();
                    unit = unit * 16 + digit;
                }
                // A lone surrogate too: QJsonDocument keeps it as it is.
                put(char16_t(unit));
                at += 4;
                break;
            }
            default: return giveUp();
            }
            at += 2;
            continue;
        }
        if (c < 0x80) {
            put(c);
            ++at;
            continue;
        }
        // UTF-8, refused as QJsonDocument refuses it: overlong forms,
        // surrogates, and code points beyond U+10FFFF.
        char32_t point = 0;
        if (c >= 0xC2 && c <= 0xDF && continuation(1)) {
            point = (char32_t(c & 0x1F) << 6) | (uchar(at[1]) & 0x3F);
            at += 2;
        } else if (c >= 0xE0 && c <= 0xEF && continuation(1) && continuation(2)) {
            const uchar second = uchar(at[1]);
            if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F))
                return giveUp();
            point = (char32_t(c & 0x0F) << 12) | (char32_t(second & 0x3F) << 6) | (uchar(at[2]) & 0x3F);
            at += 3;
        } else if (c >= 0xF0 && c <= 0xF4 && continuation(1) && continuation(2) && continuation(3)) {
            const uchar second = uchar(at[1]);
            if ((c == 0xF0 && second < 0x90) || (c == 0xF4 && second > 0x8F))
                return giveUp();
            point = (char32_t(c & 0x07) << 18) | (char32_t(second & 0x3F) << 12) | (char32_t(uchar(at[2]) & 0x3F) << 6) |
                    (uchar(at[3]) & 0x3F);
            at += 4;
        } else {
            return giveUp();
        }
        if (point >= 0x10000) {
            put(QChar::highSurrogate(point));
            put(QChar::lowSurrogate(point));
        } else {
            put(char16_t(point));
        }
    }
    m_at = at;
    text = m_units.empty() ? emptyScannedText()
                           : QString(reinterpret_cast<const QChar *>(m_units.data()), qsizetype(m_units.size()));
    return true;
}

// QJsonDocument gives every number as a double, correctly rounded, and
// drops the sign of a zero (it keeps a whole number as an integer). It
// refuses a number too large for a double, or one that rounds to zero:
// those, subnormal ones, zeros written long or with an exponent, and forms
// JSON does not have, are left to it.
bool JsonScanner::readNumber(double &value)
{
    skipSpace();
    const char *from = m_at;
    const char *at = from;
    const char *end = m_end;
    const bool negative = at < end && *at == '-';
    if (negative)
        ++at;
    // The digits are gathered as they are passed, for the numbers the
    // writer writes: a whole number or a short decimal, read in one go.
    quint64 mantissa = 0;
    const char *wholeFrom = at;
    if (at < end && *at == '0') {
        ++at;
    } else if (at < end && *at >= '1' && *at <= '9') {
        do {
            mantissa = mantissa * 10 + quint64(*at - '0'); // wraps past 19 digits, and is not used then
            ++at;
        } while (at < end && isScannedDigit(*at));
    } else {
        return giveUp();
    }
    qsizetype digits = at - wholeFrom;
    qsizetype fractionDigits = 0;
    if (at < end && *at == '.') {
        const char *fractionFrom = ++at;
        while (at < end && isScannedDigit(*at)) {
            mantissa = mantissa * 10 + quint64(*at - '0');
            ++at;
        }
        fractionDigits = at - fractionFrom;
        if (fractionDigits == 0)
            return giveUp();
        digits += fractionDigits;
    }
    bool exponent = false;
    if (at < end && (*at == 'e' || *at == 'E')) {
        exponent = true;
        ++at;
        if (at < end && (*at == '+' || *at == '-'))
            ++at;
        if (at >= end || !isScannedDigit(*at))
            return giveUp();
        while (at < end && isScannedDigit(*at))
            ++at;
    }
    m_at = at;
    if (!endsValue() || at - from > longestScannedNumber)
        return giveUp();
    if (!exponent && digits <= exactDigits) {
        // Both exact, so one division rounds once, as a full conversion
        // does (a whole number needs none); a zero comes without its sign.
        value = double(mantissa);
        if (fractionDigits > 0)
            value /= exactPowersOfTen[size_t(fractionDigits)];
        if (negative && mantissa != 0)
            value = -value;
        return true;
    }
    const std::from_chars_result read = std::from_chars(from, at, value);
    if (read.ec != std::errc() || read.ptr != at || !std::isfinite(value) || std::fabs(value) < DBL_MIN)
        return giveUp();
    return true;
}

bool JsonScanner::readLiteral(QLatin1StringView word)
{
    skipSpace();
    if (m_end - m_at < word.size() || QLatin1StringView(m_at, word.size()) != word)
        return giveUp();
    m_at += word.size();
    return endsValue() || giveUp();
}

bool JsonScanner::readBool(bool &value)
{
    const char c = peek();
    value = c == 't';
    if (c != 't' && c != 'f')
        return giveUp();
    return readLiteral(value ? QLatin1StringView("true") : QLatin1StringView("false"));
}

bool JsonScanner::skipValue(int depth)
{
    if (depth > deepestScanned)
        return giveUp();
    switch (peek()) {
    case '{': return forEachMember([&](const Key &) { return skipValue(depth + 1); });
    case '[': {
        ++m_at;
        bool first = true;
        while (true) {
            const Step step = nextItem(first);
            if (step == Step::End)
                return true;
            if (step == Step::GaveUp || !skipValue(depth + 1))
                return false;
        }
    }
    case '"': {
        QString text;
        return readString(text);
    }
    case 't': return readLiteral(QLatin1StringView("true"));
    case 'f': return readLiteral(QLatin1StringView("false"));
    case 'n': return readLiteral(QLatin1StringView("null"));
    default: {
        double number = 0;
        return readNumber(number);
    }
    }
}

bool JsonScanner::readValue(QJsonValue &value, int depth)
{
    if (depth > deepestScanned)
        return giveUp();
    switch (peek()) {
    case '{': {
        QJsonObject object;
        const bool read = forEachMember([&](const Key &key) {
            const QString name = key.text();
            QJsonValue member;
            if (object.contains(name) || !readValue(member, depth + 1))
                return false;
            object.insert(name, member);
            return true;
        });
        if (read)
            value = object;
        return read;
    }
    case '[': {
        ++m_at;
        QJsonArray array;
        bool first = true;
        while (true) {
            const Step step = nextItem(first);
            if (step == Step::End)
                break;
            QJsonValue item;
            if (step == Step::GaveUp || !readValue(item, depth + 1))
                return false;
            array.append(item);
        }
        value = array;
        return true;
    }
    case '"': {
        QString text;
        if (!readString(text))
            return false;
        value = text;
        return true;
    }
    case 't':
    case 'f': {
        bool flag = false;
        if (!readBool(flag))
            return false;
        value = flag;
        return true;
    }
    case 'n':
        if (!readLiteral(QLatin1StringView("null")))
            return false;
        value = QJsonValue(QJsonValue::Null);
        return true;
    default: {
        double number = 0;
        if (!readNumber(number))
            return false;
        value = number;
        return true;
    }
    }
}

} // namespace vantrel
