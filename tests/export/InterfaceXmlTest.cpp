/*
 * Checks the Interface.xml document built from an export snapshot: byte-for-byte comparison with
 * golden files, parsing those files back into their texts, the text and attribute escaping rules,
 * how gatherExportSnapshot reads a Design, failure on out-of-range numbers, and the Ids written
 * for each kind. Snapshots are put together by small helpers, with Slot naming the five positions
 * of the controls array. Golden rows hold snapshot makers rather than snapshots, so each is built
 * only when its row runs, and goldenIsWellFormed reads the same files back.
 */
#include "support/TestFiles.h"
#include "core/Design.h"
#include "xmlfile/InterfaceXml.h"
#include "xmlfile/InterfaceXmlExport.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <algorithm>
#include <functional>

using namespace vantrel;
using vantrel::test::readAll;

namespace {

QString goldenPath(const QString &name)
{
    // testDataPath is given the golden subfolder with slashes on both sides, so the name is
    // appended as it is.
    return vantrel::test::testDataPath("/golden/") + name;
}

// Where two byte strings first differ, with the text around it, for a failure message.
QByteArray firstDifference(const QByteArray &actual, const QByteArray &expected)
{
    qsizetype i = 0;
    // i ends at the first unequal byte or at the end of the shorter array; equal arrays leave i at
    // their size.
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    // Rounding i down to even keeps the window on UTF-16 code unit boundaries; it then starts 40
    // bytes, 20 characters, earlier but never before 0: i = 57 gives 56 - 40 = 16.
    const qsizetype from = qMax<qsizetype>(0, (i & ~1) - 40);
    auto around = [from](const QByteArray &bytes) {
        const QByteArray part = bytes.mid(from, 100);
        // Reads the 100-byte window as UTF-16, an odd trailing byte dropped, with CR and LF shown
        // as escapes so line-ending differences are visible.
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(part.constData()), part.size() / 2)
            .replace(QStringLiteral("\r"), QStringLiteral("\\r"))
            .replace(QStringLiteral("\n"), QStringLiteral("\\n"))
            .toUtf8();
    };
    return "byte " + QByteArray::number(i) + " (sizes " + QByteArray::number(actual.size()) + " and " +
           QByteArray::number(expected.size()) + ")\n actual:   " + around(actual) + "\n expected: " +
           around(expected);
}

ExportedControl ctl(qint16 index, float left, float top, float width, const QString &caption = QString(),
                    bool visible = true)
{
    return {index, left, top, width, caption, visible};
}

// Indexes into ExportSnapshot::controls; the order matches the Ids the golden files list: Lbl,
// Edt, Chk, Opt, Btn.
enum Slot { Labels, Texts, Checks, Options, Buttons };

// Window size defaults to the 6765 by 4200 most rows use; the controls start empty.
ExportSnapshot snapshot(const QString &caption, const QString &windowId, double width = 6765,
                        double height = 4200)
{
    ExportSnapshot s;
    s.caption = caption;
    s.windowId = windowId;
    s.windowWidth = width;
    s.windowHeight = height;
    return s;
}

ExportSnapshot oneOfEach()
{
    ExportSnapshot s = snapshot(QStringLiteral("Order Form"), QStringLiteral("OrderWnd"));
    s.controls[Labels] = {ctl(1, 360, 240, 480, QStringLiteral("Name:"))};
    // The text box gets no caption, and its golden file reads back as "Edt1=" with no text.
    s.controls[Texts] = {ctl(1, 1200, 240, 2355)};
    s.controls[Checks] = {ctl(1, 360, 720, 2355, QStringLiteral("Express delivery"))};
    s.controls[Options] = {ctl(1, 360, 1200, 2475, QStringLiteral("Pay by card"))};
    s.controls[Buttons] = {ctl(1, 4320, 3000, 1335, QStringLiteral("OK"))};
    return s;
}

