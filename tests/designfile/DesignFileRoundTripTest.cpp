#include "DesignFileTestSupport.h"

#include "core/DesignCommands.h"
#include "designfile/DesignFileFormat.h"
#include "designfile/DesignFileReader.h"
#include "designfile/DesignFileWriter.h"
#include "xmlfile/InterfaceXml.h"
#include "support/TestFiles.h"
#include "support/TestData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <limits>
#include <random>

using namespace vantrel;

namespace {

constexpr float boundTwips = 16777216; // 2^24, the furthest a control may stand or reach
constexpr float largestWindowTwips = 32767 * 15.f;

// Shortest text "7.038531e-26" read as a double lands on a float midpoint:
// the one positive float whose own shortest text does not come back.
const float roundsTwice = 0x1.5c87fap-84f;

FormSettings startWindow() { return {QStringLiteral("New Dialog"), 2745, 3135, 6885, 4620}; }

DesignDocument documentOf(const Design &design, const FormSettings &window = startWindow())
{
    return {window, design.state()};
}

ControlRef placed(Design &design, ControlKind kind, float left, float top, float width, float height,
                  const QString &words, bool visible = true)
{
    const ControlRef ref = *design.createElement(kind);
    design.setGeometry(ref, left, top, width, height);
    design.setWords(ref, words);
    design.setVisible(ref, visible);
    return ref;
}

DesignDocument everyKind()
{
    Design design;
    float y = 120;
    for (ControlKind kind : allControlKinds) {
        const ControlRef ref = placed(design, kind, 240, y, 2355, 345, QStringLiteral("Words %1").arg(y));
        design.setToolTip(ref, QStringLiteral("Control Name: Ctl_%1").arg(kindSlot(kind)));
        y += 480;
    }
    design.setWords({ControlKind::EditBox, 1}, QStringLiteral("First line\r\nSecond line\r\n"));
    return documentOf(design);
}

DesignDocument deletedAndRestacked()
{
    Design design;
    for (int i = 0; i < 3; ++i)
        addControl(design, ControlKind::Label, 6765, 4200);
    addControl(design, ControlKind::Button, 6765, 4200);
    addControl(design, ControlKind::Button, 6765, 4200);
    design.setVisible({ControlKind::Label, 2}, false);
    design.setVisible({ControlKind::Button, 2}, false);
    design.bringToFront({ControlKind::Label, 1});
    design.createElement(ControlKind::CheckBox); // created, never shown: the template's words and size
    return documentOf(design);
}

DesignDocument fractionalAndNegative()
{
    Design design;
    placed(design, ControlKind::Label, 0.5625f, -90.25f, 12.75f, 1e-3f, QStringLiteral("a"));
    placed(design, ControlKind::Label, -0.f, std::numeric_limits<float>::denorm_min(), roundsTwice, 1 / 3.f,
           QStringLiteral("b"));
    placed(design, ControlKind::TextBox, 0.1f, -1234.5678f, 2 / 3.f, 975.75f, QStringLiteral("c"));
    placed(design, ControlKind::Button, -roundsTwice, -0.1f, 0.f, -0.f, QStringLiteral("d"), false);
    return documentOf(design, {QStringLiteral("Fractions"), -1440.25f, -0.f, 6885.5f, 4620.125f});
}

DesignDocument awkwardTexts()
{
    Design design;
    const QStringList texts{
        QStringLiteral("Save & Exit"),
        QStringLiteral("Say \"hello\""),
        QStringLiteral("Line 1\r\nLine 2\r\n"),
        QStringLiteral(u"Emoji \U0001F600, caf\u00E9, \u4E2D\u6587, \u2028 and \uFEFF"),
        QStringLiteral("tab\tback\\slash/ <xml> 'single'"),
        QString(QChar(1)) + QChar(0x1F) + QChar(0x7F) + QChar(0) + QStringLiteral("controls"),
        QStringLiteral("lone ") + QChar(0xD800) + QStringLiteral(" and ") + QChar(0xDC00),
        QString(),
    };
    float top = 0;
    for (const QString &text : texts) {
        const ControlRef ref = placed(design, ControlKind::CheckBox, 0, top += 360, 2355, 315, text);
        design.setToolTip(ref, QStringLiteral("Control Name: ") + text);
    }
    return documentOf(design, {QStringLiteral(u"Caption & \"Quotes\"\r\nLine 2 \U0001F600"), 2745, 3135, 6885, 4620});
}

// Texts longer than the writer takes in one run of plain characters, with
// an escape, a character of two UTF-16 units, a lone surrogate or a
// character beyond ASCII just before, at and after the end of such a run.
DesignDocument longTexts()
{
    Design design;
    constexpr int run = 4096;
    const QString pair = QStringLiteral(u"\U0001F600");
    const QList<QString> specials{QStringLiteral("\""), QStringLiteral("\n"), pair, QString(QChar(0xD800)),
                                  QStringLiteral(u"\u00E9")};
    float top = 0;
    for (const QString &special : specials) {
        for (int at : {run - 2, run - 1, run, run + 1}) {
            const QString text = QString(at, QLatin1Char('a')) + special + QString(run + 3, QLatin1Char('b'));
            placed(design, ControlKind::Label, 0, top += 15, 2355, 315, text);
        }
    }
    placed(design, ControlKind::Label, 0, top += 15, 2355, 315, QString(3 * run, QLatin1Char('c')));
    return documentOf(design, {QString(run, QLatin1Char('W')) + pair, 2745, 3135, 6885, 4620});
}

DesignDocument nearTheLimits()
{
    Design design;
    placed(design, ControlKind::Label, -boundTwips, boundTwips, boundTwips, 0, QStringLiteral("far"));
    placed(design, ControlKind::Label, boundTwips, -boundTwips, 0, boundTwips, QStringLiteral("far too"));
    return documentOf(design, {QStringLiteral("Big"), -boundTwips, boundTwips, largestWindowTwips, largestWindowTwips});
}

// One pool holding all it can: index 32767, and every other one deleted.
DesignDocument fullPool()
{
    Design design;
    for (int i = 0; i < ControlPool::maxIndex; ++i) {
        const ControlRef ref = *addControl(design, ControlKind::OptionButton, 6765, 4200);
        design.setLeft(ref, float(i % 97) * 60.25f);
        design.setVisible(ref, i % 2 == 0);
    }
    addControl(design, ControlKind::Label, 6765, 4200);
    return documentOf(design);
}

void addDesigns()
{
    QTest::addColumn<DesignDocument>("document");
    QTest::newRow("empty design") << documentOf(Design());
    QTest::newRow("one of every kind") << everyKind();
    QTest::newRow("deleted elements, restacked") << deletedAndRestacked();
    QTest::newRow("fractional and negative geometry") << fractionalAndNegative();
    QTest::newRow("CR LF, &, quotes, emoji, controls, lone surrogates") << awkwardTexts();
    QTest::newRow("near the size limits") << nearTheLimits();
    QTest::newRow("long texts, escapes and pairs around a run's end") << longTexts();
    QTest::newRow("a full pool") << fullPool();
}

DesignDocument reread(const DesignDocument &document)
{
    const FileLoad<DesignDocument> load = readDesignFile(designFileBytes(document), QStringLiteral("test.vwd"));
    if (!load.succeeded()) {
        QTest::qFail(qPrintable(load.errorMessage()), __FILE__, __LINE__);
        return {};
    }
    return load.value();
}

QString exportedText(const DesignDocument &document)
{
    Design design;
    design.replaceState(document.state);
    const InterfaceXmlText xml = buildInterfaceXml(
        gatherExportSnapshot(design, document.window.Width, document.window.Height, QStringLiteral("Exported"),
                             QStringLiteral("Win1")),
        u".");
    return xml.ok ? xml.text : QStringLiteral("failed: ") + xml.failure;
}

// Each float as the writer puts it, read back the way the reader does.
std::vector<float> throughQtJson(const std::vector<float> &values)
{
    QByteArray json = "[";
    for (float value : values) {
        DesignFileFormat::appendTwips(json, value);
        json += ',';
    }
    json.back() = ']';
    QJsonParseError error;
    const QJsonArray array = QJsonDocument::fromJson(json, &error).array();
    std::vector<float> read;
    for (const QJsonValue &value : array)
        read.push_back(static_cast<float>(DesignFileFormat::twipsFromJson(value).value_or(std::nanf(""))));
    return read;
}

void verifyThroughQtJson(const std::vector<float> &values)
{
    const std::vector<float> read = throughQtJson(values);
    QCOMPARE(read.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
        VERIFY_SAME_FLOAT(read[i], values[i], QStringLiteral("value %1").arg(i));
}

// Elements of every kind in turn, whose Left, Top, Width and Height take
// the values in turn.
DesignDocument elementsWith(const std::vector<float> &values)
{
    Design design;
    for (size_t i = 0; i + 3 < values.size(); i += 4) {
        placed(design, allControlKinds[(i / 4) % allControlKinds.size()], values[i], values[i + 1],
               std::fabs(values[i + 2]), std::fabs(values[i + 3]), QString());
    }
    return documentOf(design);
}

} // namespace

class DesignFileRoundTripTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() { addDesigns(); }
    void roundTrip()
    {
        QFETCH(DesignDocument, document);
        QVERIFY(isConsistent(document.state));
        const DesignDocument back = reread(document);
        if (QTest::currentTestFailed())
            return;
        compareDocuments(back, document);
        if (QTest::currentTestFailed())
            return;
        // Nothing drifts: writing what was read gives the same bytes.
        QCOMPARE(designFileBytes(back), designFileBytes(document));
    }

