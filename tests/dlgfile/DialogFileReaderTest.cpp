/*
 * Checks the dialog file reader from raw bytes to refused files, one step at a time through the
 * functions it includes. Byte decoding comes first (Windows-1252, UTF-8 and UTF-16 with a mark),
 * then twip numbers read against a decimal point, then whole blocks parsed into ControlRecord
 * values, and last the full load with its error message. Most cases are data-driven: each _data
 * slot fills rows and its twin fetches them and compares exact results. Fixtures come from the
 * test data folder through fixture(); the one file too large to keep there, 101 blocks, is written
 * into a temporary folder by initTestCase before any slot runs.
 */
#include "DialogTestSupport.h"

#include "dlgfile/DialogFileReader.h"
#include "dlgfile/DialogTextDecoding.h"
#include "dlgfile/DialogTextParser.h"
#include "dlgfile/TwipsNumber.h"
#include "support/TestData.h"

#include <QTemporaryDir>
#include <QtTest>
#include <limits>

using namespace vantrel;

// Registered so that whole records and read statuses can travel in QTest data columns and be
// fetched with QFETCH.
Q_DECLARE_METATYPE(vantrel::ControlRecord)
Q_DECLARE_METATYPE(vantrel::TwipsNumber::Status)

namespace {

// Builds the record a fixture should yield, taking fields in the order ControlRecord declares
// them: kind, name, text, then left, top, width and height in twips.
ControlRecord record(const char *kind, const QString &name, const QString &text, float left, float top, float width,
                     float height)
{
    return {QString::fromLatin1(kind), name, text, left, top, width, height};
}

// One well-formed Label block of eight CRLF lines, Begin to End, whose only varying part is the
// name; its four numbers 1 to 4 all read in any locale, so tests edit one line of it to provoke
// one fault.
QString labelBlock(const QString &name)
{
    return QStringLiteral("Begin Label\r\n Name = %1\r\n Text = t\r\n Left = 1\r\n Top = 2\r\n Width = 3\r\n"
                          " Height = 4\r\nEnd\r\n")
        .arg(name);
}

// Sizes go through QString::number's default 'g' format with six significant digits; every size
// passed here fits in six digits, whereas a value such as 1234567 would be written as
// "1.23457e+06", which readTwips refuses as an exponent.
QString sizedBlock(const char *kind, float width, float height)
{
    return QStringLiteral("Begin %1\r\n Name = N\r\n Text = t\r\n Left = 0\r\n Top = 0\r\n Width = %2\r\n"
                          " Height = %3\r\nEnd\r\n")
        .arg(QLatin1String(kind), QString::number(width), QString::number(height));
}

// Numbers the labels from 1 so every block has its own name; all text is ASCII, so toLatin1 loses
// nothing.
QByteArray blocks(int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += labelBlock(QStringLiteral("Label_%1").arg(i));
    return text.toLatin1();
}

// Asks QFile for the system's own wording of why the path cannot be opened, so expected messages
// match on any platform and language; empty when the open succeeds.
QString openFailure(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
}

// The full message loadDialogFile is expected to give: the path with native separators, a blank
// line, then the fault.
QString messageFor(const QString &path, const QString &fault)
{
    return QStringLiteral("Cannot load the dialog file \"%1\".\n\n%2").arg(QDir::toNativeSeparators(path), fault);
}

} // namespace

// Each slot compares exact strings and exact float values, so any change in wording or rounding in
// the reader must be matched here.
class DialogFileReaderTest : public QObject {
    Q_OBJECT
private slots:
    // The 101-block file goes one past the limit of 100 that findsBlocks accepts; it is built at
    // run time rather than kept as a fixture.
    void initTestCase()
    {
        QVERIFY(m_temp.isValid());
        // QFile closes and flushes when it leaves this scope, so the file is complete before
        // refusesBadFiles reads it.
        QFile tooMany(m_temp.filePath(QStringLiteral("101-blocks.dlg")));
        QVERIFY(tooMany.open(QIODevice::WriteOnly));
        tooMany.write(blocks(101));
    }

