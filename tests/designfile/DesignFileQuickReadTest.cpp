// The quick reading of design files, straight from the text, against the
// full reading through QJsonDocument: every file this program writes is
// read quickly, and every text, written by hand or by another tool, loads
// or is refused exactly as the full reading does it.
#include "DesignFileTestSupport.h"

#include "core/Design.h"
#include "designfile/DesignFileReader.h"
#include "designfile/DesignFileWriter.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <limits>
#include <random>

using namespace vantrel;

namespace {

// One Label, as the writer lays it out, on one line.
const QByteArray smallest =
    R"({"format": "Vantrel Window Designer design", "version": 1, )"
    R"("window": {"caption": "W", "left": 0, "top": 0, "width": 6885, "height": 4620}, )"
    R"("counters": {"Label": 1, "TextBox": 0, "EditBox": 0, "CheckBox": 0, "OptionButton": 0, "Button": 0}, )"
    R"("elements": [{"kind": "Label", "index": 1, "left": 240, "top": 120, "width": 1335, "height": 375, )"
    R"("words": "Label1", "toolTip": "", "visible": true}]})"
    "\n";

// The smallest file with one piece of its text given otherwise.
QByteArray smallestWith(const QByteArray &from, const QByteArray &to)
{
    Q_ASSERT(smallest.count(from) == 1);
    return QByteArray(smallest).replace(from, to);
}

ControlRef placedControl(Design &design, ControlKind kind, float left, float top, const QString &words)
{
    const ControlRef ref = *design.createElement(kind);
    design.setGeometry(ref, left, top, 1335, 375);
    design.setWords(ref, words);
    design.setVisible(ref, true);
    return ref;
}

} // namespace

class DesignFileQuickReadTest : public QObject {
    Q_OBJECT
private slots:
    void writtenFilesAreReadQuickly_data();
    void writtenFilesAreReadQuickly();
    void otherTextsLoadAsBefore_data();
    void otherTextsLoadAsBefore();
    void numbersComeOutAsQJsonDocumentGivesThem();
    void largeFilesLoadAsTheirBytesRead_data();
    void largeFilesLoadAsTheirBytesRead();
    void listsCutInTwoReadAsInOne_data();
    void listsCutInTwoReadAsInOne();
};

void DesignFileQuickReadTest::writtenFilesAreReadQuickly_data()
{
    QTest::addColumn<DesignDocument>("document");
    const FormSettings window{QStringLiteral("Window"), 2745, 3135, 6885, 4620};
    QTest::newRow("empty") << DesignDocument{window, {}};
    {
        Design design;
        for (ControlKind kind : allControlKinds)
            placedControl(design, kind, 240, 120.5625f * float(kindSlot(kind)), QStringLiteral("Words"));
        design.setVisible({ControlKind::TextBox, 1}, false);
        design.bringToFront({ControlKind::Label, 1});
        QTest::newRow("every kind, one deleted, restacked") << DesignDocument{window, design.state()};
    }
    {
        // Texts with every escape the writer writes, UTF-8 of every length,
        // and a lone surrogate, which goes as an escape.
        Design design;
        const QString words = QStringLiteral("\"quoted\" \\ / \b\f\n\r\t \x01 caf\u00e9 \u20ac ") +
                              QString::fromUcs4(U"\U0001D11E") + QChar(0xD800) + QStringLiteral(" end");
        const ControlRef ref = placedControl(design, ControlKind::EditBox, 0, 0, words);
        design.setToolTip(ref, QString(QChar(0xDC00)) + QStringLiteral("x\uFFFE"));
        QTest::newRow("escapes and UTF-8") << DesignDocument{{words, 0, 0, 6885, 4620}, design.state()};
    }
    {
        // Floats at the edges of what the text carries: negative zero, the
        // float whose shortest text rounds twice, subnormal floats, long
        // fractions and the furthest a control may reach.
        Design design;
        const float values[] = {-0.0f, 0x1.5c87fap-84f, -0x1.5c87fap-84f, std::numeric_limits<float>::denorm_min(),
                                1e-40f, 0.1f, 1234.5677f, 16777216.0f, -16777216.0f, 7.038531e-26f, 3.4e-5f};
        int i = 0;
        for (float value : values) {
            const ControlRef ref = placedControl(design, ControlKind::Label, value, -value, QString());
            design.setGeometry(ref, value, -value, std::fabs(value), float(++i) * 0.3f);
        }
        QTest::newRow("edge floats") << DesignDocument{window, design.state()};
    }
    for (const char *fixture : {"example.vwd", "every-kind.vwd"}) {
        const FileLoad<DesignDocument> load = loadDesignFile(vantrel::test::testDataPath("/fixtures/") + QLatin1String(fixture));
        QVERIFY2(load.succeeded(), qPrintable(load.errorMessage()));
        QTest::newRow(fixture) << load.value();
    }
}

