#pragma once

#include <QLatin1StringView>
#include <QString>

namespace vantrel {

// Where a fault is: the file, its window, its counters, or one of its
// elements, named by its place in the file (from 1) and by as much of its
// kind and index as could be read. Plain values, so that naming the place of
// every element read costs nothing until a fault is worded.
struct FaultPlace {
    enum class Section { File, Window, Counters, Element };

    Section section = Section::File;
    int number = 0;               // of an element
    QLatin1StringView kindName{}; // empty until read
    int index = 0;                // 0 until read

    // "The file", "The window", "The counters", "Element 3", "Element 3
    // (Label)", "Element 3 (Label 2)".
    QString toString() const;
};

// The wording of everything that keeps a design file from being loaded, in
// one place. A fault names where it is and what is wrong there.
namespace DesignFaultText {

// The whole message: which file, then what is wrong with it.
QString forFile(const QString &fileName, const QString &fault);

// A number as the file gives it, in its shortest form.
QString shownNumber(double value);

QString notJson(const QString &parseError, qsizetype offset);
QString notAnObject(const FaultPlace &where);
QString noFormatName(QLatin1StringView formatName);
QString otherFormatName(const QString &found, QLatin1StringView formatName);
QString newerVersion(double found, int readable);
QString noSuchVersion(double found);
QString missingField(const FaultPlace &where, QLatin1StringView key);
// expected: "a number", "a whole number", "text", "true or false", ...
QString wrongType(const FaultPlace &where, QLatin1StringView key, const QString &expected);
QString counterOutOfRange(QLatin1StringView kindName, double value, int highest);
QString unknownKind(const FaultPlace &where, const QString &kind);
QString indexOutOfRange(const FaultPlace &where, double index, int highest);
QString indexAboveCounter(const FaultPlace &where, int counter);
QString repeatsElement(const FaultPlace &where, int firstNumber);
QString missingElement(QLatin1StringView kindName, int index, int counter);
QString outOfRange(const FaultPlace &where, QLatin1StringView key, double value, double lowest, double highest);
QString windowNotPositive(QLatin1StringView key, double value);
QString windowBelowOnePixel(QLatin1StringView key, double value);
QString windowTooLarge(QLatin1StringView key, double value, int pixels, double twips);
QString notADesign();

} // namespace DesignFaultText

} // namespace vantrel
