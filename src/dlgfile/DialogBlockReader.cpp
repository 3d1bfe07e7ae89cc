/*
 * Turns the text of one block into a ControlRecord, or into the first fault that keeps it from
 * being read. read() finds the kind words, collects the matches of each of the six keys, then
 * checks them in a fixed order: missing keys, lone quotes, numbers, then sizes. The first fault
 * found wins, and the record is then dropped whole. Geometry is written into the record while the
 * numbers are checked, so the size checks see the values read; Text and Name are filled only once
 * every check has passed.
 */
#include "dlgfile/DialogBlockReader.h"

#include "core/GeometryLimits.h"
#include "dlgfile/DialogKinds.h"
#include "dlgfile/DialogPatterns.h"
#include "dlgfile/TwipsNumber.h"

namespace vantrel {

namespace {

const FieldMatches &field(const std::array<FieldMatches, 6> &fields, DialogKey key)
{
    // The array is indexed by the key's value, in the same way as collectFields fills it.
    return fields[static_cast<size_t>(key)];
}

// Removes one enclosing pair of double quotes. A value that is a single double
// quote is refused before this is called.
QString withoutEnclosingQuotes(const QString &value)
{
    // Only one pair is taken off: "\"Ok\"" gives Ok, and "\"\"" gives an empty text. A value
    // without quotes at both ends is kept as it is.
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        return value.sliced(1, value.size() - 2);
    return value;
}

// A text with line breaks, such as an edit box's, is written on one line with
// code 7 for each break.
QString withLineBreaks(QString text)
{
    // Each code 7 becomes two characters, so "a", code 7, "b" comes out as "a", CR, LF, "b".
    return text.replace(QChar(7), QStringLiteral("\r\n"));
}

bool isWordCharacter(QChar c)
{
    // ASCII letters, digits and the underscore only; closingWord uses this to widen the letters
    // "end" to the whole word they stand in.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

float &geometryField(ControlRecord &record, DialogKey key)
{
    // Any other key falls to Top; numbersFault passes only the four geometry keys.
    switch (key) {
    case DialogKey::Width: return record.Width;
    case DialogKey::Height: return record.Height;
    case DialogKey::Left: return record.Left;
    default: return record.Top;
    }
}

// A window needs at least one pixel and at most maxWindowPixels, in each direction.
bool fitsAWindow(qint32 pixels) { return pixels >= 1 && pixels <= maxWindowPixels; }

std::array<FieldMatches, 6> collectFields(QStringView block)
{
    std::array<FieldMatches, 6> fields;
    for (DialogKey key : allDialogKeys) {
        const QRegularExpression &pattern = DialogPatterns::value(key);
        fields[static_cast<size_t>(key)] = isLineValueKey(key) ? FieldMatches::collectUpToLastLineEnd(block, pattern)
                                                               : FieldMatches::collect(block, pattern);
    }
    return fields;
}

} // namespace

DialogBlockReader::DialogBlockReader(QStringView text, DialogBlock block, int number, int line,
                                     BlockReadSettings settings)
    : m_text(text), m_block(block), m_number(number), m_line(line), m_settings(std::move(settings))
{
}

BlockReading DialogBlockReader::read() const
{
    // With no kind word there is nothing to name the block by, so its fault gives only the block's
    // number and line.
    const FieldMatches kind = FieldMatches::collect(blockText(), DialogPatterns::kind());
    if (kind.isEmpty())
        return {{}, DialogFaultText::noKind(m_number, m_line)};
    const BlockLabel blockLabel = label(kind);
    const std::array<FieldMatches, 6> fields = collectFields(blockText());

    BlockReading reading;
    // Kind is set before the checks, as sizeFault looks the kind up from the record.
    reading.record.Kind = kind.joined();
    // Each later check runs only while no fault has been found, so the user gets one fault per
    // block. numbersFault must come before sizeFault, as it fills in the sizes that sizeFault
    // checks.
    reading.fault = missingKeysFault(blockLabel, fields);
    if (reading.fault.isEmpty())
        reading.fault = quotesFault(blockLabel, fields);
    if (reading.fault.isEmpty())
        reading.fault = numbersFault(blockLabel, fields, reading.record);
    if (reading.fault.isEmpty())
        reading.fault = sizeFault(blockLabel, reading.record);
    // A record is returned only when every check passed, so nothing from a block that fails is
    // kept.
    if (!reading.fault.isEmpty())
        return {{}, reading.fault};

    // The quotes come off before the line breaks go in, so a value written as "\"a", code 7, "b\""
    // gives a, CR LF, b.
    reading.record.Text = withLineBreaks(withoutEnclosingQuotes(field(fields, DialogKey::Text).joined()));
    reading.record.Name = withoutEnclosingQuotes(field(fields, DialogKey::Name).joined());
    return reading;
}

BlockLabel DialogBlockReader::label(const FieldMatches &kind) const
{
    // read has already checked that kind is not empty, so first() has a value; the label uses the
    // first kind word only.
    return {m_number, kind.values.first(), m_line};
}

QString DialogBlockReader::closingWord() const
{
    // The block always ends with the letters "end", so this is where they start. The two loops
    // widen them to the whole word: if the block closed inside "Send", first moves back to the S
    // and the word is "Send"; a plain "End" stays "End".
    qsizetype first = m_block.end() - 3;
    qsizetype last = m_block.end();
    while (first > 0 && isWordCharacter(m_text[first - 1]))
        --first;
    while (last < m_text.size() && isWordCharacter(m_text[last]))
        ++last;
    return m_text.sliced(first, last - first).toString();
}

QString DialogBlockReader::missingKeysFault(const BlockLabel &label, const std::array<FieldMatches, 6> &fields) const
{
    QList<DialogKey> missing;
    for (DialogKey key : allDialogKeys) {
        if (field(fields, key).isEmpty())
            missing.append(key);
    }
    if (missing.isEmpty())
        return {};
    return DialogFaultText::missingKeys(label, missing, closingWord());
}

QString DialogBlockReader::quotesFault(const BlockLabel &label, const std::array<FieldMatches, 6> &fields) const
{
    for (DialogKey key : {DialogKey::Text, DialogKey::Name}) {
        // A lone quote would pass withoutEnclosingQuotes unchanged, as it needs two characters, so
        // it is refused here with its own message.
        if (field(fields, key).joined() == u"\"")
            return DialogFaultText::loneQuote(label, key);
    }
    return {};
}

QString DialogBlockReader::numbersFault(const BlockLabel &label, const std::array<FieldMatches, 6> &fields,
                                        ControlRecord &record) const
{
    for (DialogKey key : {DialogKey::Width, DialogKey::Height, DialogKey::Left, DialogKey::Top}) {
        const FieldMatches &matches = field(fields, key);
        // All the matches of the key are joined and read as one number, so a key given twice is in
        // most cases not a number at all.
        const TwipsNumber number = readTwips(matches.joined(), m_settings.decimalPoint);
        if (number.isRead()) {
            geometryField(record, key) = number.value;
            continue;
        }
        // When the number cannot be read, the reasons are ranked: a key given more than once, then
        // a value out of range, then a value taken from the next line, and only then a plain "not
        // a number".
        if (matches.values.size() > 1)
            return DialogFaultText::givenMoreThanOnce(label, key, matches.values.size());
        if (number.status == TwipsNumber::Status::OutOfRange)
            return DialogFaultText::numberOutOfRange(label, key, matches.values.first());
        if (matches.valueFromNextLine)
            return DialogFaultText::valueFromNextLine(label, key, matches.values.first());
        return DialogFaultText::notANumber(label, key, matches.values.first(), m_settings.decimalPoint);
    }
    return {};
}

QString DialogBlockReader::sizeFault(const BlockLabel &label, const ControlRecord &record) const
{
    // Only a block that makes something has to fit it; other kinds are skipped.
    const std::optional<DialogKind> kind = lookUpDialogKind(record.Kind);
    // A kind that names nothing that is made is not checked for size.
    if (!kind)
        return {};
    // Any kind that is made may not have a negative size; Left and Top may be negative.
    if (record.Width < 0)
        return DialogFaultText::negativeSize(label, DialogKey::Width, record.Width);
    if (record.Height < 0)
        return DialogFaultText::negativeSize(label, DialogKey::Height, record.Height);
    // Only a form becomes a window, so only a form also has its size checked in pixels.
    if (kind->isForm)
        return windowSizeFault(label, record);
    return {};
}

QString DialogBlockReader::windowSizeFault(const BlockLabel &label, const ControlRecord &record) const
{
    // A window of no pixels is never shown, and none can be larger than the
    // window system allows; a control, in contrast, may be of no size.
    const qint32 width = m_settings.screen.twipsToPixelsX(record.Width);
    if (!fitsAWindow(width))
        return DialogFaultText::windowSize(label, DialogKey::Width, record.Width, width);
    const qint32 height = m_settings.screen.twipsToPixelsY(record.Height);
    if (!fitsAWindow(height))
        return DialogFaultText::windowSize(label, DialogKey::Height, record.Height, height);
    return {};
}

} // namespace vantrel
