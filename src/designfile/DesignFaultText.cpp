/*
 * Words the faults that stop a design file from loading. FaultPlace::toString names where the
 * fault is, and each fault function puts that place, the field's key and the values into a fixed
 * sentence. Numbers from the file pass through shownNumber, so they show in their shortest form
 * and keep the sign of -0. forFile puts the file's name in front of any one fault.
 */
#include "designfile/DesignFaultText.h"

#include <QLocale>
#include <cmath>

namespace vantrel {

QString FaultPlace::toString() const
{
    // File, Window and Counters have fixed names. Element goes on to the numbered forms below.
    switch (section) {
    case Section::File:
        return QStringLiteral("The file");
    case Section::Window:
        return QStringLiteral("The window");
    case Section::Counters:
        return QStringLiteral("The counters");
    case Section::Element:
        break;
    }
    // An empty kindName means the kind was not read: "Element 3".
    if (kindName.isEmpty())
        return QStringLiteral("Element %1").arg(number);
    // An index of 0 means it was not read: "Element 3 (Label)".
    if (index == 0)
        return QStringLiteral("Element %1 (%2)").arg(QString::number(number), kindName);
    // The multi-argument arg fills every placeholder in one pass, so text from the file is not
    // filled in again: "Element 3 (Label 2)".
    return QStringLiteral("Element %1 (%2 %3)").arg(QString::number(number), kindName, QString::number(index));
}

namespace DesignFaultText {

QString forFile(const QString &fileName, const QString &fault)
{
    // A blank line parts the file's name from the fault.
    return QStringLiteral("Cannot load the design file \"%1\".\n\n%2").arg(fileName, fault);
}

QString shownNumber(double value)
{
    // QString::number drops the sign of -0, which the file may well give.
    if (value == 0 && std::signbit(value))
        return QStringLiteral("-0");
    // This is the shortest text that reads back as the same double: 0.1 rather than its long
    // expansion. Very large or very small values may come out in exponent form.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString notJson(const QString &parseError, qsizetype offset)
{
    return QStringLiteral("The file is not valid JSON: %1 at byte %2.").arg(parseError, QString::number(offset));
}

QString notAnObject(const FaultPlace &where) { return QStringLiteral("%1 is not a JSON object.").arg(where.toString()); }

QString noFormatName(QLatin1StringView formatName)
{
    return QStringLiteral("The file is not a design file: it does not give its format as \"%1\".").arg(formatName);
}

QString otherFormatName(const QString &found, QLatin1StringView formatName)
{
    return QStringLiteral("The file is not a design file: its format is \"%1\", not \"%2\".").arg(found, formatName);
}

QString newerVersion(double found, int readable)
{
    // The found version is any whole number the file gives. For example, 2 reads "version 2 ...
    // only version 1".
    return QStringLiteral("The file is in version %1 of the design file format, but this program reads only "
                          "version %2. A newer version of the program is needed to open it.")
        .arg(shownNumber(found), QString::number(readable));
}

QString noSuchVersion(double found)
{
    // This is for versions below the first, such as 0 or -3.
    return QStringLiteral("The file gives version %1 of the design file format, but the versions start at 1.")
        .arg(shownNumber(found));
}

QString missingField(const FaultPlace &where, QLatin1StringView key)
{
    return QStringLiteral("%1: the \"%2\" field is missing.").arg(where.toString(), key);
}

QString wrongType(const FaultPlace &where, QLatin1StringView key, const QString &expected)
{
    return QStringLiteral("%1: the \"%2\" field must be %3.").arg(where.toString(), key, expected);
}

QString counterOutOfRange(QLatin1StringView kindName, double value, int highest)
{
    // highest is the largest counter a kind may have.
    return QStringLiteral("The counters: the %1 counter %2 is outside 0 to %3.")
        .arg(kindName, shownNumber(value), QString::number(highest));
}

QString unknownKind(const FaultPlace &where, const QString &kind)
{
    return QStringLiteral("%1: the kind \"%2\" is not known. The kinds are Label, TextBox, EditBox, CheckBox, "
                          "OptionButton and Button.")
        .arg(where.toString(), kind);
}

QString indexOutOfRange(const FaultPlace &where, double index, int highest)
{
    // The index is a double, because a whole number too large for an int still reaches this text.
    return QStringLiteral("%1: the index %2 is outside 1 to %3.").arg(where.toString(), shownNumber(index), QString::number(highest));
}

QString indexAboveCounter(const FaultPlace &where, int counter)
{
    // The place must already carry the kind: "Element 4 (Label 7): the index is above the Label
    // counter, 5."
    return QStringLiteral("%1: the index is above the %2 counter, %3.")
        .arg(where.toString(), where.kindName, QString::number(counter));
}

QString repeatsElement(const FaultPlace &where, int firstNumber)
{
    // firstNumber is the earlier element that took the same kind and index.
    return QStringLiteral("%1 repeats element %2.").arg(where.toString(), QString::number(firstNumber));
}

QString missingElement(QLatin1StringView kindName, int index, int counter)
{
    // %1 and %3 each appear more than once and all take the same values: "The file has no Label 3,
    // but its Label counter is 5: every Label from 1 to 5 must be there, deleted ones too."
    return QStringLiteral("The file has no %1 %2, but its %1 counter is %3: every %1 from 1 to %3 must be there, "
                          "deleted ones too.")
        .arg(kindName, QString::number(index), QString::number(counter));
}

QString outOfRange(const FaultPlace &where, QLatin1StringView key, double value, double lowest, double highest)
{
    // The range ends also pass through shownNumber, so they print as short as the value.
    return QStringLiteral("%1: the \"%2\" value %3 is outside %4 to %5 twips.")
        .arg(where.toString(), key, shownNumber(value), shownNumber(lowest), shownNumber(highest));
}

QString windowNotPositive(QLatin1StringView key, double value)
{
    return QStringLiteral("The window: the \"%1\" value %2 is not above 0 twips.").arg(key, shownNumber(value));
}

QString windowBelowOnePixel(QLatin1StringView key, double value)
{
    // The value is above 0 yet rounds to no whole pixel at this screen's scale.
    return QStringLiteral("The window: the \"%1\" value %2 twips shows as no pixels on this screen, and a window "
                          "needs at least one.")
        .arg(key, shownNumber(value));
}

QString windowTooLarge(QLatin1StringView key, double value, int pixels, double twips)
{
    // pixels is the largest window and twips is that size at this screen's scale.
    return QStringLiteral("The window: the \"%1\" value %2 twips is more than a window can show, %3 pixels "
                          "(%4 twips).")
        .arg(key, shownNumber(value), QString::number(pixels), shownNumber(twips));
}

QString notADesign()
{
    // This has no place: the fault lies in the elements taken together, not in any one of them.
    return QStringLiteral("The elements of the file do not make up a design.");
}

} // namespace DesignFaultText

} // namespace vantrel