// The deleted case goes through a real design, so that reading the pools is
// covered too: the second label and the only text box are deleted, and an
// edit box, which is never written, stands on the surface.
ExportSnapshot deletedFromDesign()
{
    Design design;
    // Each control gets height 195, its words and visibility true before the design is gathered.
    auto place = [&design](ControlKind kind, float left, float top, float width, const QString &words) {
        const ControlRef ref = *design.createElement(kind);
        design.setGeometry(ref, left, top, width, 195);
        design.setWords(ref, words);
        design.setVisible(ref, true);
        return ref;
    };
    place(ControlKind::Label, 0, 0, 480, QStringLiteral("Label 1"));
    const ControlRef second = place(ControlKind::Label, 0, 360, 480, QStringLiteral("Label 2"));
    place(ControlKind::Label, 0, 720, 480, QStringLiteral("Label 3"));
    const ControlRef text = place(ControlKind::TextBox, 0, 1080, 2355, QStringLiteral("Text 1"));
    // Edit boxes are not among the exported kinds, so these words, line break included, must not
    // reach the document.
    place(ControlKind::EditBox, 0, 1440, 2535, QStringLiteral("Edit1\r\n"));
    // Gathering keeps hidden controls, as gatherReadsThePools shows, yet the golden file holds
    // only Lbl1 and Lbl3: hidden ones are skipped and the third label keeps index 3.
    design.setVisible(second, false);
    design.setVisible(text, false);
    return gatherExportSnapshot(design, 6765, 4200, QStringLiteral("Deleted"), QStringLiteral("Deleted"));
}

using SnapshotMaker = std::function<ExportSnapshot()>;

} // namespace

// Lets a std::function sit in a QTest data column.
Q_DECLARE_METATYPE(SnapshotMaker)