// The quick reading takes every file the writer writes, so that opening one
// never falls back to the slow one, and gives it back to the bit.
void DesignFileQuickReadTest::writtenFilesAreReadQuickly()
{
    QFETCH(DesignDocument, document);
    const QByteArray bytes = designFileBytes(document);
    const std::optional<DesignDocument> quick = readDesignFileQuickly(bytes);
    QVERIFY2(quick, "the quick reading gave up on a file this program wrote");
    compareDocuments(*quick, document);
    if (QTest::currentTestFailed())
        return;
    const FileLoad<DesignDocument> full = readDesignFileFully(bytes, QStringLiteral("written.vwd"));
    QVERIFY(full.succeeded());
    compareDocuments(*quick, full.value());
    if (QTest::currentTestFailed())
        return;
    // However small, a list of two elements or more is cut in two here.
    const std::optional<DesignDocument> inTwo = readDesignFileQuickly(bytes, {}, 1);
    QVERIFY2(inTwo, "the quick reading in two parts gave up on a file this program wrote");
    compareDocuments(*inTwo, document);
}

void DesignFileQuickReadTest::otherTextsLoadAsBefore_data()
{
    QTest::addColumn<QByteArray>("text");
    // Whether the quick reading takes the text; where it does not, the full
    // reading loads it or words its fault.
    QTest::addColumn<bool>("quick");

    QTest::newRow("as written") << smallest << true;
    QTest::newRow("no white space") << QByteArray(smallest).replace(", ", ",").replace(": ", ":") << true;
    QTest::newRow("white space of every kind")
        << QByteArray(smallest).replace(", ", " \t\r\n,\n\t ").replace(": ", "\r\n:\t") << true;
    QTest::newRow("members in another order")
        << smallestWith(R"("kind": "Label", "index": 1, )", "").replace(R"("visible": true)",
                                                                         R"("visible": true, "index": 1, "kind": "Label")")
        << true;
    QTest::newRow("members of the file in another order")
        << smallestWith(R"("format": "Vantrel Window Designer design", "version": 1, )", "")
               .replace(R"("counters")", R"("version": 1, "format": "Vantrel Window Designer design", "counters")")
        << true;
    QTest::newRow("unknown members")
        << smallestWith(R"("visible": true)", R"("visible": true, "more": {"a": [1, -2.5e3, "x", null, false, {}, []]})")
               .replace(R"("elements")", R"("note": "by hand", "elements")")
        << true;
    QTest::newRow("unknown member after the elements")
        << smallestWith("}]}\n", R"(}], "after": [[{"deep": true}]]})") << true;
    QTest::newRow("escaped key") << smallestWith(R"("kind")", R"("\u006bind")") << true;
    QTest::newRow("escaped file key") << smallestWith(R"("counters")", R"("counte\u0072s")") << true;
    QTest::newRow("escapes in words") << smallestWith(R"("Label1")", R"("a\"b\\c\/d\b\f\n\r\t\u00e9\u20AC")") << true;
    QTest::newRow("lone surrogates") << smallestWith(R"("Label1")", R"("\ud800x\uDC00")") << true;
    QTest::newRow("surrogate pair") << smallestWith(R"("Label1")", R"("\ud834\udd1e")") << true;
    QTest::newRow("NUL escape") << smallestWith(R"("Label1")", R"("a\u0000b")") << true;
    QTest::newRow("UTF-8 of every length")
        << smallestWith(R"("Label1")", "\"\x7f caf\xc3\xa9 \xe2\x82\xac \xf0\x9d\x84\x9e \xef\xbf\xbe\"") << true;
    QTest::newRow("empty words") << smallestWith(R"("Label1")", R"("")") << true;
    QTest::newRow("control byte in words") << smallestWith(R"("Label1")", "\"a\x01z\"") << false;
    QTest::newRow("unknown escape") << smallestWith(R"("Label1")", R"("a\xz")") << false;
    QTest::newRow("short \\u escape") << smallestWith(R"("Label1")", R"("\u12")") << false;
    QTest::newRow("overlong UTF-8") << smallestWith(R"("Label1")", "\"\xc0\x80\"") << false;
    QTest::newRow("surrogate in UTF-8") << smallestWith(R"("Label1")", "\"\xed\xa0\x80\"") << false;
    QTest::newRow("UTF-8 beyond U+10FFFF") << smallestWith(R"("Label1")", "\"\xf4\x90\x80\x80\"") << false;
    QTest::newRow("cut UTF-8") << smallestWith(R"("Label1")", "\"ab\xe2\x82\"") << false;
    // QJsonDocument drops a byte order mark that opens a text without
    // escapes, and keeps one anywhere else.
    QTest::newRow("byte order mark opening words") << smallestWith(R"("Label1")", "\"\xef\xbb\xbfLabel1\"") << false;
    QTest::newRow("byte order mark opening a caption") << smallestWith(R"("caption": "W")", "\"caption\": \"\xef\xbb\xbfW\"")
                                                       << false;
    QTest::newRow("byte order mark opening a key") << smallestWith(R"("caption")", "\"\xef\xbb\xbf" "caption\"") << false;
    QTest::newRow("byte order mark opening escaped words") << smallestWith(R"("Label1")", "\"\xef\xbb\xbf\\nL\"") << false;
    QTest::newRow("byte order mark inside words") << smallestWith(R"("Label1")", "\"L\xef\xbb\xbf" "1\"") << true;

    QTest::newRow("negative zero text") << smallestWith(R"("left": 240)", R"("left": "-0")") << true;
    QTest::newRow("negative zero text escaped") << smallestWith(R"("left": 240)", R"("left": "\u002d0")") << true;
    QTest::newRow("other text for twips") << smallestWith(R"("left": 240)", R"("left": "0")") << false;
    QTest::newRow("negative zero number") << smallestWith(R"("left": 240)", R"("left": -0)") << true;
    QTest::newRow("negative zero fraction") << smallestWith(R"("left": 240)", R"("left": -0.0)") << true;
    QTest::newRow("zero with exponent") << smallestWith(R"("left": 240)", R"("left": 0e5)") << false;
    QTest::newRow("fraction") << smallestWith(R"("left": 240)", R"("left": 120.5625)") << true;
    QTest::newRow("tenths") << smallestWith(R"("left": 240)", R"("left": -0.1)") << true;
    QTest::newRow("fraction with leading zeros") << smallestWith(R"("left": 240)", R"("left": 0.000123)") << true;
    QTest::newRow("long fraction") << smallestWith(R"("left": 240)", R"("left": 1234.56780000000000001234)") << true;
    QTest::newRow("fifteen digits") << smallestWith(R"("left": 240)", R"("left": 123456.789012345)") << true;
    QTest::newRow("seventeen digits") << smallestWith(R"("left": 240)", R"("left": -1677721.5999999999)") << true;
    QTest::newRow("exponent") << smallestWith(R"("left": 240)", R"("left": 1.5E+2)") << true;
    QTest::newRow("negative exponent") << smallestWith(R"("left": 240)", R"("left": 7.038531e-26)") << true;
    QTest::newRow("many fraction digits") << smallestWith(R"("left": 240)", R"("left": 0.00000000000000000000000001)")
                                          << true;
    QTest::newRow("subnormal double") << smallestWith(R"("left": 240)", R"("left": 1e-310)") << false;
    QTest::newRow("number too large") << smallestWith(R"("left": 240)", R"("left": 1e400)") << false;
    QTest::newRow("number too small") << smallestWith(R"("left": 240)", R"("left": 1e-400)") << false;
    QTest::newRow("point without digits") << smallestWith(R"("left": 240)", R"("left": 240.)") << false;
    QTest::newRow("point first") << smallestWith(R"("left": 240)", R"("left": .5)") << false;
    QTest::newRow("leading zero") << smallestWith(R"("left": 240)", R"("left": 0240)") << false;
    QTest::newRow("plus sign") << smallestWith(R"("left": 240)", R"("left": +240)") << false;
    QTest::newRow("twips out of range") << smallestWith(R"("left": 240)", R"("left": 16777217)") << false;
    QTest::newRow("twips not a number") << smallestWith(R"("left": 240)", R"("left": null)") << false;
    QTest::newRow("whole index as fraction") << smallestWith(R"("index": 1)", R"("index": 1.0)") << true;
    QTest::newRow("index as exponent") << smallestWith(R"("index": 1)", R"("index": 1e0)") << true;
    QTest::newRow("index not whole") << smallestWith(R"("index": 1)", R"("index": 1.5)") << false;
    QTest::newRow("index above the counter") << smallestWith(R"("index": 1)", R"("index": 2)") << false;
    QTest::newRow("big whole number") << smallestWith(R"("version": 1)", R"("version": 9007199254740993)") << false;
    QTest::newRow("version as fraction") << smallestWith(R"("version": 1)", R"("version": 1.0)") << true;

    QTest::newRow("key twice in an element")
        << smallestWith(R"("visible": true)", R"("visible": false, "visible": true)") << false;
    QTest::newRow("key twice in the window") << smallestWith(R"("caption": "W")", R"("caption": 1, "caption": "W")")
                                             << false;
    QTest::newRow("elements twice") << smallestWith("}]}\n", R"(}], "elements": []})") << false;
    QTest::newRow("counters after the elements")
        << smallestWith(R"("counters": {"Label": 1, "TextBox": 0, "EditBox": 0, "CheckBox": 0, "OptionButton": 0, "Button": 0}, )",
                        "")
               .replace("}]}\n", R"(}], "counters": {"Label": 1, "TextBox": 0, "EditBox": 0, "CheckBox": 0, "OptionButton": 0, "Button": 0}})")
        << false;
    QTest::newRow("byte order mark") << "\xef\xbb\xbf" + smallest << false;
    QTest::newRow("white space after") << smallest + " \r\n\t\n" << true;
    QTest::newRow("more after") << smallest + "x" << false;
    QTest::newRow("second object after") << smallest + "{}" << false;
    QTest::newRow("comma before the end") << smallestWith("}]}\n", "},]}") << false;
    QTest::newRow("comma after the last member") << smallestWith(R"("visible": true)", R"("visible": true,)") << false;
    QTest::newRow("missing colon") << smallestWith(R"("visible": true)", R"("visible" true)") << false;
    QTest::newRow("word run on") << smallestWith(R"("visible": true)", R"("visible": truex)") << false;
    QTest::newRow("deep unknown member")
        << smallestWith(R"("visible": true)", R"("visible": true, "deep": )" + QByteArray(100, '[') + QByteArray(100, ']'))
        << false;
    QTest::newRow("cut short") << smallest.left(smallest.size() / 2) << false;
    QTest::newRow("missing field") << smallestWith(R"(, "toolTip": "")", "") << false;
    QTest::newRow("element not an object") << smallestWith(R"("elements": [{)", R"("elements": [1, {)") << false;
    QTest::newRow("elements not a list") << smallestWith(R"("elements": [)", R"("elements": {"a": )").replace("}]}\n", "}}}")
                                         << false;
    QTest::newRow("unknown kind") << smallestWith(R"("kind": "Label")", R"("kind": "label")") << false;
    QTest::newRow("window below a pixel") << smallestWith(R"("width": 6885)", R"("width": 1)") << false;
    QTest::newRow("other format") << smallestWith("Vantrel Window Designer design", "Other") << false;
    QTest::newRow("newer version") << smallestWith(R"("version": 1)", R"("version": 2)") << false;
    QTest::newRow("an element missing") << smallestWith(R"("Button": 0)", R"("Button": 1)") << false;
    QTest::newRow("not an object") << QByteArray("[]") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void DesignFileQuickReadTest::otherTextsLoadAsBefore()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, quick);
    const QString name = QStringLiteral("by hand.vwd");
    const FileLoad<DesignDocument> full = readDesignFileFully(text, name);
    const FileLoad<DesignDocument> load = readDesignFile(text, name);
    QCOMPARE(load.succeeded(), full.succeeded());
    QCOMPARE(load.errorMessage(), full.errorMessage());
    if (full.succeeded()) {
        compareDocuments(load.value(), full.value());
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(readDesignFileQuickly(text).has_value(), quick);
    // Cut in two wherever it can be, the reading takes no more than in one.
    if (const std::optional<DesignDocument> inTwo = readDesignFileQuickly(text, {}, 1)) {
        QVERIFY(quick && full.succeeded());
        compareDocuments(*inTwo, full.value());
    }
}

