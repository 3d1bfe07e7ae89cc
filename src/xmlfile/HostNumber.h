#pragma once

#include <QStringView>
#include <QtGlobal>

namespace vantrel {

// A number of Interface.xml, in hundredths of a host unit.
struct HostNumber {
    enum class Status {
        Read,      // hundredths holds it
        Malformed, // not a plain decimal number
        NotFinite, // "inf", "NaN" and the like
        TooLarge,  // a plain decimal number, but of more whole digits than any design needs
    };
    Status status = Status::Malformed;
    qint64 hundredths = 0;
};

// Reads an optional minus sign, whole digits and, after a full stop or a
// comma (the export writes the separator of the user's regional settings),
// decimal digits; blanks around it are allowed. The format carries
// hundredths, so further decimals are rounded away as the export rounds:
// to the nearest hundredth, halves to the even one. Whole parts of more than
// nine digits are TooLarge, which keeps the hundredths far inside 2^40.
HostNumber readHostNumber(QStringView text);

} // namespace vantrel