class InterfaceXmlTest : public QObject {
    Q_OBJECT
private slots:
    void golden_data()
    {
        QTest::addColumn<SnapshotMaker>("make");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("golden");

        // A maker, not a snapshot, so each row builds its input only when golden() runs it.
        QTest::newRow("empty design") << SnapshotMaker([] {
            return snapshot(QStringLiteral("My Window"), QStringLiteral("MainWindow"));
        }) << "." << "empty.xml";
        QTest::newRow("one of each kind") << SnapshotMaker(oneOfEach) << "." << "one_of_each.xml";
        // The same snapshot as the row above with a comma separator, which must match its own
        // golden file.
        QTest::newRow("decimal comma") << SnapshotMaker(oneOfEach) << "," << "one_of_each_comma.xml";
        QTest::newRow("two of a kind, four empty kinds after")
            << SnapshotMaker([] {
                   ExportSnapshot s = snapshot(QStringLiteral("Two"), QStringLiteral("Two"), 4800, 3600);
                   s.controls[Labels] = {ctl(1, 120, 120, 480, QStringLiteral("First")),
                                         ctl(2, 120, 480, 480, QStringLiteral("Second"))};
                   return s;
               })
            << "." << "two_labels.xml";
        QTest::newRow("empty kinds before and between")
            << SnapshotMaker([] {
                   ExportSnapshot s = snapshot(QStringLiteral("Gaps"), QStringLiteral("Gaps"));
                   s.controls[Checks] = {ctl(1, 240, 240, 2355, QStringLiteral("Remember me"))};
                   s.controls[Buttons] = {ctl(1, 240, 720, 1335, QStringLiteral("Close"))};
                   return s;
               })
            << "." << "empty_kinds.xml";
        QTest::newRow("deleted controls") << SnapshotMaker(deletedFromDesign) << "." << "deleted.xml";
        QTest::newRow("escaping and dropped characters")
            << SnapshotMaker([] {
                   // Caption and Id mix markup characters with U+0001 and U+FFFF, which
                   // goldenIsWellFormed expects to be dropped.
                   ExportSnapshot s = snapshot(QStringLiteral("Q&A <Tools> \"x\"\u0001 ok"),
                                               QStringLiteral("Main\"Wnd&<1>\uFFFF"));
                   s.controls[Labels] = {ctl(1, 120, 120, 480, QStringLiteral("Line one\r\nLine two"))};
                   QString check = QStringLiteral("Gr\u00f6\u00dfe \u2713 \U0001F600");
                   check += QChar(0xD800); // half of a pair
                   // The vertical tab, U+FFFE and the lone high surrogate before them are dropped,
                   // while the complete pair for U+1F600 stays.
                   check += QStringLiteral("\u000Bend\uFFFE");
                   s.controls[Checks] = {ctl(1, 120, 480, 2355, check)};
                   s.controls[Buttons] = {ctl(1, 120, 840, 1335, QStringLiteral("Tab\there"))};
                   return s;
               })
            << "." << "escaping.xml";
        // In the Id attribute a tab and the line breaks are character
        // references; in element text the caption's line breaks stay as typed.
        QTest::newRow("tab, LF and CR in the window ID")
            << SnapshotMaker([] {
                   ExportSnapshot s = snapshot(QStringLiteral("Two\r\nlines\tand a tab"),
                                               QStringLiteral("Main\tWnd\r\nTwo\rThree\nFour"));
                   s.controls[Labels] = {ctl(1, 120, 120, 480, QStringLiteral("a\tb"))};
                   return s;
               })
            << "." << "attribute_breaks.xml";
        QTest::newRow("negative, fractional and halfway values")
            << SnapshotMaker([] {
                   // Fractional window size with negative, fractional and halfway positions,
                   // pinning the number formatting byte for byte.
                   ExportSnapshot s = snapshot(QStringLiteral("Numbers"), QStringLiteral("Numbers"), 0.5625, 2.5625);
                   s.controls[Labels] = {ctl(1, -90, 15, 281.25, QStringLiteral("a")),
                                         ctl(2, 0.5625f, 1.6875f, -0.5625f, QStringLiteral("b")),
                                         ctl(3, -0.1f, 225, 2.25f, QStringLiteral("c")),
                                         ctl(4, 1125.5625f, -3000.5f, 7.875f, QStringLiteral("d"))};
                   return s;
               })
            << "." << "numbers.xml";
    }
    void golden()
    {
        QFETCH(SnapshotMaker, make);
        QFETCH(QString, separator);
        QFETCH(QString, golden);
        const QByteArray expected = readAll(goldenPath(golden));
        // A missing or unreadable golden file reads as empty and fails here, naming its path.
        QVERIFY2(!expected.isEmpty(), qPrintable(goldenPath(golden)));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const ExportReport report = exportInterfaceXml(make(), dir.path(), separator);
        QVERIFY2(report.written, qPrintable(report.message));
        const QByteArray actual = readAll(dir.filePath(QStringLiteral("Interface.xml")));
        // On a mismatch the message gives the first differing byte and the text around it in both.
        QVERIFY2(actual == expected, firstDifference(actual, expected).constData());
    }