    // The clipboard's records of a design's elements come back as they
    // were, in their order, through the same element reader.
    void controlRecordsRoundTrip_data() { addDesigns(); }
    void controlRecordsRoundTrip()
    {
        QFETCH(DesignDocument, document);
        std::vector<DesignControl> records;
        for (const ControlRef &ref : document.state.stacking)
            records.push_back(document.state.elements[kindSlot(ref.kind)][size_t(ref.index - 1)]);
        const QByteArray bytes = controlRecordsBytes(records);
        const FileLoad<std::vector<DesignControl>> load = readControlRecords(bytes);
        QVERIFY2(load.succeeded(), qPrintable(load.errorMessage()));
        QVERIFY(load.value() == records);
        QCOMPARE(controlRecordsBytes(load.value()), bytes); // -0 stays -0
    }

    void exportIsUnchanged_data() { addDesigns(); }
    void exportIsUnchanged()
    {
        QFETCH(DesignDocument, document);
        const QString before = exportedText(document);
        QVERIFY2(!before.startsWith(QStringLiteral("failed")), qPrintable(before));
        QCOMPARE(exportedText(reread(document)), before);
    }

    void nextAddIsUnchanged_data() { addDesigns(); }
    void nextAddIsUnchanged()
    {
        QFETCH(DesignDocument, document);
        Design before;
        before.replaceState(document.state);
        Design after;
        after.replaceState(reread(document).state);
        for (ControlKind kind : allControlKinds) {
            const std::optional<ControlRef> expected = addControl(before, kind, 6765, 4200);
            QCOMPARE(addControl(after, kind, 6765, 4200), expected);
        }
        QVERIFY(after.state() == before.state());
    }

