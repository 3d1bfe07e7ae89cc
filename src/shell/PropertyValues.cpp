/*
 * Turns typed text into twips values, or into a reason for refusing them, formats twips back to
 * text, and sums up what a set of controls shares, all without widgets. Both readers parse with
 * the given locale and reject non-finite numbers before their range checks. Window sizes are also
 * bounded in pixels of the TwipScale. sharedValuesOf walks the controls once, skipping missing and
 * hidden ones.
 */
#include "shell/PropertyValues.h"

#include "core/GeometryLimits.h"

#include <QLocale>
#include <cmath>

namespace vantrel {

namespace {

// The smallest width or height the arrow keys leave a control.
constexpr double smallestSizeTwips = 1.0;

std::optional<double> readNumber(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString beyondLimitText()
{
    return QStringLiteral("The design holds values from -16777216 to 16777216 twips only.");
}

// Takes the first control's value, then drops it for good at the first control that differs; after
// that, differ makes every call return at once. For example, Left values 60, 60 and 90 give 60,
// then nothing.
template <typename T>
void keepShared(std::optional<T> &shared, bool &differ, const T &value, bool first)
{
    if (differ)
        return;
    if (first)
        shared = value;
    else if (*shared != value) {
        shared.reset();
        differ = true;
    }
}

} // namespace

// Checks in order: a number, the geometry limit, then for sizes the sign and the floor. For
// example, a Width of -5 gets the negative message and 0.5 the one-twip message.
TwipsEntry readControlTwips(const QString &text, const QLocale &locale, TwipsField field)
{
    const std::optional<double> value = readNumber(text, locale);
    if (!value)
        return {std::nullopt, QStringLiteral("Not a number.")};
    if (!isWithinGeometryLimit(*value))
        return {std::nullopt, beyondLimitText()};
    if (field == TwipsField::ControlSize) {
        if (*value < 0)
            return {std::nullopt, QStringLiteral("A size cannot be negative.")};
        if (*value < smallestSizeTwips)
            return {std::nullopt, QStringLiteral("A control is at least one twip wide and high.")};
    }
    return {float(*value), QString()};
}

TwipsEntry readWindowTwips(const QString &text, const QLocale &locale, bool vertical, const TwipScale &scale)
{
    const std::optional<double> value = readNumber(text, locale);
    if (!value)
        return {std::nullopt, QStringLiteral("Not a number.")};
    if (*value < 0)
        return {std::nullopt, QStringLiteral("A size cannot be negative.")};
    // The floor is one pixel in twips on that axis, and the ceiling is maxWindowPixels such pixels
    // or the geometry limit, whichever fails first.
    const double pixel = vertical ? scale.y : scale.x;
    if (*value < pixel)
        return {std::nullopt, QStringLiteral("The window is at least one pixel wide and high.")};
    if (*value > pixel * maxWindowPixels || !isWithinGeometryLimit(*value))
        return {std::nullopt, QStringLiteral("The window system makes no window that large.")};
    return {float(*value), QString()};
}

QString twipsText(float twips, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // The shortest digits that give the same float back.
    return plain.toString(double(twips), 'g', QLocale::FloatingPointShortest);
}

QString oneLine(const QString &words)
{
    QString line = words;
    // Replaces CRLF first, so a Windows line break becomes one blank rather than two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}

SharedValues sharedValuesOf(const Design &design, const std::vector<ControlRef> &controls)
{
    SharedValues s;
    bool leftDiffers = false, topDiffers = false, widthDiffers = false, heightDiffers = false;
    bool wordsDiffer = false, tipsDiffer = false;
    for (size_t i = 0; i < controls.size(); ++i) {
        const ControlRef &ref = controls[i];
        if (!design.exists(ref))
            continue;
        const DesignControl &c = design.control(ref);
        if (!c.visible)
            continue;
        const bool first = s.count == 0;
        ++s.count;
        const bool textBox = isTextBoxKind(c.kind);
        s.anyTextBox = s.anyTextBox || textBox;
        s.allTextBoxes = s.allTextBoxes && textBox;
        keepShared(s.left, leftDiffers, c.Left, first);
        keepShared(s.top, topDiffers, c.Top, first);
        keepShared(s.width, widthDiffers, c.Width, first);
        keepShared(s.height, heightDiffers, c.Height, first);
        keepShared(s.words, wordsDiffer, c.words, first);
        keepShared(s.toolTip, tipsDiffer, c.toolTip, first);
        // Once every value differs and both kinds of control are in, the
        // rest can change nothing but the count.
        if (leftDiffers && topDiffers && widthDiffers && heightDiffers && wordsDiffer && tipsDiffer &&
            s.anyTextBox && !s.allTextBoxes) {
            for (++i; i < controls.size(); ++i) {
                const ControlRef &rest = controls[i];
                if (design.exists(rest) && design.control(rest).visible)
                    ++s.count;
            }
            break;
        }
    }
    // allTextBoxes starts true and would stay true with nothing counted, so it is reset; an empty
    // or all-hidden selection is not reported as all text boxes.
    if (s.count == 0)
        s.allTextBoxes = false;
    return s;
}

} // namespace vantrel