    // The expected documents themselves must be XML a parser accepts, and
    // must carry the texts as they were typed, less the dropped characters.
    void goldenIsWellFormed_data()
    {
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("windowId");
        QTest::addColumn<QStringList>("controls"); // Id=caption
        QTest::newRow("empty") << "empty.xml" << "My Window" << "MainWindow" << QStringList();
        QTest::newRow("one of each") << "one_of_each.xml" << "Order Form" << "OrderWnd"
                                     << QStringList{"Lbl1=Name:", "Edt1=", "Chk1=Express delivery",
                                                    "Opt1=Pay by card", "Btn1=OK"};
        QTest::newRow("comma") << "one_of_each_comma.xml" << "Order Form" << "OrderWnd"
                               << QStringList{"Lbl1=Name:", "Edt1=", "Chk1=Express delivery",
                                              "Opt1=Pay by card", "Btn1=OK"};
        QTest::newRow("two labels") << "two_labels.xml" << "Two" << "Two" << QStringList{"Lbl1=First", "Lbl2=Second"};
        QTest::newRow("empty kinds") << "empty_kinds.xml" << "Gaps" << "Gaps"
                                     << QStringList{"Chk1=Remember me", "Btn1=Close"};
        QTest::newRow("deleted") << "deleted.xml" << "Deleted" << "Deleted"
                                 << QStringList{"Lbl1=Label 1", "Lbl3=Label 3"};
        // A parser reads the CR LF inside the caption as one LF.
        QTest::newRow("escaping") << "escaping.xml" << "Q&A <Tools> \"x\" ok" << "Main\"Wnd&<1>"
                                  << QStringList{"Lbl1=Line one\nLine two",
                                                 QStringLiteral("Chk1=Gr\u00f6\u00dfe \u2713 \U0001F600end"),
                                                 "Btn1=Tab\there"};
        // Unlike line breaks in element text, the references come back as
        // they were typed.
        QTest::newRow("attribute breaks") << "attribute_breaks.xml" << "Two\nlines\tand a tab"
                                          << "Main\tWnd\r\nTwo\rThree\nFour" << QStringList{"Lbl1=a\tb"};
        QTest::newRow("numbers") << "numbers.xml" << "Numbers" << "Numbers"
                                 << QStringList{"Lbl1=a", "Lbl2=b", "Lbl3=c", "Lbl4=d"};
    }
    void goldenIsWellFormed()
    {
        QFETCH(QString, golden);
        QFETCH(QString, caption);
        QFETCH(QString, windowId);
        QFETCH(QStringList, controls);

        QXmlStreamReader xml(readAll(goldenPath(golden)));
        QString readId;
        QStringList readCaptions; // Caption, then Title/Text
        QStringList readControls;
        QString currentControl;
        // Stops at the end of the document or at the first parse error, which is reported below.
        while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
            if (!xml.isStartElement())
                continue;
            const QStringView name = xml.name();
            if (name == u"Window") {
                readId = xml.attributes().value(QStringLiteral("Id")).toString();
                QCOMPARE(xml.attributes().value(QStringLiteral("Version")).toString(), QStringLiteral("1"));
            } else if (name == u"Control") {
                // Starts the entry as Id and "="; a Caption inside the control completes it, and a
                // control without one stays as just that.
                currentControl = xml.attributes().value(QStringLiteral("Id")).toString() + u'=';
                readControls << currentControl;
                // The type attribute in the XML Schema instance namespace must be present with a
                // value.
                QCOMPARE(xml.attributes().value(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                                                QStringLiteral("type"))
                             .isEmpty(),
                         false);
            } else if (name == u"Caption" || name == u"Text") {
                const QString text = xml.readElementText();
                // A Caption before any Control, and every Text, belong to the window, so a correct
                // file yields the window caption twice.
                if (readControls.isEmpty() || name == u"Text")
                    readCaptions << text;
                else
                    readControls.last() += text;
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(readId, windowId);
        QCOMPARE(readCaptions, QStringList({caption, caption}));
        QCOMPARE(readControls, controls);
    }

    void escape_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("attribute");
        QTest::newRow("plain is unchanged") << "Hello, World! 'x' ~ 100%" << "Hello, World! 'x' ~ 100%"
                                            << "Hello, World! 'x' ~ 100%";
        // The double quote is escaped only in attributes; the apostrophe in the row above stays as
        // it is in both.
        QTest::newRow("markup") << "a&b<c>d\"e" << "a&amp;b&lt;c&gt;d\"e" << "a&amp;b&lt;c&gt;d&quot;e";
        // Existing entities are not recognised: every ampersand is escaped.
        QTest::newRow("entity-looking text is escaped again") << "&amp;" << "&amp;amp;" << "&amp;amp;";
        QTest::newRow("tab, LF and CR: kept in text, references in attributes")
            << "a\tb\nc\rd\r\n" << "a\tb\nc\rd\r\n" << "a&#9;b&#10;c&#13;d&#13;&#10;";
        // The explicit length 8 keeps the leading NUL in the input; NUL, U+0008 and U+001F are
        // dropped while DEL, U+007F, stays.
        QTest::newRow("other controls dropped") << QString::fromUtf16(u"\u0000a\u0008b\u001Fc\u007Fd", 8)
                                                << "abc\u007Fd" << "abc\u007Fd";
        QTest::newRow("noncharacters FFFE FFFF dropped") << "x\uFFFEy\uFFFFz" << "xyz" << "xyz";
        QTest::newRow("pair kept, lone halves dropped")
            << QString(QChar(0xDC00)) + QStringLiteral("\U00010348") + QChar(0xD800) + QStringLiteral("!")
            << "\U00010348!" << "\U00010348!";
        QTest::newRow("empty") << "" << "" << "";
    }
    void escape()
    {
        QFETCH(QString, input);
        QFETCH(QString, text);
        QFETCH(QString, attribute);
        QCOMPARE(escapeXmlText(input), text);
        QCOMPARE(escapeXmlAttribute(input), attribute);
    }

