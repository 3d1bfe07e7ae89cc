#pragma once

#include <QLatin1StringView>
#include <QString>

namespace vantrel {

// The wording of everything that keeps a design file from being loaded, in
// one place. A fault names where it is ("The window", "Element 3 (Label 2)")
// and what is wrong there.
namespace DesignFaultText {

// The whole message: which file, then what is wrong with it.
QString forFile(const QString &fileName, const QString &fault);

// Where a fault is. An element is named by its place in the file, from 1,
// and then by as much of its kind and index as could be read.
QString theFile();
QString theWindow();
QString theCounters();
QString element(int number);
QString element(int number, QLatin1StringView kindName);
QString element(int number, QLatin1StringView kindName, int index);

// A number as the file gives it, in its shortest form.
QString shownNumber(double value);

QString notJson(const QString &parseError, qsizetype offset);
QString notAnObject(const QString &where);
QString noFormatName(QLatin1StringView formatName);
QString otherFormatName(const QString &found, QLatin1StringView formatName);
QString newerVersion(double found, int readable);
QString noSuchVersion(double found);
QString missingField(const QString &where, QLatin1StringView key);
// expected: "a number", "a whole number", "text", "true or false", ...
QString wrongType(const QString &where, QLatin1StringView key, const QString &expected);
QString counterOutOfRange(QLatin1StringView kindName, double value, int highest);
QString unknownKind(const QString &where, const QString &kind);
QString indexOutOfRange(const QString &where, double index, int highest);
QString indexAboveCounter(const QString &where, QLatin1StringView kindName, int counter);
QString repeatsElement(const QString &where, int firstNumber);
QString missingElement(QLatin1StringView kindName, int index, int counter);
QString outOfRange(const QString &where, QLatin1StringView key, double value, double lowest, double highest);
QString windowNotPositive(QLatin1StringView key, double value);
QString windowTooLarge(QLatin1StringView key, double value, int pixels, double twips);
QString notADesign();

} // namespace DesignFaultText

} // namespace vantrel
