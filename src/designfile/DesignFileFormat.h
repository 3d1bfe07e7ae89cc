#pragma once

#include "core/ControlKind.h"

#include <QByteArray>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QStringView>
#include <optional>

namespace vantrel {

// The words of the design file format, shared by its writer and its reader.
namespace DesignFileFormat {

inline constexpr QLatin1StringView formatName{"Vantrel Window Designer design"};
// Raised whenever a file of the new version could not be read correctly by
// a program that reads the old one.
inline constexpr int version = 1;

inline constexpr QLatin1StringView formatKey{"format"};
inline constexpr QLatin1StringView versionKey{"version"};
inline constexpr QLatin1StringView windowKey{"window"};
inline constexpr QLatin1StringView countersKey{"counters"};
inline constexpr QLatin1StringView elementsKey{"elements"};
inline constexpr QLatin1StringView captionKey{"caption"};
inline constexpr QLatin1StringView kindKey{"kind"};
inline constexpr QLatin1StringView indexKey{"index"};
inline constexpr QLatin1StringView leftKey{"left"};
inline constexpr QLatin1StringView topKey{"top"};
inline constexpr QLatin1StringView widthKey{"width"};
inline constexpr QLatin1StringView heightKey{"height"};
inline constexpr QLatin1StringView wordsKey{"words"};
inline constexpr QLatin1StringView toolTipKey{"toolTip"};
inline constexpr QLatin1StringView visibleKey{"visible"};

// "Label", "TextBox", "EditBox", "CheckBox", "OptionButton", "Button": the
// kind of an element, and the key of its counter.
QLatin1StringView kindName(ControlKind kind);
std::optional<ControlKind> kindNamed(QStringView name);

// Twips are floats and come back bit for bit. Each is written as a decimal
// number that reads back as the same float, also when it is read as a
// double first, as QJsonDocument does: the float's shortest text where that
// holds ("0.1"), otherwise the double's. Negative zero is the one float that
// a JSON number cannot carry through QJsonDocument, which reads -0 as 0, so
// it is written as the string "-0". A value that is not finite cannot come
// from the program; it is written as null, as QJsonDocument would, and the
// reader refuses it.
void appendTwips(QByteArray &json, float value);
// The same text into room of at least twipsTextRoom chars; its length.
inline constexpr int twipsTextRoom = 32;
int twipsText(float value, char *text);

// The value of a twips field: a number, or the string "-0". Nothing when the
// field holds anything else.
std::optional<double> twipsFromJson(const QJsonValue &value);

} // namespace DesignFileFormat

} // namespace vantrel