    // Each row pairs bytes with the text they must decode to; rows that are not wholly valid UTF-8
    // expect every byte read as Windows-1252, not a mix.
    void decodesBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Begin Label") << QStringLiteral("Begin Label");
        QTest::newRow("utf-8") << QByteArray("Caf\xC3\xA9 \xE2\x82\xAC") << QStringLiteral(u"Caf\u00E9 \u20AC");
        QTest::newRow("windows-1252") << QByteArray("Caf\xE9 \x80") << QStringLiteral(u"Caf\u00E9 \u20AC");
        // The literal is split after the mark because a hex escape takes every hex digit that
        // follows, and 'B' is one.
        QTest::newRow("utf-8 byte-order mark skipped") << QByteArray("\xEF\xBB\xBF" "Begin") << QStringLiteral("Begin");
        // A UTF-8 sequence cut off at the end makes the whole text fall back to Windows-1252, so
        // the lead byte becomes a letter of its own.
        QTest::newRow("utf-8 cut off at the end") << QByteArray("ok\xC3") << QStringLiteral(u"ok\u00C3");
        QTest::newRow("utf-8 and windows-1252 mixed") << QByteArray("\xC3\xA9 \xE9") << QStringLiteral(u"\u00C3\u00A9 \u00E9");
        // Bytes shaped like UTF-8 but encoding a surrogate are refused as UTF-8, so the row
        // expects the Windows-1252 reading of each byte.
        QTest::newRow("encoded surrogate is not utf-8") << QByteArray("\xED\xA0\x80") << QStringLiteral(u"\u00ED\u00A0\u20AC");
        // A byte Windows-1252 leaves without a letter is expected to keep its own value as the
        // code point.
        QTest::newRow("byte without a windows-1252 letter") << QByteArray("\x81") << QStringLiteral(u"\u0081");
    }
    // Only a file that starts with a UTF-16 byte-order mark is UTF-16, and
    // only when the rest is valid UTF-16; every other file reads as before.
    void decodesUtf16_data()
    {
        // The text column is checked only when isUtf16 is true; the other rows leave it empty.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("isUtf16");
        QTest::addColumn<QString>("text");
        // Puts the UTF-16 mark bytes in front of the string's code units exactly as QString stores
        // them, two bytes per unit.
        auto le = [](const QString &s) {
            return QByteArray("\xFF\xFE") +
                   QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
        };
        QTest::newRow("little-endian, mark skipped") << le(QStringLiteral(u"Begin \u20AC")) << true
                                                     << QStringLiteral(u"Begin \u20AC");
        // The length 6 is given because the zero byte would otherwise end the literal; the split
        // keeps 'B' out of the preceding hex escape.
        QTest::newRow("big-endian") << QByteArray("\xFE\xFF\x00" "B\x20\xAC", 6) << true << QStringLiteral(u"B\u20AC");
        QTest::newRow("a letter beyond the first plane") << le(QStringLiteral(u"\U0001F600")) << true
                                                         << QStringLiteral(u"\U0001F600");
        // A mark with nothing after it still counts as UTF-16 and decodes to empty text.
        QTest::newRow("mark alone") << QByteArray("\xFF\xFE") << true << QString();
        // An odd trailing byte cannot be a code unit, so the decoder returns no value and the file
        // is left to the other decodings.
        QTest::newRow("odd byte at the end") << le(QStringLiteral("Begin")) + 'x' << false << QString();
        // left(1) keeps only the high surrogate of the pair, so the text ends inside a letter and
        // is refused as UTF-16.
        QTest::newRow("surrogate cut off at the end") << le(QStringLiteral(u"\U0001F600").left(1)) << false
                                                      << QString();
        // Zero bytes between letters alone do not make UTF-16; only the mark does.
        QTest::newRow("no mark") << QByteArray("B\0e\0", 4) << false << QString();
        QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBF" "Begin") << false << QString();
    }
    void decodesUtf16()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, isUtf16);
        QFETCH(QString, text);
        // An empty optional means the bytes are not taken as UTF-16, which is what isUtf16 false
        // expects.
        const std::optional<QString> decoded = decodeUtf16DialogFileBytes(bytes);
        QCOMPARE(decoded.has_value(), isUtf16);
        if (isUtf16)
            QCOMPARE(*decoded, text);
    }

    // decodeDialogFileBytes always returns text; unlike the UTF-16 check it has no refusal.
    void decodesBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeDialogFileBytes(bytes), text);
    }

    // The value column is compared only for rows whose status is Read; for the others it is given
    // as 0 and ignored.
    void readsNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decimalPoint");
        QTest::addColumn<TwipsNumber::Status>("status");
        QTest::addColumn<float>("value");
        const auto read = TwipsNumber::Status::Read;
        const auto notANumber = TwipsNumber::Status::NotANumber;
        const auto outOfRange = TwipsNumber::Status::OutOfRange;
        const QString dot = QStringLiteral(".");
        const QString comma = QStringLiteral(",");
        QTest::newRow("whole") << "240" << dot << read << 240.f;
        QTest::newRow("white space and CR around") << " \t240  \r" << dot << read << 240.f;
        QTest::newRow("plus sign") << "+255" << dot << read << 255.f;
        QTest::newRow("minus sign") << "-120" << dot << read << -120.f;
        QTest::newRow("fraction") << "250.5" << dot << read << 250.5f;
        QTest::newRow("no whole part") << ".5" << dot << read << 0.5f;
        QTest::newRow("no fraction digits") << "5." << dot << read << 5.f;
        // 16777217 is one above 2^24 and has no float of its own; it rounds to 16777216 once, and
        // that float lies on the limit, so it reads.
        QTest::newRow("rounded once to the nearest float") << "16777217" << dot << read << 16777216.f;
        // The limit holds for the float kept, 2^24 twips either way.
        QTest::newRow("the limit") << "16777216" << dot << read << 16777216.f;
        // The fraction rounds away to -16777216, which is within the limit, so the sign and the
        // limit hold on the negative side too.
        QTest::newRow("minus the limit") << "-16777216.4" << dot << read << -16777216.f;
        // 16777218 is the next float after 2^24, the first value that lies beyond the limit, so it
        // is out of range rather than rounded back.
        QTest::newRow("first float beyond the limit") << "16777218" << dot << outOfRange << 0.f;
        QTest::newRow("far below the limit") << "-40000000000" << dot << outOfRange << 0.f;
        // The largest finite float is a number, but far beyond 2^24, so it is refused for range,
        // not for form.
        QTest::newRow("largest float") << "340282346638528859811704183484516925440" << dot << outOfRange << 0.f;
        // Sixty zeros then a 1 is far below the smallest float and comes out as 0, which is read,
        // not out of range.
        QTest::newRow("too close to 0 is 0") << QStringLiteral("0.%1").arg(QString(60, u'0')) + u'1' << dot << read << 0.f;
        QTest::newRow("comma locale") << "250,5" << comma << read << 250.5f;
        // Only the locale's decimal point is accepted, so a dot under a comma locale is not a
        // number at all.
        QTest::newRow("dot in comma locale") << "250.5" << comma << notANumber << 0.f;
        QTest::newRow("comma in dot locale") << "1,5" << dot << notANumber << 0.f;
        QTest::newRow("empty") << "" << dot << notANumber << 0.f;
        QTest::newRow("blanks only") << "  \r" << dot << notANumber << 0.f;
        QTest::newRow("sign only") << "-" << dot << notANumber << 0.f;
        QTest::newRow("point only") << "." << dot << notANumber << 0.f;
        QTest::newRow("two signs") << "+-1" << dot << notANumber << 0.f;
        QTest::newRow("two points") << "1.2.3" << dot << notANumber << 0.f;
        QTest::newRow("nan") << "nan" << dot << notANumber << 0.f;
        QTest::newRow("inf") << "inf" << dot << notANumber << 0.f;
        QTest::newRow("-infinity") << "-infinity" << dot << notANumber << 0.f;
        QTest::newRow("exponent") << "1e3" << dot << notANumber << 0.f;
        QTest::newRow("hexadecimal") << "0x10" << dot << notANumber << 0.f;
        QTest::newRow("digit grouping") << "1 000" << dot << notANumber << 0.f;
        QTest::newRow("unit after number") << "240twips" << dot << notANumber << 0.f;
        // A repeated key's two values joined by CRLF make one text that is not a single number.
        QTest::newRow("two values of a repeated key") << "240\r\n480" << dot << notANumber << 0.f;
        QTest::newRow("full-width digits") << QStringLiteral(u"\uFF12\uFF14") << dot << notANumber << 0.f;
        // Forty-one digits exceed the float range altogether and are expected to report out of
        // range, not not-a-number.
        QTest::newRow("above the float range") << QStringLiteral("1%1").arg(QString(40, u'0')) << dot << outOfRange << 0.f;
        QTest::newRow("below the float range") << QStringLiteral("-1%1").arg(QString(40, u'0')) << dot << outOfRange << 0.f;
    }
    void readsNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, decimalPoint);
        QFETCH(TwipsNumber::Status, status);
        QFETCH(float, value);
        // The decimal point is passed as a string rather than a locale so both separators can be
        // tried on the same text.
        const TwipsNumber number = readTwips(text, decimalPoint);
        QCOMPARE(number.status, status);
        // Compared with == instead of QCOMPARE, whose float comparison is fuzzy and would let a
        // value one bit off pass; the failure message shows the value read.
        if (number.isRead())
            QVERIFY2(number.value == value, qPrintable(printable(number.value))); // exact, not fuzzy
    }

    // Each row names a fixture, the record's position in load order, and the record it must hold;
    // the form comes first in example.dlg.
    void readsRecords_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("index");
        QTest::addColumn<ControlRecord>("expected");
        const QString cafe = QStringLiteral(u"Caf\u00E9 \u20AC 5");
        QTest::newRow("example form") << fixture("example.dlg") << 0
                                      << record("Form", "Dialog1", "Sample dialog", 2745, 3135, 6765, 4200);
        QTest::newRow("example label") << fixture("example.dlg") << 1
                                       << record("Label", "Label_1", "First name", 240, 360, 975, 255);
        QTest::newRow("example check box") << fixture("example.dlg") << 2
                                           << record("CheckBox", "Check_1", "Remember me", 240, 840, 2355, 315);
        QTest::newRow("capitals, keys in any order") << fixture("mixed-case.dlg") << 0
                                                     << record("LABEL", "Label_1", "First name", 240, 360, 975, 255);
        QTest::newRow("small letters") << fixture("mixed-case.dlg") << 1
                                       << record("checkbox", "Check_1", "Remember me", 240, 840, 2355, 315);
        QTest::newRow("mixed case") << fixture("mixed-case.dlg") << 2
                                    << record("TextBox", "Text_1", "Your name", 240, 1320, 2355, 345);
        // The outer quotes are removed only when the closing quote ends the value; here blanks
        // follow it, so the name keeps both quotes and the blanks.
        QTest::newRow("quotes removed; blanks after closing quote keep them")
            << fixture("quotes.dlg") << 0
            << record("Label", "\"Label_1\"   ", "Quoted caption", 240, 360, 975, 255);
        QTest::newRow("two double quotes are empty") << fixture("quotes.dlg") << 1
                                                     << record("Button", "Button_1", "", 240, 840, 1335, 375);
        QTest::newRow("inner quotes stay") << fixture("quotes.dlg") << 2
                                           << record("CheckBox", "Check \"1\"", "Say \"hello\" now", 240, 1320, 2355, 315);
        // Code 7 becomes CRLF in Text, while the same code in Name stays as it is.
        QTest::newRow("code 7 is a line break in Text only")
            << fixture("editbox-bell.dlg") << 0
            << record("EditBox", "Notes\aBox", "First line\r\nSecond line\r\n", 240, 360, 2535, 915);
        QTest::newRow("unknown kind is read like any") << fixture("unknown-kind.dlg") << 1
                                                       << record("Frame", "Frame_1", "Group", 120, 120, 3000, 2000);
        QTest::newRow("blanks around numbers") << fixture("blanks-around-number.dlg") << 0
                                               << record("Label", "Label_1", "Spaced", 240, 360, 975, 255);
        QTest::newRow("windows-1252") << fixture("cp1252.dlg") << 0 << record("Label", "Label_1", cafe, 240, 360, 975, 255);
        QTest::newRow("utf-8") << fixture("utf8.dlg") << 0 << record("Label", "Label_1", cafe, 240, 360, 975, 255);
        QTest::newRow("utf-8 with byte-order mark") << fixture("utf8-bom.dlg") << 0
                                                    << record("Label", "Label_1", cafe, 240, 360, 975, 255);
        QTest::newRow("whole twips") << fixture("fractional.dlg") << 0
                                     << record("Label", "Label_1", "Whole", 250, 360, 975, 255);
        // Fractions are kept as read, and the height is expected as negative zero.
        QTest::newRow("fractional twips kept") << fixture("fractional.dlg") << 1
                                               << record("Label", "Label_2", "Half", 250.5f, 0.25f, 975.75f, -0.f);
        // A key matches where it ends a longer word, so ToolTipText adds to Text: the expected
        // text holds both values joined by CRLF.
        QTest::newRow("key ending a longer word counts") << fixture("tooltiptext.dlg") << 0
                                                         << record("Button", "Button_1", "OK\r\nSaves the form", 240, 840,
                                                                   1335, 375);
    }
    void readsRecords()
    {
        QFETCH(QString, path);
        QFETCH(int, index);
        QFETCH(ControlRecord, expected);
        // Loaded with the C locale, so every fixture's numbers use a dot as their decimal point.
        const DialogFileLoad load = loadDialogFile(path, QLocale::c());
        QVERIFY2(load.succeeded(), qPrintable(load.errorMessage()));
        // Checked first so that at() is never called past the end of a short load.
        QVERIFY(index < load.value().size());
        QCOMPARE(load.value().at(index), expected);
    }

    // Pairs of fixtures written differently on disk that must yield the same records, with the
    // count of records in the first.
    void readAlike_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("samePath");
        QTest::addColumn<int>("count");
        QTest::newRow("bare LF line ends") << fixture("example.dlg") << fixture("example-lf.dlg") << 3;
        QTest::newRow("windows-1252 and utf-8") << fixture("cp1252.dlg") << fixture("utf8.dlg") << 1;
        QTest::newRow("utf-8 and utf-16 LE with byte-order mark")
            << fixture("utf8.dlg") << fixture("utf16le-bom.dlg") << 1;
        QTest::newRow("utf-8 and utf-16 BE with byte-order mark")
            << fixture("utf8.dlg") << fixture("utf16be-bom.dlg") << 1;
        // Read before UTF-16 files were: its first letters are the marks' bytes.
        QTest::newRow("windows-1252 starting with \"\u00FF\u00FE\"")
            << fixture("cp1252.dlg") << fixture("cp1252-starting-with-bom-letters.dlg") << 1;
    }
    // Only the first load's success and count are checked; the second must then compare equal
    // record by record, which also fails if it loaded nothing.
    void readAlike()
    {
        QFETCH(QString, path);
        QFETCH(QString, samePath);
        QFETCH(int, count);
        const DialogFileLoad load = loadDialogFile(path, QLocale::c());
        const DialogFileLoad same = loadDialogFile(samePath, QLocale::c());
        QVERIFY2(load.succeeded(), qPrintable(load.errorMessage()));
        QCOMPARE(load.value().size(), count);
        QCOMPARE(same.value(), load.value());
    }

    // How blocks are told apart, on small texts.
    void findsBlocks_data()
    {
        // Each row gives a text and the kinds of the records it must parse into, in order.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("kinds");
        const QString label = labelBlock(QStringLiteral("L"));
        // Lines before the first Begin are skipped, so a title line yields no record.
        QTest::newRow("title line ignored") << "My dialog\r\n" + label << QStringList{"Label"};
        QTest::newRow("rest of the End line ignored")
            << QString(label).replace(QStringLiteral("End\r\n"), QStringLiteral("End of label\r\n")) + label
            << QStringList{"Label", "Label"};
        // The vertical tab breaks the Button's Begin line, so no Button record is made and only
        // the label that follows is found.
        QTest::newRow("vertical tab breaks a block") << "Begin Button\v" + label << QStringList{"Label"};
        // A second Begin on the same line does not start a block; its kind joins the first with
        // CRLF into one kind.
        QTest::newRow("second begin joins the kinds")
            << QString(label).replace(QStringLiteral("Begin Label"), QStringLiteral("Begin Label Begin Button"))
            << QStringList{"Label\r\nButton"};
        // An unpaired surrogate in a value must not stop parsing.
        QTest::newRow("unpaired surrogate in a value")
            << QString(label).replace(QStringLiteral("Text = t"), QStringLiteral("Text = t") + QChar(0xD800))
            << QStringList{"Label"};
        // Exactly 100 blocks is within the limit; the 101-block file in refusesBadFiles is one
        // past it.
        QTest::newRow("100 blocks") << QString::fromLatin1(blocks(100)) << QStringList(100, QStringLiteral("Label"));
    }
    void findsBlocks()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, kinds);
        // parseDialogText works on text already decoded, so these rows skip file reading and
        // decoding.
        const DialogTextParse parse = parseDialogText(text, QLocale::c());
        QVERIFY2(parse.succeeded(), qPrintable(parse.fault));
        QStringList found;
        for (const ControlRecord &r : parse.records)
            found.append(r.Kind);
        QCOMPARE(found, kinds);
    }

    // The same text with 250,5 parses under a German locale and is refused under a US English one,
    // whose fault names the value and shows dot-decimal examples.
    void followsRegionalDecimalPoint()
    {
        const QString text = labelBlock(QStringLiteral("L")).replace(QStringLiteral("Left = 1"), QStringLiteral("Left = 250,5"));
        const DialogTextParse german = parseDialogText(text, QLocale(QLocale::German, QLocale::Germany));
        QVERIFY2(german.succeeded(), qPrintable(german.fault));
        QCOMPARE(german.records.first().Left, 250.5f);
        const DialogTextParse english = parseDialogText(text, QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(!english.succeeded());
        QVERIFY2(english.fault.contains(QStringLiteral("\"250,5\" is not a number")), qPrintable(english.fault));
        QVERIFY2(english.fault.contains(QStringLiteral("such as 240 or 250.5")), qPrintable(english.fault));
    }

    // Each file below cannot be loaded: the message names the file and the
    // fault, the load has no records, and so nothing reaches the design.
    void refusesBadFiles_data()
    {
        // Each row gives a path and the fault that must follow the file name in the message built
        // by messageFor.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fault");
        // The reason comes from the system, in its own words.
        const QString missing = vantrel::test::testDataPath("/fixtures/no-such-file.dlg");
        // Opening a folder as a file fails, and that failure's own wording is expected.
        const QString folder = vantrel::test::testDataPath("/fixtures");
        QTest::newRow("missing file") << missing << "The file cannot be opened: " + openFailure(missing) + ".";
        QTest::newRow("folder") << folder << "The file cannot be opened: " + openFailure(folder) + ".";
        QTest::newRow("no block") << fixture("bad-no-block.dlg")
                                  << "The file holds no block. Each control is described by a block that starts with "
                                     "\"Begin\" and its kind, such as \"Begin Label\", and ends with \"End\".";
        QTest::newRow("101 blocks") << m_temp.filePath(QStringLiteral("101-blocks.dlg"))
                                    << "The file holds more than 100 blocks; a dialog file may hold at most 100.";
        QTest::newRow("no kind") << fixture("bad-no-kind.dlg")
                                 << "Block 1 (line 1) names no kind: \"Begin\" must be followed by a kind such as "
                                    "Label or Button.";
        QTest::newRow("missing key") << fixture("bad-missing-top.dlg")
                                     << "Block 2 (Label, line 9) has no Top key. Note that the letters \"end\" end a "
                                        "block wherever they stand, even inside a word such as \"Send\", so a value "
                                        "holding them cuts the block short.";
        QTest::newRow("end inside a value") << fixture("bad-send-caption.dlg")
                                            << "Block 1 (Button, line 1) has no Text, Width, Height, Left and Top keys. "
                                               "The block ends early, at \"Send\": the letters \"end\" end a block "
                                               "wherever they stand, even inside a word.";
        QTest::newRow("lone quote for Text") << fixture("bad-lone-quote-text.dlg")
                                             << "Block 1 (Label, line 1): the Text value is a lone double quote (\"). "
                                                "Write two double quotes (\"\") for an empty Text.";
        QTest::newRow("lone quote for Name") << fixture("bad-lone-quote-name.dlg")
                                             << "Block 1 (Label, line 1): the Name value is a lone double quote (\"). "
                                                "Write two double quotes (\"\") for an empty Name.";
        QTest::newRow("word for a number") << fixture("bad-width-word.dlg")
                                           << "Block 2 (Label, line 9): the Width value \"wide\" is not a number. Write "
                                              "it in twips as a plain decimal number, such as 240 or 250.5.";
        QTest::newRow("key given twice") << fixture("bad-left-twice.dlg")
                                         << "Block 1 (Label, line 1): the Left key is given 2 times, but a number can "
                                            "be given only once. A key also counts where it ends a longer word, as in "
                                            "\"BorderLeft\".";
        // An empty value makes the key take the whole next line as its value, which the message
        // quotes.
        QTest::newRow("empty number took the next line")
            << fixture("bad-empty-height.dlg")
            << "Block 1 (Label, line 1): Height has no value after \"=\", so it took the next line, \"Left = 240\", as "
               "its value, and that is not a number.";
        QTest::newRow("nan") << fixture("bad-nan.dlg")
                             << "Block 1 (Label, line 1): the Left value \"nan\" is not a number. Write it in twips as "
                                "a plain decimal number, such as 240 or 250.5.";
        QTest::newRow("inf") << fixture("bad-inf.dlg")
                             << "Block 1 (Label, line 1): the Top value \"inf\" is not a number. Write it in twips as "
                                "a plain decimal number, such as 240 or 250.5.";
        // The message cuts the long value short and ends it with an ellipsis.
        QTest::newRow("number beyond any float") << fixture("bad-huge-number.dlg")
                                                 << QStringLiteral(u"Block 1 (Label, line 1): the Width value "
                                                                   u"\"1000000000000000000000000000000000000000\u2026\" "
                                                                   u"is out of range: positions and sizes lie between "
                                                                   u"-16777216 and 16777216 twips.");
        QTest::newRow("position beyond the limit")
            << fixture("bad-left-beyond-limit.dlg")
            << "Block 1 (Label, line 1): the Left value \"-40000000000\" is out of range: positions and sizes lie "
               "between -16777216 and 16777216 twips.";
        // A block of an unknown kind still has its numbers checked against the limit.
        QTest::newRow("beyond the limit in a block that makes nothing")
            << fixture("bad-unknown-kind-beyond-limit.dlg")
            << "Block 1 (Frame, line 2): the Top value \"16777218\" is out of range: positions and sizes lie "
               "between -16777216 and 16777216 twips.";
        QTest::newRow("form height beyond the limit")
            << fixture("bad-form-height-beyond-limit.dlg")
            << "Block 1 (Form, line 1): the Height value \"999999999\" is out of range: positions and sizes lie "
               "between -16777216 and 16777216 twips.";
        // Zero twips at any scale is zero pixels, below the one-pixel minimum for a form.
        QTest::newRow("form of no size") << fixture("bad-form-zero-size.dlg")
                                         << "Block 1 (Form, line 1): the Width is 0 twips, which is 0 pixels on this "
                                            "screen, but a window's width must be 1 to 32767 pixels.";
        // 600000 twips is reported as 40000 pixels, which matches 15 twips per pixel.
        QTest::newRow("form wider than a window can be")
            << fixture("bad-form-too-wide.dlg")
            << "Block 1 (Form, line 1): the Width is 600000 twips, which is 40000 pixels on this screen, but a "
               "window's width must be 1 to 32767 pixels.";
        // A width below zero is refused for any kind, while a zero width is refused only for a
        // form.
        QTest::newRow("negative width") << fixture("bad-negative-width.dlg")
                                        << "Block 1 (Button, line 1): the Width is -120 twips, but a width cannot be "
                                           "negative.";
        QTest::newRow("negative form height") << fixture("bad-negative-height.dlg")
                                              << "Block 1 (Form, line 1): the Height is -1 twips, but a height cannot "
                                                 "be negative.";
    }
    void refusesBadFiles()
    {
        QFETCH(QString, path);
        QFETCH(QString, fault);
        const DialogFileLoad load = loadDialogFile(path, QLocale::c());
        // A refused load is also expected to have no records, so nothing from a bad file reaches
        // the design.
        QVERIFY(!load.succeeded());
        QCOMPARE(load.errorMessage(), messageFor(path, fault));
    }

    // A form's size must make a window on the screen it goes on: at least
    // one pixel, at most 32767, counted at that screen's twips per pixel.
    // Controls may be of any size within the limit, none included.
    void formSizeOnTheScreen_data()
    {
        // Each row parses one block at a given scale, the same for both axes.
        QTest::addColumn<QString>("block");
        QTest::addColumn<float>("twipsPerPixel");
        QTest::addColumn<QString>("fault"); // empty when the block is read
        const QString tooSmall = QStringLiteral("Block 1 (Form, line 1): the %1 is %2 twips, which is 0 pixels on "
                                                "this screen, but a window's %3 must be 1 to 32767 pixels.");
        // At 15 twips per pixel, 15 twips is exactly one pixel, the smallest window.
        QTest::newRow("one pixel at 96 DPI") << sizedBlock("Form", 15, 15) << 15.f << "";
        // 7.5 / 15 is half a pixel, which is expected to round to 0 pixels and so be refused.
        QTest::newRow("half a pixel rounds to none")
            << sizedBlock("Form", 15, 7.5) << 15.f << tooSmall.arg("Height", "7.5", "height");
        // 491505 / 15 = 32767 pixels, the largest allowed.
        QTest::newRow("largest window at 96 DPI") << sizedBlock("Form", 491505, 491505) << 15.f << "";
        // 491520 / 15 = 32768, one pixel past the limit.
        QTest::newRow("one pixel more at 96 DPI")
            << sizedBlock("Form", 491520, 4200) << 15.f
            << "Block 1 (Form, line 1): the Width is 491520 twips, which is 32768 pixels on this screen, but a "
               "window's width must be 1 to 32767 pixels.";
        // At 12 twips per pixel the same 491505 twips comes to 40958.75, shown as 40959 pixels.
        QTest::newRow("too high at 120 DPI")
            << sizedBlock("Form", 6765, 491505) << 12.f
            << "Block 1 (Form, line 1): the Height is 491505 twips, which is 40959 pixels on this screen, but a "
               "window's height must be 1 to 32767 pixels.";
        // At 10 twips per pixel the largest window is 327670 twips, 32767 pixels.
        QTest::newRow("largest window at 144 DPI") << sizedBlock("Form", 327670, 327670) << 10.f << "";
        // The pixel range applies to forms only: a label of zero size and a button larger than any
        // window both read.
        QTest::newRow("label of no size") << sizedBlock("Label", 0, 0) << 15.f << "";
        QTest::newRow("button larger than any window") << sizedBlock("Button", 600000, 600000) << 15.f << "";
    }
    void formSizeOnTheScreen()
    {
        QFETCH(QString, block);
        QFETCH(float, twipsPerPixel);
        QFETCH(QString, fault);
        // The scale is given explicitly so results do not depend on the screen the test runs on.
        const DialogTextParse parse = parseDialogText(block, QLocale::c(), TwipScale{twipsPerPixel, twipsPerPixel});
        QCOMPARE(parse.fault, fault);
        // A block is either read into one record with an empty fault, or refused with none.
        QCOMPARE(parse.records.size(), fault.isEmpty() ? 1 : 0);
    }

    // Each block's line is counted on from the block before it; the count
    // must come out as if it were counted from the top.
    void lineNumbersAcrossBlocks()
    {
        // Three note lines, eight lines per label block and two more note lines put the third
        // block's Begin at 3 + 8 + 2 + 8 + 1 = 22.
        const QString text = QStringLiteral("notes\r\n").repeated(3) + labelBlock(QStringLiteral("L1")) +
                             QStringLiteral("more notes\r\n\r\n") + labelBlock(QStringLiteral("L2")) +
                             labelBlock(QStringLiteral("L3")).replace(QStringLiteral("Width = 3"),
                                                                      QStringLiteral("Width = wide"));
        QCOMPARE(parseDialogText(text, QLocale::c()).fault,
                 QStringLiteral("Block 3 (Label, line 22): the Width value \"wide\" is not a number. Write it in "
                                "twips as a plain decimal number, such as 240 or 250.5."));
    }

    // Bytes read from memory are refused under the name given, not a path on disk; only the
    // message's start is checked, since its fault wording is covered elsewhere.
    void bytesInMemoryNameTheGivenFile()
    {
        const DialogFileLoad load = readDialogFile(QByteArray("nothing here"), QStringLiteral("pasted.dlg"));
        QVERIFY(load.errorMessage().startsWith(QStringLiteral("Cannot load the dialog file \"pasted.dlg\".\n\n")));
    }

private:
    // Holds the 101-block file for the whole run; the folder is removed when the test object is
    // destroyed.
    QTemporaryDir m_temp;
};

QTEST_GUILESS_MAIN(DialogFileReaderTest)
#include "DialogFileReaderTest.moc"