    // The layout the header of DesignFileWriter.h shows, byte for byte: a
    // change here changes every file users have saved.
    void writesTheDocumentedLayout()
    {
        Design design;
        addControl(design, ControlKind::Label, 6765, 4200);
        const ControlRef button = *addControl(design, ControlKind::Button, 6765, 4200);
        design.setVisible(button, false);
        design.setGeometry(*addControl(design, ControlKind::TextBox, 6765, 4200), 240.5f, -0.f, 0.1f, 345);
        const DesignDocument document = documentOf(design);
        const QString fixture = vantrel::test::testDataPath("/fixtures/example.vwd");
        QCOMPARE(designFileBytes(document), test::readAll(fixture));
        const FileLoad<DesignDocument> load = loadDesignFile(fixture);
        QVERIFY2(load.succeeded(), qPrintable(load.errorMessage()));
        compareDocuments(load.value(), document);
    }

    // What the program wrote, it reads and writes again unchanged.
    void fixturesWriteBackUnchanged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("example") << QStringLiteral("example.vwd");
        QTest::newRow("every kind, awkward texts") << QStringLiteral("every-kind.vwd");
    }
    void fixturesWriteBackUnchanged()
    {
        QFETCH(QString, name);
        const QString path = vantrel::test::testDataPath("/fixtures/") + name;
        const FileLoad<DesignDocument> load = loadDesignFile(path);
        QVERIFY2(load.succeeded(), qPrintable(load.errorMessage()));
        QCOMPARE(designFileBytes(load.value()), test::readAll(path));
    }

    // A file written or changed by hand: keys in any order, fields the
    // format does not know, numbers in any JSON form, a byte-order mark.
    void readsHandWrittenFiles()
    {
        const QByteArray bytes =
            "\xEF\xBB\xBF{\"elements\":[{\"visible\":true,\"toolTip\":\"\",\"words\":\"Hi\",\"height\":1.95e2,"
            "\"width\":480.0,\"top\":-0.1,\"left\":1E1,\"index\":1,\"kind\":\"Label\",\"colour\":\"red\"}],"
            "\"counters\":{\"Button\":0,\"OptionButton\":0,\"CheckBox\":0,\"EditBox\":0,\"TextBox\":0,\"Label\":1},"
            "\"window\":{\"height\":4620,\"width\":6885,\"top\":3135,\"left\":2745,\"caption\":\"Hand\"},"
            "\"version\":1,\"format\":\"Vantrel Window Designer design\",\"comment\":\"mine\"}";
        Design design;
        placed(design, ControlKind::Label, 10, -0.1f, 480, 195, QStringLiteral("Hi"));
        const FileLoad<DesignDocument> load = readDesignFile(bytes, QStringLiteral("hand.vwd"));
        QVERIFY2(load.succeeded(), qPrintable(load.errorMessage()));
        compareDocuments(load.value(), documentOf(design, {QStringLiteral("Hand"), 2745, 3135, 6885, 4620}));
    }

    void exactFloats_data()
    {
        QTest::addColumn<float>("value");
        QTest::newRow("0.5625") << 0.5625f;
        QTest::newRow("0.1") << 0.1f;
        QTest::newRow("1/3") << 1 / 3.f;
        QTest::newRow("-2/3") << -2 / 3.f;
        QTest::newRow("250.5") << 250.5f;
        QTest::newRow("-1234.5678") << -1234.5678f;
        QTest::newRow("16777215") << 16777215.f;
        QTest::newRow("8388607.5") << 8388607.5f;
        QTest::newRow("2^24") << boundTwips;
        QTest::newRow("-0") << -0.f;
        QTest::newRow("+0") << 0.f;
        QTest::newRow("smallest subnormal") << std::numeric_limits<float>::denorm_min();
        QTest::newRow("largest subnormal") << std::nextafter(std::numeric_limits<float>::min(), 0.f);
        QTest::newRow("smallest normal") << -std::numeric_limits<float>::min();
        QTest::newRow("shortest text rounds twice") << roundsTwice;
        QTest::newRow("shortest text rounds twice, negative") << -roundsTwice;
        QTest::newRow("largest float") << std::numeric_limits<float>::max();
        QTest::newRow("1e20") << 1e20f;
        QTest::newRow("-1e-20") << -1e-20f;
    }
    void exactFloats()
    {
        QFETCH(float, value);
        verifyThroughQtJson({value});
        if (std::fabs(value) > boundTwips)
            return; // no window reaches that far; the reader refuses it
        const DesignDocument document = elementsWith({value, -value, value, -value});
        compareDocuments(reread(document), document);
    }

    void exactRandomFloats()
    {
        std::mt19937 random(20261213);
        // Any finite float, from its bits.
        std::vector<float> anyFloat;
        std::uniform_int_distribution<quint32> bits;
        while (anyFloat.size() < 200000) {
            const float value = std::bit_cast<float>(bits(random));
            if (std::isfinite(value))
                anyFloat.push_back(value);
        }
        verifyThroughQtJson(anyFloat);
        if (QTest::currentTestFailed())
            return;

        // Through whole files: floats within reach of a window, and fractions
        // such as a drag or a .dlg file gives.
        std::vector<float> geometry;
        for (float value : anyFloat) {
            if (std::fabs(value) <= boundTwips)
                geometry.push_back(value);
        }
        std::uniform_int_distribution<int> whole(-1 << 20, 1 << 20);
        std::uniform_int_distribution<int> power(0, 12);
        for (int i = 0; i < 40000; ++i) {
            geometry.push_back(float(whole(random)) / float(1 << power(random)));
            geometry.push_back(float(whole(random)) / 100.f);
        }
        const DesignDocument document = elementsWith(geometry);
        compareDocuments(reread(document), document);
    }

    // Nothing the program makes is not finite, but should it ever be, the
    // file stays valid JSON and the value is refused when the file is read.
    void valuesNotFiniteAreRefusedOnReading()
    {
        Design design;
        placed(design, ControlKind::Label, 0, std::numeric_limits<float>::infinity(), 480, 195, QString());
        const FileLoad<DesignDocument> load = readDesignFile(designFileBytes(documentOf(design)), QStringLiteral("t.vwd"));
        QVERIFY(!load.succeeded());
        QCOMPARE(load.errorMessage(), QStringLiteral("Cannot load the design file \"t.vwd\".\n\nElement 1 (Label 1): the "
                                                     "\"top\" field must be a number."));
    }

    void savesAndOpensFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("design.vwd"));
        const DesignDocument first = everyKind();
        QVERIFY(saveDesignFile(fractionalAndNegative(), path).ok);
        const FileWriteResult saved = saveDesignFile(first, path);
        QVERIFY2(saved.ok, qPrintable(saved.error));
        QCOMPARE(test::readAll(path), designFileBytes(first));
        const FileLoad<DesignDocument> load = loadDesignFile(path);
        QVERIFY2(load.succeeded(), qPrintable(load.errorMessage()));
        compareDocuments(load.value(), first);
    }

    void failedSaveSaysWhy()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("no-such-folder/design.vwd"));
        const FileWriteResult saved = saveDesignFile(everyKind(), path);
        QVERIFY(!saved.ok);
        QVERIFY(!saved.error.isEmpty());
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(DesignFileRoundTripTest)
#include "DesignFileRoundTripTest.moc"