    void emptyTextsLeaveEmptyElements()
    {
        // Empty caption and Id still give the elements, with CR LF line ends and the indentation
        // shown below.
        const InterfaceXmlText doc = buildInterfaceXml(snapshot(QString(), QString()), u".");
        QVERIFY(doc.ok);
        QVERIFY(doc.text.contains(QStringLiteral("\r\n   <Window Id=\"\" Version=\"1\">\r\n")));
        QVERIFY(doc.text.contains(QStringLiteral("\r\n           <Caption></Caption>\r\n")));
        QVERIFY(doc.text.contains(QStringLiteral("\r\n           <Title><Text></Text></Title>\r\n")));
    }

    // Only the exported pools are read, every created element with its index
    // and visibility, and no text of a text box.
    void gatherReadsThePools()
    {
        Design design;
        // Two of every kind, edit boxes included; width 300 + slot tells the kinds apart, left
        // grows with the index, and only index 1 stays visible.
        for (ControlKind kind : allControlKinds) {
            for (int i = 0; i < 2; ++i) {
                const ControlRef ref = *design.createElement(kind);
                design.setGeometry(ref, 10.5f * ref.index, 20.25f, 300 + kindSlot(kind), 999);
                design.setWords(ref, QStringLiteral("%1-%2").arg(kindSlot(kind)).arg(ref.index));
                design.setVisible(ref, ref.index == 1);
            }
        }
        const ExportSnapshot s = gatherExportSnapshot(design, 1.5, 2.5, QStringLiteral("C"), QStringLiteral("I"));
        QCOMPARE(s.windowWidth, 1.5);
        QCOMPARE(s.windowHeight, 2.5);
        QCOMPARE(s.caption, QStringLiteral("C"));
        QCOMPARE(s.windowId, QStringLiteral("I"));
        // exportedKinds gives the kind of each slot of controls, so the edit boxes made above
        // appear in none.
        for (size_t k = 0; k < exportedKinds.size(); ++k) {
            const ControlKind kind = exportedKinds[k];
            // Both controls are gathered, the hidden second one included, its visibility carried
            // as a flag.
            QCOMPARE(s.controls[k].size(), size_t(2));
            for (int i = 0; i < 2; ++i) {
                const ExportedControl &c = s.controls[k][size_t(i)];
                QCOMPARE(c.index, qint16(i + 1));
                QCOMPARE(c.left, 10.5f * (i + 1));
                QCOMPARE(c.top, 20.25f);
                QCOMPARE(c.width, float(300 + kindSlot(kind)));
                QCOMPARE(c.visible, i == 0);
                const QString words = QStringLiteral("%1-%2").arg(kindSlot(kind)).arg(i + 1);
                // Text boxes are gathered with an empty caption whatever words they hold.
                QCOMPARE(c.caption, kind == ControlKind::TextBox ? QString() : words);
            }
        }
    }

