/*
 * Words every reason a dialog file cannot be loaded into a message for the user. Values taken from
 * the file pass through shown(), so that a message stays on one line and stays short. Faults about
 * one block start with BlockLabel::toString, and forFile puts the file's name in front of any
 * fault. cannotOpen and cannotRead pass on the wording of the whole-file helpers, so a fault in
 * reading the file is worded the same way as for other files.
 */
#include "dlgfile/DialogFaultText.h"

#include "core/WholeFile.h"

#include "core/GeometryLimits.h"

namespace vantrel {

namespace {

// A longer value is cut to this many characters, and an ellipsis is added after them.
constexpr qsizetype longestShownValue = 40;

// A value as it can stand in a message: on one line and not too long.
QString shown(QStringView value)
{
    // The value is trimmed first, so that line breaks at its ends go, and are not turned into
    // spaces.
    QString text = value.trimmed().toString();
    for (QChar &c : text) {
        // Every code below 0x20 becomes a space: tab, CR, LF and code 7 among them, so the value
        // cannot break the message's lines.
        if (c.unicode() < 0x20)
            c = u' ';
    }
    // A value of 50 characters is shown as its first 40 followed by the ellipsis, 41 characters in
    // all.
    if (text.size() > longestShownValue)
        text = text.first(longestShownValue) + QChar(0x2026); // ellipsis
    return text;
}

QString listed(const QList<DialogKey> &keys)
{
    QStringList names;
    for (DialogKey key : keys)
        names.append(dialogKeyName(key));
    // missingKeys is called only when some key is missing, so the list is never empty. One name
    // stands alone, and more are joined as "Width, Height and Left".
    if (names.size() == 1)
        return names.first();
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// Letter case is ignored, so "END" and "End" count as plain too.
bool isPlainEnd(const QString &word) { return word.compare(u"end", Qt::CaseInsensitive) == 0; }

} // namespace

QString BlockLabel::toString() const
{
    // The kind comes from the file, so it is shortened and kept on one line like any other value.
    return QStringLiteral("Block %1 (%2, line %3)").arg(QString::number(number), shown(kind), QString::number(line));
}

namespace DialogFaultText {

QString forFile(const QString &fileName, const QString &fault)
{
    return QStringLiteral("Cannot load the dialog file \"%1\".\n\n%2").arg(fileName, fault);
}

QString cannotOpen(const QString &reason) { return fileCannotBeOpened(reason); }

QString cannotRead(const QString &reason) { return fileCannotBeRead(reason); }

QString noBlock()
{
    return QStringLiteral("The file holds no block. Each control is described by a block that starts with "
                          "\"Begin\" and its kind, such as \"Begin Label\", and ends with \"End\".");
}

QString tooManyBlocks(int limit)
{
    // Both %1 take the limit.
    return QStringLiteral("The file holds more than %1 blocks; a dialog file may hold at most %1.").arg(limit);
}

QString blockTooLong(int line)
{
    return QStringLiteral("The block that starts on line %1 is too long to be read.").arg(line);
}

QString noKind(int blockNumber, int line)
{
    return QStringLiteral("Block %1 (line %2) names no kind: \"Begin\" must be followed by a kind such as "
                          "Label or Button.")
        .arg(blockNumber)
        .arg(line);
}

QString missingKeys(const BlockLabel &block, const QList<DialogKey> &keys, const QString &closingWord)
{
    // The sentence is singular for one missing key and plural for more.
    const QString what = keys.size() == 1 ? QStringLiteral("%1 has no %2 key.") : QStringLiteral("%1 has no %2 keys.");
    QString text = what.arg(block.toString(), listed(keys));
    // When the closing word is "end" itself, the block may have ended where it was meant to, so
    // only the general note is added. Otherwise the block was cut inside a longer word, and that
    // word is quoted.
    if (isPlainEnd(closingWord)) {
        text += QStringLiteral(" Note that the letters \"end\" end a block wherever they stand, even inside a "
                               "word such as \"Send\", so a value holding them cuts the block short.");
    } else {
        text += QStringLiteral(" The block ends early, at \"%1\": the letters \"end\" end a block wherever they "
                               "stand, even inside a word.")
                    .arg(shown(closingWord));
    }
    return text;
}

QString loneQuote(const BlockLabel &block, DialogKey key)
{
    return QStringLiteral("%1: the %2 value is a lone double quote (\"). Write two double quotes (\"\") for an "
                          "empty %2.")
        .arg(block.toString(), dialogKeyName(key));
}

QString notANumber(const BlockLabel &block, DialogKey key, const QString &value, const QString &decimalPoint)
{
    return QStringLiteral("%1: the %2 value \"%3\" is not a number. Write it in twips as a plain decimal "
                          "number, such as 240 or %4.")
        .arg(block.toString(), dialogKeyName(key), shown(value), QStringLiteral("250") + decimalPoint + u'5');
}

QString valueFromNextLine(const BlockLabel &block, DialogKey key, const QString &value)
{
    return QStringLiteral("%1: %2 has no value after \"=\", so it took the next line, \"%3\", as its value, and "
                          "that is not a number.")
        .arg(block.toString(), dialogKeyName(key), shown(value));
}

QString givenMoreThanOnce(const BlockLabel &block, DialogKey key, qsizetype times)
{
    return QStringLiteral("%1: the %2 key is given %3 times, but a number can be given only once. A key also "
                          "counts where it ends a longer word, as in \"Border%2\".")
        .arg(block.toString(), dialogKeyName(key), QString::number(times));
}

QString numberOutOfRange(const BlockLabel &block, DialogKey key, const QString &value)
{
    // The limit is written with no decimals.
    const QString limit = QString::number(geometryLimitTwips, 'f', 0);
    return QStringLiteral("%1: the %2 value \"%3\" is out of range: positions and sizes lie between -%4 and %4 "
                          "twips.")
        .arg(block.toString(), dialogKeyName(key), shown(value), limit);
}

QString negativeSize(const BlockLabel &block, DialogKey key, float value)
{
    // The key's name is lowercased to stand as a plain word in the middle of the sentence.
    return QStringLiteral("%1: the %2 is %3 twips, but a %4 cannot be negative.")
        .arg(block.toString(), dialogKeyName(key), QString::number(value), dialogKeyName(key).toLower());
}

QString windowSize(const BlockLabel &block, DialogKey key, float value, qint32 pixels)
{
    // The same pixel limit that fitsAWindow checks is given, so the message matches the check.
    return QStringLiteral("%1: the %2 is %3 twips, which is %4 pixels on this screen, but a window's %5 must be 1 "
                          "to %6 pixels.")
        .arg(block.toString(), dialogKeyName(key), QString::number(value), QString::number(pixels),
             dialogKeyName(key).toLower(), QString::number(maxWindowPixels));
}

} // namespace DialogFaultText

} // namespace vantrel