// Decimal texts of every length and form, within the twips a control may
// have: what the quick reading takes, it takes to the same bit.
void DesignFileQuickReadTest::numbersComeOutAsQJsonDocumentGivesThem()
{
    std::mt19937 random(20261213);
    const auto pick = [&random](int lowest, int highest) {
        return std::uniform_int_distribution<int>(lowest, highest)(random);
    };
    int quickOnes = 0;
    constexpr int tries = 3000;
    for (int i = 0; i < tries; ++i) {
        QByteArray number = pick(0, 1) ? "-" : "";
        const int whole = pick(1, 7);
        for (int d = 0; d < whole; ++d)
            number += char('0' + pick(d == 0 && whole > 1 ? 1 : 0, 9));
        if (const int fraction = pick(0, 22)) {
            number += '.';
            for (int d = 0; d < fraction; ++d)
                number += char('0' + pick(0, 9));
        }
        if (pick(0, 3) == 0)
            number += (pick(0, 1) ? "e" : "E") + QByteArray::number(pick(-30, 0));
        const QByteArray text = smallestWith(R"("left": 240)", R"("left": )" + number);
        const FileLoad<DesignDocument> full = readDesignFileFully(text, QStringLiteral("n.vwd"));
        QVERIFY2(full.succeeded(), number.constData());
        const std::optional<DesignDocument> quick = readDesignFileQuickly(text);
        if (!quick)
            continue;
        ++quickOnes;
        const float got = quick->state.elements[0][0].Left;
        const float want = full.value().state.elements[0][0].Left;
        VERIFY_SAME_FLOAT(got, want, QString::fromLatin1(number));
    }
    QVERIFY(quickOnes > tries * 9 / 10);
}