    // A value no design holds fails the build and says which one.
    void unwritableNumberFailsTheBuild_data()
    {
        QTest::addColumn<bool>("inWindow");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("failure");
        const QString range = QStringLiteral(" is not a number between -16777216 and 16777216 twips.");
        QTest::newRow("control position not a number")
            << false << std::numeric_limits<double>::quiet_NaN() << "The position of Btn3" + range;
        // -16777218 is two past the limit; a float holds it exactly, as floats step by 2 at that
        // size, so float(value) below keeps it out of range.
        QTest::newRow("control position beyond the limit") << false << -16777218.0 << "The position of Btn3" + range;
        QTest::newRow("window height infinite")
            << true << std::numeric_limits<double>::infinity() << "The window height" + range;
        // Half a unit past the limit in the window height, which stays a double.
        QTest::newRow("window height beyond the limit") << true << 16777216.5 << "The window height" + range;
    }
    void unwritableNumberFailsTheBuild()
    {
        QFETCH(bool, inWindow);
        QFETCH(double, value);
        QFETCH(QString, failure);
        ExportSnapshot s = snapshot(QStringLiteral("C"), QStringLiteral("I"));
        // Index 3 in the Buttons slot gives the Id Btn3 the failure text names.
        s.controls[Buttons] = {ctl(3, 0, 0, 100, QStringLiteral("B"))};
        if (inWindow)
            s.windowHeight = value;
        else
            s.controls[Buttons][0].top = float(value);
        const InterfaceXmlText doc = buildInterfaceXml(s, u".");
        QVERIFY(!doc.ok);
        // A failed build returns no partial text, only the failure message.
        QVERIFY(doc.text.isEmpty());
        QCOMPARE(doc.failure, failure);
    }

    // The Id every view names a control by is the one the document writes,
    // for every exported kind and index; a kind never written has none.
    void exportIdIsTheIdWritten_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("id");
        QTest::newRow("label") << int(ControlKind::Label) << 1 << "Lbl1";
        QTest::newRow("text box") << int(ControlKind::TextBox) << 12 << "Edt12";
        QTest::newRow("check box") << int(ControlKind::CheckBox) << 3 << "Chk3";
        QTest::newRow("option button") << int(ControlKind::OptionButton) << 32767 << "Opt32767";
        QTest::newRow("button") << int(ControlKind::Button) << 40 << "Btn40";
        // Edit boxes have no export Id; with no slot either, the test returns after the Id check.
        QTest::newRow("edit box") << int(ControlKind::EditBox) << 2 << "";
    }
    void exportIdIsTheIdWritten()
    {
        QFETCH(int, kind);
        QFETCH(int, index);
        QFETCH(QString, id);
        const ControlRef ref{ControlKind(kind), qint16(index)};
        QCOMPARE(exportIdOf(ref), id);
        const auto slot = std::find(exportedKinds.begin(), exportedKinds.end(), ref.kind);
        if (slot == exportedKinds.end())
            return;
        ExportSnapshot s = snapshot(QStringLiteral("C"), QStringLiteral("I"));
        // The kind's position in exportedKinds picks the slot of controls to fill.
        s.controls[size_t(slot - exportedKinds.begin())] = {ctl(ref.index, 0, 0, 100, QStringLiteral("w"))};
        const InterfaceXmlText doc = buildInterfaceXml(s, u".");
        QVERIFY(doc.ok);
        QXmlStreamReader xml(doc.text);
        QStringList written;
        while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
            if (xml.isStartElement() && xml.name() == u"Control")
                written << xml.attributes().value(QStringLiteral("Id")).toString();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // Exactly one Control, carrying the Id exportIdOf gives.
        QCOMPARE(written, QStringList{exportIdOf(ref)});
    }

    // Ids carry the pool index as a plain number, up to the pool's limit.
    void largestIndex()
    {
        ExportSnapshot s = snapshot(QStringLiteral("C"), QStringLiteral("I"));
        // 32767 is the largest qint16 index; zero position and width must still be written as "0".
        s.controls[Options] = {ctl(32767, 0, 0, 0, QStringLiteral("o"))};
        const InterfaceXmlText doc = buildInterfaceXml(s, u".");
        QVERIFY(doc.ok);
        QVERIFY(doc.text.contains(
            QStringLiteral("<Control xsi:type=\"RadioControl\" Id=\"Opt32767\">\r\n"
                           "                <Position Left=\"0\" Top=\"0\" Width=\"0\"/>\r\n")));
    }
};

QTEST_GUILESS_MAIN(InterfaceXmlTest)
#include "InterfaceXmlTest.moc"
