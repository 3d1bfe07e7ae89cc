#include "designfile/DesignFileFormat.h"

#include <array>
#include <charconv>
#include <cmath>

namespace vantrel::DesignFileFormat {

namespace {

constexpr QLatin1StringView negativeZero{"-0"};

// By kindSlot.
constexpr std::array<QLatin1StringView, controlKindCount> kindNames{
    QLatin1StringView("Label"),    QLatin1StringView("TextBox"),      QLatin1StringView("EditBox"),
    QLatin1StringView("CheckBox"), QLatin1StringView("OptionButton"), QLatin1StringView("Button")};

} // namespace

QLatin1StringView kindName(ControlKind kind) { return kindNames[kindSlot(kind)]; }

std::optional<ControlKind> kindNamed(QStringView name)
{
    for (ControlKind kind : allControlKinds) {
        if (name == kindName(kind))
            return kind;
    }
    return std::nullopt;
}

void appendTwips(QByteArray &json, float value)
{
    if (!std::isfinite(value)) {
        json += "null";
        return;
    }
    if (value == 0 && std::signbit(value)) {
        json += '"';
        json += negativeZero;
        json += '"';
        return;
    }
    // The shortest text of the float itself, "0.1" rather than the double's
    // "0.10000000149011612". Read as a double and then narrowed, that text
    // gives the float back for all but two floats (+-0x1.5c87fap-84), where
    // the two roundings land on a neighbour; those get the double's text.
    char text[32];
    const char *end = std::to_chars(text, text + sizeof text, value).ptr;
    double reread = 0;
    std::from_chars(text, end, reread);
    if (static_cast<float>(reread) != value)
        end = std::to_chars(text, text + sizeof text, static_cast<double>(value)).ptr;
    json.append(text, end - text);
}

std::optional<double> twipsFromJson(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString() && value.toString() == negativeZero)
        return -0.0;
    return std::nullopt;
}

} // namespace vantrel::DesignFileFormat