void DesignFileQuickReadTest::largeFilesLoadAsTheirBytesRead_data()
{
    // A piece of the text given otherwise, where it first stands (in the
    // part of the list read on this thread) or where it last stands (in the
    // part read on a second one).
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("loads");
    const QByteArray firstWords = R"("Control 0")";
    const QByteArray lastWords = R"("Control 4999")";
    QTest::newRow("as written") << QByteArray() << QByteArray() << false << true;
    // The quick reading gives up on its last element, long after it gave
    // back the memory of what it had read: the full reading then reads the
    // whole file as before.
    QTest::newRow("given up at the end") << lastWords << QByteArray(R"("\x")") << false << true;
    QTest::newRow("fault at the end") << lastWords << QByteArray(R"("\ud800" x)") << false << false;
    QTest::newRow("given up at the start") << firstWords << QByteArray(R"("\x")") << true << true;
    QTest::newRow("fault at the start") << firstWords << QByteArray(R"("\ud800" x)") << true << false;
    // The last element takes the place of the first: a fault that only the
    // two parts together show.
    QTest::newRow("last element repeats the first")
        << QByteArray(R"("kind": "Button", "index": 5000)") << QByteArray(R"("kind": "Label", "index": 1)") << false
        << false;
}

// Loading from a file reads it as its bytes are read, when the quick
// reading gets through and when it gives up early or late in a large file.
void DesignFileQuickReadTest::largeFilesLoadAsTheirBytesRead()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(bool, first);
    QFETCH(bool, loads);
    Design design;
    for (ControlKind kind : allControlKinds) {
        for (int i = 0; i < 5000; ++i)
            placedControl(design, kind, float(i % 50) * 100.5f, float(i / 50) * 40, QStringLiteral("Control %1").arg(i));
    }
    QByteArray bytes = designFileBytes({{QStringLiteral("Large"), 0, 0, 6885, 4620}, design.state()});
    QVERIFY(bytes.size() > 4 << 20);
    QVERIFY(bytes.size() > 2 * quickReadingSecondThreadFrom);
    if (!from.isEmpty()) {
        const qsizetype at = first ? bytes.indexOf(from) : bytes.lastIndexOf(from);
        QVERIFY(at > 0);
        QVERIFY(first ? at < bytes.size() / 4 : at > bytes.size() * 3 / 4);
        bytes.replace(at, from.size(), to);
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("large.vwd"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    const FileLoad<DesignDocument> expected = readDesignFileFully(bytes, QDir::toNativeSeparators(path));
    QCOMPARE(expected.succeeded(), loads);
    const FileLoad<DesignDocument> load = loadDesignFile(path);
    QCOMPARE(load.succeeded(), loads);
    QCOMPARE(load.errorMessage(), expected.errorMessage());
    if (loads)
        compareDocuments(load.value(), expected.value());
    QCOMPARE(readDesignFileQuickly(bytes).has_value(), from.isEmpty());
}

namespace {

// Three Labels as the writer writes them, one a line; the second one's
// words are long, so that the middle of the list, where it is cut in two,
// falls within them.
QByteArray threeLabels()
{
    Design design;
    placedControl(design, ControlKind::Label, 0, 0, QStringLiteral("first"));
    placedControl(design, ControlKind::Label, 0, 400, QString(3000, QLatin1Char('x')));
    placedControl(design, ControlKind::Label, 0, 800, QStringLiteral("third"));
    return designFileBytes({{QStringLiteral("Three"), 0, 0, 6885, 4620}, design.state()});
}

} // namespace

void DesignFileQuickReadTest::listsCutInTwoReadAsInOne_data()
{
    QTest::addColumn<QByteArray>("text");
    // Whether the quick reading takes the text, in one part and cut in two.
    QTest::addColumn<bool>("quick");
    QTest::addColumn<bool>("inTwo");
    const QByteArray written = threeLabels();
    const QByteArray longWords = '"' + QByteArray(3000, 'x') + '"';
    QVERIFY(written.count(longWords) == 1);
    const auto with = [&](const QByteArray &from, const QByteArray &to) {
        Q_ASSERT(written.count(from) == 1);
        return QByteArray(written).replace(from, to);
    };
    QTest::newRow("as written") << written << true << true;
    QTest::newRow("no white space but line breaks")
        << QByteArray(written).replace(", ", ",").replace(": ", ":").replace("    ", "") << true << true;
    QTest::newRow("line breaks of another system") << QByteArray(written).replace("\n", "\r\n") << true << true;
    // What looks like the place between two elements, but is not.
    QTest::newRow("line break within words")
        << with(longWords, '"' + QByteArray(3000, 'x') + ",\n{\"") << false << false;
    QTest::newRow("line break within a list of an element")
        << with(longWords, longWords + R"(, "more": [1,)" + "\n" + R"({"a": 2}])") << true << false;
    QTest::newRow("line break within a list after the elements")
        << with("]\n}", R"(], "after": ")" + QByteArray(8000, 'y') + R"(", "more": [{"a": 1},)" + "\n" +
                              R"({"b": 2}]})")
        << true << false;
    QTest::newRow("line break before an object within an element")
        << with(longWords, longWords + R"(, "more": {"a": 1,)" + "\n" + R"("b": {}})") << true << true;
    // Faults that only the two parts together show, and one in each part.
    QTest::newRow("element in both parts") << with(R"("index": 3)", R"("index": 1)") << false << false;
    QTest::newRow("fault before the cut") << with(R"("first")", R"("\ud800" x)") << false << false;
    QTest::newRow("fault after the cut") << with(R"("third")", R"("\ud800" x)") << false << false;
    QTest::newRow("list not closed") << with("]\n}", "\n}") << false << false;
}

// A list of elements cut in two, each part read on a thread of its own,
// reads as it reads in one part; where a cut lands elsewhere than between
// two elements, the quick reading gives up and the full reading reads the
// text as before.
void DesignFileQuickReadTest::listsCutInTwoReadAsInOne()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, quick);
    QFETCH(bool, inTwo);
    const QString name = QStringLiteral("cut.vwd");
    const FileLoad<DesignDocument> full = readDesignFileFully(text, name);
    const FileLoad<DesignDocument> load = readDesignFile(text, name);
    QCOMPARE(load.succeeded(), full.succeeded());
    QCOMPARE(load.errorMessage(), full.errorMessage());
    QCOMPARE(readDesignFileQuickly(text).has_value(), quick);
    const std::optional<DesignDocument> twoParts = readDesignFileQuickly(text, {}, 1);
    QCOMPARE(twoParts.has_value(), inTwo);
    if (twoParts) {
        QVERIFY(full.succeeded());
        compareDocuments(*twoParts, full.value());
    }
}

QTEST_GUILESS_MAIN(DesignFileQuickReadTest)
#include "DesignFileQuickReadTest.moc"
