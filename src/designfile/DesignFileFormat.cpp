#include "designfile/DesignFileFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vantrel::DesignFileFormat {

namespace {

constexpr QLatin1StringView negativeZero{"-0"};

// The two floats whose shortest text, read as a double and then narrowed,
// lands on a neighbour: found by writing and reading every finite float,
// too slow a check to run on each save.
constexpr float roundsTwice = 0x1.5c87fap-84f;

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

int twipsText(float value, char *text)
{
    const auto put = [text](QLatin1StringView word, int at = 0) {
        std::memcpy(text + at, word.data(), size_t(word.size()));
        return int(word.size());
    };
    if (!std::isfinite(value))
        return put(QLatin1StringView("null"));
    if (value == 0 && std::signbit(value)) {
        text[0] = '"';
        const int length = 1 + put(negativeZero, 1);
        text[length] = '"';
        return length + 1;
    }
    // The shortest text of the float itself, "0.1" rather than the double's
    // "0.10000000149011612". Read as a double and then narrowed, that text
    // gives the float back for all but two floats (+-0x1.5c87fap-84), where
    // the two roundings land on a neighbour; those get the double's text.
    char *const end = text + twipsTextRoom;
    const char *written = std::to_chars(text, end, value).ptr;
    if (value == roundsTwice || value == -roundsTwice)
        written = std::to_chars(text, end, static_cast<double>(value)).ptr;
    return int(written - text);
}

void appendTwips(QByteArray &json, float value)
{
    char text[twipsTextRoom];
    json.append(text, twipsText(value, text));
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
