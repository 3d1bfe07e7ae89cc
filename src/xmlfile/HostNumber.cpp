/*
 * Parses one decimal value of Interface.xml into a signed count of hundredths, with a status that
 * tells malformed, infinite or NaN, and oversized input apart. The code splits sign, whole digits
 * and fraction by hand and allows at most nine significant whole digits. It rounds any fraction
 * beyond two digits half to even on the digits themselves, never through a double.
 */
#include "xmlfile/HostNumber.h"

namespace vantrel {

namespace {

constexpr qsizetype mostWholeDigits = 9;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool namesNoFiniteNumber(QStringView text)
{
    // The plus sign is stripped only here, so "+inf" is NotFinite while "+5" later fails as
    // Malformed.
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        text = text.sliced(1);
    for (const QStringView word : {QStringView(u"inf"), QStringView(u"infinity"), QStringView(u"nan")}) {
        if (text.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

HostNumber readHostNumber(QStringView text)
{
    text = text.trimmed();
    if (namesNoFiniteNumber(text))
        return {HostNumber::Status::NotFinite, 0};
    const bool negative = text.startsWith(u'-');
    if (negative)
        text = text.sliced(1);
    qsizetype i = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    const QStringView whole = text.first(i);
    QStringView fraction;
    if (i < text.size() && (text[i] == u'.' || text[i] == u',')) {
        fraction = text.sliced(i + 1);
        for (const QChar c : fraction) {
            if (!isDigit(c))
                return {};
        }
        if (fraction.isEmpty())
            return {};
    } else if (i != text.size()) {
        return {};
    }
    // ".5" reads as 50 hundredths, but "5.", a lone "-" and an empty text are Malformed.
    if (whole.isEmpty() && fraction.isEmpty())
        return {};

    qsizetype first = 0;
    while (first < whole.size() && whole[first] == u'0')
        ++first;
    if (whole.size() - first > mostWholeDigits)
        return {HostNumber::Status::TooLarge, 0};
    qint64 value = 0;
    for (const QChar c : whole.sliced(first))
        value = value * 10 + (c.unicode() - u'0');
    for (qsizetype d = 0; d < 2; ++d)
        value = value * 10 + (d < fraction.size() ? fraction[d].unicode() - u'0' : 0);
    // The rest, if any, decides the rounding: above one half up, below down,
    // exactly one half to the even hundredth.
    if (fraction.size() > 2) {
        const int next = fraction[2].unicode() - u'0';
        bool beyondHalf = next > 5;
        if (next == 5) {
            for (const QChar c : fraction.sliced(3))
                beyondHalf = beyondHalf || c != u'0';
        }
        // For "2.345" the value is 234 with next 5 and nothing after it; 234 is even, so it stays
        // 2.34, while "2.355" gives odd 235 and becomes 236.
        if (beyondHalf || (next == 5 && !beyondHalf && (value & 1)))
            ++value;
    }
    return {HostNumber::Status::Read, negative ? -value : value};
}

} // namespace vantrel
