#pragma once

#include <QStringView>

namespace vantrel {

// A Width, Height, Left or Top value read as twips.
struct TwipsNumber {
    enum class Status { Read, NotANumber, OutOfRange };
    Status status = Status::NotANumber;
    float value = 0;

    bool isRead() const { return status == Status::Read; }
};

// Reads a plain decimal number: an optional sign, ASCII digits and an optional
// fraction after the given decimal point (the user's regional setting), with
// white space around it ignored. Nothing else is a number here: no exponent,
// no digit grouping, no "inf" or "nan", since none of them is a sensible
// position or size. The value is rounded once, straight to the nearest float,
// so that numbers a float can hold (250, 250.5) are kept exactly. A value
// whose float lies beyond geometryLimitTwips is out of range.
TwipsNumber readTwips(QStringView text, QStringView decimalPoint);

} // namespace vantrel
