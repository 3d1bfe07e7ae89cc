// Reading Interface.xml back: the export's own documents come back byte for
// byte, documents made by hand open as their author meant, and every fault
// is refused with the file, the line and what is wrong.
#include "support/TestFiles.h"

#include "core/Design.h"
#include "core/GeometryLimits.h"
#include "core/StartupWindow.h"
#include "xmlfile/HostUnits.h"
#include "xmlfile/InterfaceXml.h"
#include "xmlfile/HostNumber.h"
#include "xmlfile/InterfaceXmlReader.h"
#include "support/TestData.h"

#include <QStringEncoder>
#include <QtTest>
#include <bit>
#include <cmath>

using namespace vantrel;
using vantrel::test::readAll;

namespace {

// Golden files are found by going up from the test data folder and into export/golden, so these
// tests read the very files the export tests compare against.
QString goldenPath(const QString &name) { return vantrel::test::testDataPath("/../export/golden/") + name; }

// The settings a read document is placed from. Hand-made documents carry no Left or Top for the
// window, and the expectations show such a window standing at 2745,3135, the first two numbers
// given here.
const FormSettings placeFrom{StartupWindow::caption(), 2745, 3135, 6765, 4200};

// The bytes Create XML writes for the document: the window at the size read,
// the texts read, the numbers with the given separator.
QByteArray exportedBytes(const DesignDocument &document, QStringView separator)
{
    // A fresh Design gets the read state so that the export sees exactly what the reader produced
    // and nothing left over from another test.
    Design design;
    design.replaceState(document.state);
    // A document without its own texts is exported with default-constructed ones, so the
    // comparison still runs rather than failing on a missing value.
    const ExportTexts texts = document.exportTexts.value_or(ExportTexts{});
    const InterfaceXmlText text = buildInterfaceXml(
        gatherExportSnapshot(design, document.window.Width, document.window.Height, texts.caption, texts.windowId),
        separator);
    // A build failure is returned as readable bytes, so the QCOMPARE that follows shows the reason
    // instead of an empty array.
    if (!text.ok)
        return "not built: " + text.failure.toUtf8();
    // The result is the FF FE byte-order mark followed by the text's UTF-16 code units as QString
    // holds them, which is the form the golden files are compared in.
    return QByteArray("\xFF\xFE", 2) +
           QByteArray(reinterpret_cast<const char *>(text.text.utf16()), text.text.size() * 2);
}

// Every read names its source "in.xml", which is why the refusal messages checked below quote that
// name.
FileLoad<DesignDocument> read(const QByteArray &bytes) { return readInterfaceXml(bytes, QStringLiteral("in.xml"), placeFrom); }

// Same framing as exportedBytes, for texts edited in the test rather than built by the export.
QByteArray utf16le(const QString &text)
{
    return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// Nine significant digits are enough to print any float unambiguously, so two different twip
// values never look alike in the expected lines.
QString number(float value) { return QString::number(value, 'g', 9); }

// One line per created element: "Lbl2 120 240 480x195 'Name:'", with
// "deleted" for a hidden one; then the window and the texts.
QStringList described(const DesignDocument &document)
{
    // Lines follow exportedKinds and then each kind's slot order, not the document's order; this
    // is why "controls out of order" expects Lbl1 before Btn1 and Btn1 before Btn2.
    QStringList lines;
    for (const ControlKind kind : exportedKinds) {
        for (const DesignControl &c : document.state.elements[kindSlot(kind)]) {
            // The Id is rebuilt from the kind's prefix and the element's index, the same way the
            // export names it, so a wrong index shows up as a wrong Id.
            const QString id = QLatin1StringView(exportedKindInfo(kind).idPrefix) + QString::number(c.index);
            // Hidden elements print only their Id, so the gap-filling entries a reader creates for
            // missing numbers can be checked without their placeholder geometry.
            lines << (c.visible ? QStringLiteral("%1 %2 %3 %4x%5 '%6'")
                                      .arg(id, number(c.Left), number(c.Top), number(c.Width), number(c.Height),
                                           c.words)
                                : id + QStringLiteral(" deleted"));
        }
    }
    // The window line comes after all controls and shows the window's size and place in twips.
    lines << QStringLiteral("window '%1' %2x%3 at %4,%5")
                 .arg(document.window.caption, number(document.window.Width), number(document.window.Height),
                      number(document.window.Left), number(document.window.Top));
    // The texts line is written only when the document has export texts, so a missing optional
    // value is visible in the comparison.
    if (document.exportTexts)
        lines << QStringLiteral("texts '%1' '%2'").arg(document.exportTexts->caption, document.exportTexts->windowId);
    return lines;
}

// A document as a person writes it: the window and the controls given.
QString handMade(const QString &controls, const QString &windowExtras = QString())
{
    return QStringLiteral("<Interfaces xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                          " <Window Id=\"W\" Version=\"1\">\n"
                          "  <Attributes><Caption>Hand</Caption></Attributes>\n"
                          "  <Position Width=\"200\" Height=\"100\"/>\n") +
           windowExtras + QStringLiteral("  <Controls>\n") + controls +
           QStringLiteral("  </Controls>\n </Window>\n</Interfaces>\n");
}

// 200 units across times 22.5 gives 4500 twips; 100 units down times 20.5 gives 2050 twips, since
// window heights use the other divisor.
const QString handWindow = QStringLiteral("window 'Hand' 4500x2050 at 2745,3135");
// The caption comes from Attributes/Caption and the window Id from the Window's Id attribute.
const QString handTexts = QStringLiteral("texts 'Hand' 'W'");

} // namespace

// Each slot feeds bytes to readInterfaceXml or its helpers and checks either the document
// produced, the bytes a re-export gives, or the exact message of a refusal.
class InterfaceXmlReaderTest : public QObject {
    Q_OBJECT

private slots:
    // Every document the export tests hold opens and, exported again with
    // nothing changed, gives the same bytes.
    void goldenFilesWriteThemselvesAgain_data()
    {
        // Every golden file is paired with the decimal separator it was written with.
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QString>("separator");
        // All of these were written with a full stop.
        for (const char *name : {"empty.xml", "one_of_each.xml", "two_labels.xml", "empty_kinds.xml", "deleted.xml",
                                 "escaping.xml", "attribute_breaks.xml"})
            QTest::newRow(name) << name << ".";
        // Only this file uses a comma, so reading it must accept a comma and exporting with one
        // must reproduce it.
        QTest::newRow("one_of_each_comma.xml") << "one_of_each_comma.xml" << ",";
    }
    // The golden bytes must pass the content sniffing, load into a consistent state, and export
    // again to identical bytes; any value the reader rounds or drops breaks the last comparison.
    void goldenFilesWriteThemselvesAgain()
    {
        QFETCH(QString, golden);
        QFETCH(QString, separator);
        // An empty read means the file was not found, which would otherwise make the comparison
        // pass vacuously.
        const QByteArray bytes = readAll(goldenPath(golden));
        QVERIFY(!bytes.isEmpty());
        QVERIFY(vantrel::startsLikeXml(bytes));
        const FileLoad<DesignDocument> load = read(bytes);
        QVERIFY2(load.succeeded(), qPrintable(load.errorMessage()));
        QVERIFY(isConsistent(load.value().state));
        QCOMPARE(exportedBytes(load.value(), separator), bytes);
    }

    // The values of the golden file of odd numbers (negative, fractional,
    // halfway) come back too. It was made from values no design holds: a
    // window smaller than a pixel and a negative width, which are refused;
    // with those two made real, the rest comes back byte for byte.
    void goldenControlValuesWriteThemselvesAgain()
    {
        // The golden file is edited as text, so the two values no design can hold are replaced in
        // place while every other byte stays as the export wrote it.
        QString text = vantrel::test::utf16DocumentText(goldenPath(QStringLiteral("numbers.xml")));
        const QString tinyWindow = QStringLiteral("<Position Width=\"0.02\" Height=\"0.12\"/>");
        const QString negativeWidth = QStringLiteral("Top=\"0.08\" Width=\"-0.02\"/>");
        // Both fragments must be present, or the replacements below would silently change nothing.
        QVERIFY(text.contains(tinyWindow) && text.contains(negativeWidth));
        // With both faults present the read is refused.
        QVERIFY(!read(utf16le(text)).succeeded());
        text.replace(tinyWindow, QStringLiteral("<Position Width=\"300.67\" Height=\"204.88\"/>"));
        // After the window gets a real size, the refusal names the negative width, which shows
        // that the window was the other cause.
        QVERIFY(read(utf16le(text)).errorMessage().contains(QStringLiteral("The Width -0.02 lies beyond")));
        // With both faults replaced, the file is one a design can hold.
        text.replace(negativeWidth, QStringLiteral("Top=\"0.08\" Width=\"0.02\"/>"));
        const FileLoad<DesignDocument> load = read(utf16le(text));
        QVERIFY2(load.succeeded(), qPrintable(load.errorMessage()));
        // Every other odd value (negative, fractional, halfway) survives a read and a re-export
        // byte for byte.
        QCOMPARE(exportedBytes(load.value(), u"."), utf16le(text));
    }

    // Documents made by hand, in other encodings and shapes than the export's.
    void handMadeDocuments_data()
    {
        // Each row pairs raw bytes with the lines described() should print for the loaded
        // document.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");

        // Left 1, Top 2 and Width 3 become 22.5, 45 and 67.5 twips at 22.5 twips per unit. No
        // Height is given, and the label comes back 195 high.
        const QString oneLabel = handMade(QStringLiteral(
            "<Control xsi:type=\"StaticControl\" Id=\"Lbl1\"><Position Left=\"1\" Top=\"2\" Width=\"3\"/>"
            "<Caption>Gr\u00fc\u00dfe \u2713</Caption></Control>\n"));
        // The caption holds non-ASCII characters, so each encoding row must decode them exactly.
        const QStringList oneLabelExpected{QStringLiteral("Lbl1 22.5 45 67.5x195 'Gr\u00fc\u00dfe \u2713'"),
                                           handWindow, handTexts};
        // The same document is offered in three encodings and must read identically each time.
        QTest::newRow("UTF-8 without a byte-order mark") << oneLabel.toUtf8() << oneLabelExpected;
        QTest::newRow("UTF-8 with a byte-order mark, declared")
            << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") + oneLabel.toUtf8()
            << oneLabelExpected;
        // WriteBom makes the encoder emit the big-endian mark, which the reader needs to tell this
        // from little-endian text.
        QStringEncoder big(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
        QTest::newRow("UTF-16 big-endian") << QByteArray(big.encode(oneLabel)) << oneLabelExpected;

        // " 10,67 " has blanks trimmed and a comma read as the decimal point: 1067 hundredths
        // times 0.225 gives 240.075, stored as the float 240.074997. "0,125" rounds half to even
        // to 12 hundredths, which is 2.7 twips. "2,135" rounds to 214, which is 48.15 twips.
        QTest::newRow("comma decimals, blanks, more decimals rounded half to even")
            << handMade(QStringLiteral("<Control xsi:type=\"ButtonControl\" Id=\"Btn1\">"
                                       "<Position Left=\" 10,67 \" Top=\"0,125\" Width=\"2,135\"/>"
                                       "<Caption>OK</Caption></Control>"))
                   .replace(QStringLiteral("Width=\"200\""), QStringLiteral("Width=\"200,00\""))
                   .toUtf8()
            << QStringList{QStringLiteral("Btn1 240.074997 2.70000005 48.1500015x375 'OK'"), handWindow, handTexts};

        // The internal DTD declares the entity co, so the caption expands it. Character references
        // in the Id attribute keep a real tab and newline, which come back in the texts line.
        QTest::newRow("entities and character references")
            << QString(QStringLiteral("<!DOCTYPE Interfaces [<!ENTITY co \"Acme &amp; Co\">]>\n") +
                handMade(QStringLiteral("<Control xsi:type=\"CheckBoxControl\" Id=\"Chk1\">"
                                        "<Position Left=\"0\" Top=\"0\" Width=\"10\"/>"
                                        "<Caption>&co; &lt;&#x263A;&#65;&gt; &quot;x&apos;</Caption></Control>")))
                   .replace(QStringLiteral("Id=\"W\""), QStringLiteral("Id=\"W&#9;&amp;&#10;\""))
                   .toUtf8()
            << QStringList{QStringLiteral("Chk1 0 0 225x315 'Acme & Co <\u263AA> \"x''"), handWindow,
                           QStringLiteral("texts 'Hand' 'W\t&\n'")};

        // Comments, unknown attributes and unknown elements are skipped. So are the Height of 99,
        // text inside child elements of a Caption (leaving 'Pay  card' with two blanks), every
        // Caption after the first, a Control nested in Group and an edit control's caption.
        QTest::newRow("extra elements, attributes and comments are passed over")
            << handMade(QStringLiteral("<!-- made by hand -->\n"
                                       "<Control xsi:type=\"RadioControl\" Id=\"Opt1\" Tab=\"3\" Font=\"Arial\">"
                                       "<Tooltip>not read</Tooltip>"
                                       "<Position Left=\"4\" Top=\"8\" Width=\"12\" Height=\"99\" Anchor=\"x\"/>"
                                       "<Caption>Pay <b>by</b> card</Caption><Caption>second</Caption>"
                                       "</Control>\n"
                                       "<Group><Control xsi:type=\"RadioControl\" Id=\"Opt9\"/></Group>\n"
                                       "<Control xsi:type=\"EditControl\" Id=\"Edt1\">"
                                       "<Position Left=\"0\" Top=\"0\" Width=\"1\"/><Caption>not read</Caption>"
                                       "</Control>\n"),
                        QStringLiteral("  <Icon File=\"x.ico\"/><DialogTmpl Style=\"7\"/>\n"))
                   .toUtf8()
            << QStringList{QStringLiteral("Edt1 0 0 22.5x345 ''"), QStringLiteral("Opt1 90 180 270x315 'Pay  card'"),
                           handWindow, handTexts};

        // The document's order does not matter; buttons come out by index and after the label.
        QTest::newRow("controls out of order")
            << handMade(QStringLiteral("<Control xsi:type=\"ButtonControl\" Id=\"Btn2\"><Position Left=\"2\" "
                                       "Top=\"0\" Width=\"1\"/><Caption>B2</Caption></Control>\n"
                                       "<Control xsi:type=\"StaticControl\" Id=\"Lbl1\"><Position Left=\"0\" "
                                       "Top=\"0\" Width=\"1\"/><Caption>L1</Caption></Control>\n"
                                       "<Control xsi:type=\"ButtonControl\" Id=\"Btn1\"><Position Left=\"1\" "
                                       "Top=\"0\" Width=\"1\"/><Caption>B1</Caption></Control>\n"))
                   .toUtf8()
            << QStringList{QStringLiteral("Lbl1 0 0 22.5x195 'L1'"), QStringLiteral("Btn1 22.5 0 22.5x375 'B1'"),
                           QStringLiteral("Btn2 45 0 22.5x375 'B2'"), handWindow, handTexts};

        // Missing numbers below the highest present are filled with hidden elements, so Lbl1 and
        // Lbl3 exist as deleted entries.
        QTest::newRow("a gap in the numbering")
            << handMade(QStringLiteral("<Control xsi:type=\"StaticControl\" Id=\"Lbl4\"><Position Left=\"0\" "
                                       "Top=\"0\" Width=\"1\"/><Caption>four</Caption></Control>\n"
                                       "<Control xsi:type=\"StaticControl\" Id=\"Lbl2\"><Position Left=\"0\" "
                                       "Top=\"0\" Width=\"1\"/><Caption>two</Caption></Control>\n"))
                   .toUtf8()
            << QStringList{QStringLiteral("Lbl1 deleted"), QStringLiteral("Lbl2 0 0 22.5x195 'two'"),
                           QStringLiteral("Lbl3 deleted"), QStringLiteral("Lbl4 0 0 22.5x195 'four'"), handWindow,
                           handTexts};

        // Without Attributes/Caption, the caption is read from TitleBar/Title/Text. With no Id
        // attribute the window Id is empty. Width 1 gives 22.5 twips and Height 1 gives 20.5.
        QTest::newRow("caption only in the title bar, no window ID")
            << QByteArray("<Interfaces><Window><TitleBar><Title><Text>T</Text></Title></TitleBar>"
                          "<Position Width=\"1\" Height=\"1\"/></Window></Interfaces>")
            << QStringList{QStringLiteral("window 'T' 22.5x20.5 at 2745,3135"), QStringLiteral("texts 'T' ''")};

        // The first Caption of the first Attributes, and the first Text of
        // the Titles, count; other children are passed over.
        QTest::newRow("first caption of several")
            << QByteArray("<Interfaces><Window><Attributes><Icon>i</Icon><Caption>A<b>x</b>a</Caption>"
                          "<Caption>B</Caption></Attributes><Attributes><Caption>C</Caption></Attributes>"
                          "<TitleBar><Title><Text>T</Text></Title></TitleBar>"
                          "<Position Width=\"1\" Height=\"1\"/></Window></Interfaces>")
            << QStringList{QStringLiteral("window 'Aa' 22.5x20.5 at 2745,3135"), QStringLiteral("texts 'Aa' ''")};
        // The first Text in the first Title wins, past an unknown sibling and an Icon.
        QTest::newRow("first title text of several")
            << QByteArray("<Interfaces><Window><Attributes><Icon>i</Icon></Attributes><TitleBar><Other/>"
                          "<Title><Icon/><Text>T1</Text><Text>T2</Text></Title><Title><Text>T3</Text></Title>"
                          "</TitleBar><Position Width=\"1\" Height=\"1\"/></Window></Interfaces>")
            << QStringList{QStringLiteral("window 'T1' 22.5x20.5 at 2745,3135"), QStringLiteral("texts 'T1' ''")};
    }
    // Besides the described result, each document must survive a round trip through the export
    // with both separators and compare equal as a whole document.
    void handMadeDocuments()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        QVERIFY(vantrel::startsLikeXml(bytes));
        const FileLoad<DesignDocument> load = read(bytes);
        QVERIFY2(load.succeeded(), qPrintable(load.errorMessage()));
        // isConsistent guards the state invariants a hand-made document could break, such as gap
        // fillers or stacking entries.
        QVERIFY(isConsistent(load.value().state));
        QCOMPARE(described(load.value()), expected);
        // What the export then writes opens as the same design.
        for (const QStringView separator : {QStringView(u"."), QStringView(u",")}) {
            const FileLoad<DesignDocument> again = read(exportedBytes(load.value(), separator));
            QVERIFY2(again.succeeded(), qPrintable(again.errorMessage()));
            QVERIFY(again.value() == load.value());
        }
    }

    // The next add gets the next number. The document has no stacking
    // order: the controls stack as if added in the order the export writes
    // them, whatever the document's order, so that opening what the export
    // wrote gives the same design again.
    void gapsAndOrderAfterOpening()
    {
        // Btn1 comes before Lbl3 in the document, yet the stacking expected below puts all labels
        // under the button.
        const FileLoad<DesignDocument> load = read(
            handMade(QStringLiteral("<Control xsi:type=\"ButtonControl\" Id=\"Btn1\"><Position Left=\"0\" Top=\"0\" "
                                    "Width=\"1\"/><Caption>1</Caption></Control>"
                                    "<Control xsi:type=\"StaticControl\" Id=\"Lbl3\"><Position Left=\"0\" Top=\"0\" "
                                    "Width=\"1\"/><Caption>3</Caption></Control>"))
                .toUtf8());
        QVERIFY2(load.succeeded(), qPrintable(load.errorMessage()));
        // Stacking lists bottom first and includes the hidden Lbl1 and Lbl2, so every created
        // element has a place in the stack.
        const std::vector<ControlRef> bottomFirst{{ControlKind::Label, 1}, {ControlKind::Label, 2},
                                                  {ControlKind::Label, 3}, {ControlKind::Button, 1}};
        QVERIFY(load.value().state.stacking == bottomFirst);
        Design design;
        design.replaceState(load.value().state);
        // Three label slots exist after reading, so the next label added gets index 4 rather than
        // reusing a hidden number.
        QCOMPARE(design.createElement(ControlKind::Label)->index, qint16(4));

        // Re-reading the export must reproduce the same stacking, which is possible only because
        // stacking is derived from export order.
        const FileLoad<DesignDocument> again = read(exportedBytes(load.value(), u"."));
        QVERIFY2(again.succeeded(), qPrintable(again.errorMessage()));
        QVERIFY(again.value() == load.value());
    }

    // The highest index a pool has fills it: every number below is there.
    void theLastIndexFillsThePool()
    {
        // 32767 is the highest index a control Id may carry, so this one control forces every
        // lower button index to be created.
        const FileLoad<DesignDocument> load =
            read(handMade(QStringLiteral("<Control xsi:type=\"ButtonControl\" Id=\"Btn32767\"><Position Left=\"0\" "
                                         "Top=\"0\" Width=\"1\"/><Caption>last</Caption></Control>"))
                     .toUtf8());
        QVERIFY2(load.succeeded(), qPrintable(load.errorMessage()));
        const std::vector<DesignControl> &buttons = load.value().state.elements[kindSlot(ControlKind::Button)];
        // 32767 elements in all: 32766 hidden fillers and the one visible control.
        QCOMPARE(buttons.size(), size_t(32767));
        QCOMPARE(buttons.back().index, qint16(32767));
        QVERIFY(buttons.back().visible);
        QCOMPARE(buttons.back().words, QStringLiteral("last"));
        QCOMPARE(std::count_if(buttons.begin(), buttons.end(), [](const DesignControl &c) { return c.visible; }), 1);
        Design design;
        design.replaceState(load.value().state);
        // The pool counts hidden fillers as taken, so no further button can be added.
        QVERIFY(design.pool(ControlKind::Button).isFull());
    }

    void refusals_data()
    {
        // Each row gives the bytes, the line the message must name and the start of the fault text
        // after the line number.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("fault");

        auto control = [](const QString &attributes, const QString &position) {
            return handMade(QStringLiteral("<Control %1>\n%2</Control>\n").arg(attributes, position)).toUtf8();
        };
        const QString xsiLabel = QStringLiteral("xsi:type=\"StaticControl\"");
        const QString at0 = QStringLiteral("<Position Left=\"0\" Top=\"0\" Width=\"1\"/>");

        QTest::newRow("not XML") << QByteArray("<Interfaces>\n<Window>\n</Interfaces>") << 3
                                 << "This is not well-formed XML: ";
        QTest::newRow("not text") << QByteArray("<Interfaces>\n\xC3(</Interfaces>") << 2
                                  << "This is not UTF-8 or UTF-16 text";
        // Five bytes after a little-endian mark leave half a code unit, so the text is refused as
        // not UTF-16.
        QTest::newRow("odd UTF-16") << QByteArray("\xFF\xFE<\0I\0", 5) << 1 << "This is not UTF-8 or UTF-16 text";
        QTest::newRow("another root") << QByteArray("<?xml version=\"1.0\"?>\n<Dialog/>") << 2
                                      << "The root element is \"Dialog\", not \"Interfaces\".";
        QTest::newRow("no window") << QByteArray("<Interfaces>\n</Interfaces>") << 2 << "There is no Window";
        QTest::newRow("two windows")
            << QByteArray("<Interfaces>\n<Window><Position Width=\"1\" Height=\"1\"/></Window>\n<Window/>"
                          "</Interfaces>")
            << 3 << "A second Window; this program edits one window at a time, and the first is on line 2.";
        // Only the known xsi:type values are accepted; the message starts by naming the unknown
        // one.
        QTest::newRow("unknown xsi:type") << control(QStringLiteral("xsi:type=\"ComboControl\" Id=\"Cbo1\""), at0)
                                          << 6 << "The xsi:type \"ComboControl\" is none of";
        // A plain type attribute without the xsi prefix does not count.
        QTest::newRow("no xsi:type") << control(QStringLiteral("type=\"StaticControl\" Id=\"Lbl1\""), at0) << 6
                                     << "A Control without an xsi:type";
        // The Id prefix must match the xsi:type's kind; an index must be 1 to 32767 without
        // leading zeros.
        QTest::newRow("Id with another kind's prefix")
            << control(xsiLabel + QStringLiteral(" Id=\"Btn1\""), at0) << 6
            << "The Id \"Btn1\" of a StaticControl is not Lbl followed by a number from 1 to 32767.";
        QTest::newRow("Id without an index") << control(xsiLabel + QStringLiteral(" Id=\"Lbl\""), at0) << 6
                                             << "The Id \"Lbl\" of a StaticControl";
        QTest::newRow("index 0") << control(xsiLabel + QStringLiteral(" Id=\"Lbl0\""), at0) << 6
                                 << "The Id \"Lbl0\" of a StaticControl";
        QTest::newRow("index 32768") << control(xsiLabel + QStringLiteral(" Id=\"Lbl32768\""), at0) << 6
                                     << "The Id \"Lbl32768\" of a StaticControl";
        QTest::newRow("index with a leading zero") << control(xsiLabel + QStringLiteral(" Id=\"Lbl01\""), at0) << 6
                                                   << "The Id \"Lbl01\" of a StaticControl";
        // A missing Id is reported as an empty one.
        QTest::newRow("no Id") << control(xsiLabel, at0) << 6 << "The Id \"\" of a StaticControl";
        QTest::newRow("repeated Id")
            << handMade(QStringLiteral("<Control xsi:type=\"StaticControl\" Id=\"Lbl1\">%1</Control>\n"
                                       "<Control xsi:type=\"StaticControl\" Id=\"Lbl1\">%1</Control>\n")
                            .arg(at0))
                   .toUtf8()
            << 7 << "The Id \"Lbl1\" is given a second time; the first is on line 6.";
        QTest::newRow("control without a Position")
            << control(xsiLabel + QStringLiteral(" Id=\"Lbl1\""), QStringLiteral("<Caption>x</Caption>\n")) << 6
            << "Lbl1 has no Position";
        QTest::newRow("Position without Top")
            << control(xsiLabel + QStringLiteral(" Id=\"Lbl1\""), QStringLiteral("<Position Left=\"0\" Width=\"1\"/>"))
            << 7 << "The Position of Lbl1 has no Top.";
        QTest::newRow("Position with a word")
            << control(xsiLabel + QStringLiteral(" Id=\"Lbl1\""),
                       QStringLiteral("<Position Left=\"0\" Top=\"ten\" Width=\"1\"/>"))
            << 7 << "The Top \"ten\" is not a number.";
        // Exponents are refused outright, even though 1e3 would be a valid number elsewhere.
        QTest::newRow("Position with an exponent")
            << control(xsiLabel + QStringLiteral(" Id=\"Lbl1\""),
                       QStringLiteral("<Position Left=\"1e3\" Top=\"0\" Width=\"1\"/>"))
            << 7 << "The Left \"1e3\" is not a number.";
        QTest::newRow("not finite")
            << control(xsiLabel + QStringLiteral(" Id=\"Lbl1\""),
                       QStringLiteral("<Position Left=\"0\" Top=\"0\" Width=\"NaN\"/>"))
            << 7 << "The Width \"NaN\" is not a finite number.";
        // 745654.05 units times 22.5 is 16777216.125 twips, just past the limit of 16777216, so
        // the smallest step over the edge is refused.
        QTest::newRow("beyond the geometry limit")
            << control(xsiLabel + QStringLiteral(" Id=\"Lbl1\""),
                       QStringLiteral("<Position Left=\"-745654.05\" Top=\"0\" Width=\"1\"/>"))
            << 7 << "The Left -745654.05 lies beyond what a design holds: -16777216 to 16777216 twips";
        // Twenty digits are reported as lying beyond the limit, not as malformed.
        QTest::newRow("far beyond it")
            << control(xsiLabel + QStringLiteral(" Id=\"Lbl1\""),
                       QStringLiteral("<Position Left=\"0\" Top=\"12345678901234567890\" Width=\"1\"/>"))
            << 7 << "The Top 12345678901234567890 lies beyond";
        // Widths have a lower bound of 0, unlike Left and Top, so even -0.01 is refused.
        QTest::newRow("negative width")
            << control(xsiLabel + QStringLiteral(" Id=\"Lbl1\""),
                       QStringLiteral("<Position Left=\"0\" Top=\"0\" Width=\"-0.01\"/>"))
            << 7 << "The Width -0.01 lies beyond what a design holds: 0 to 16777216 twips";
        QTest::newRow("window without a Position")
            << QByteArray("<Interfaces>\n<Window Id=\"W\">\n</Window></Interfaces>") << 2
            << "The Window has no Position";
        QTest::newRow("window Position without Height")
            << QByteArray("<Interfaces>\n<Window>\n<Position Width=\"1\"/></Window></Interfaces>") << 3
            << "The Window's Position has no Height.";
        // 21845 units times 22.5 is 491512.5 twips; the message converts this to pixels at the
        // current screen scale, where it gives 32768, one above the highest allowed size.
        QTest::newRow("window wider than a window can be")
            << handMade(QString()).replace(QStringLiteral("Width=\"200\""), QStringLiteral("Width=\"21845\"")).toUtf8()
            << 4 << "The Window's Width 21845 is 491512.5 twips, 32768 pixels on this screen; a window has 1 to 32767.";
        // 0.36 times 20.5 is 7.38 twips, which rounds to 0 pixels, below the minimum of one.
        QTest::newRow("window of no height")
            << handMade(QString()).replace(QStringLiteral("Height=\"100\""), QStringLiteral("Height=\"0.36\"")).toUtf8()
            << 4 << "The Window's Height 0.36 is 7.38 twips, 0 pixels on this screen";
        QTest::newRow("undeclared entity")
            << handMade(QStringLiteral("<Control xsi:type=\"StaticControl\" Id=\"Lbl1\">%1\n<Caption>&co;</Caption>"
                                       "</Control>")
                            .arg(at0))
                   .toUtf8()
            << 7 << "This is not well-formed XML: ";
    }
    // Each refusal must start with the file name and line, then the expected fault. It must
    // contain no carriage return, so it shows the same on every platform.
    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QString, fault);
        const FileLoad<DesignDocument> load = read(bytes);
        QVERIFY(!load.succeeded());
        const QString head = QStringLiteral("Cannot open the window description \"in.xml\".\n\nLine %1: ").arg(line);
        QVERIFY2(load.errorMessage().startsWith(head + fault), qPrintable(load.errorMessage()));
        QVERIFY2(!load.errorMessage().contains(u'\r'), qPrintable(load.errorMessage()));
    }

    // Even when the file cannot be read, the message names the path that was asked for.
    void aMissingFileIsNamed()
    {
        const FileLoad<DesignDocument> load =
            loadInterfaceXml(QStringLiteral("/nonexistent/Interface.xml"), placeFrom);
        QVERIFY(!load.succeeded());
        QVERIFY2(load.errorMessage().startsWith(
                     QStringLiteral("Cannot open the window description \"/nonexistent/Interface.xml\".\n\n")),
                 qPrintable(load.errorMessage()));
    }

    // What is read as XML rather than as a dialog file.
    void recognisedByContent_data()
    {
        // Decides whether bytes are read as XML or as a dialog file, going only by content, never
        // by file name.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("xml");
        // After a UTF-16 mark, the first non-blank character must be "<".
        QTest::newRow("UTF-16 LE, <") << QByteArray("\xFF\xFE<\0", 4) << true;
        // Big-endian blanks, including a newline, are skipped before the "<".
        QTest::newRow("UTF-16 BE, blanks, then <") << QByteArray("\xFE\xFF\0 \0\n\0<", 8) << true;
        // A dialog file saved as UTF-16 carries a mark too.
        QTest::newRow("UTF-16 LE dialog file") << QByteArray("\xFF\xFE" "b\0e\0", 6) << false;
        // Text after a mark that does not start with "<" goes to the dialog-file reader.
        QTest::newRow("UTF-16 BE dialog file") << QByteArray("\xFE\xFF\0b\0e", 6) << false;
        // The code unit 0x013C is a different character whose low byte happens to equal "<", so a
        // byte-wise check would be wrong here.
        QTest::newRow("UTF-16 LE, a letter whose low byte is <") << QByteArray("\xFF\xFE<\x01", 4) << false;
        // A mark with nothing after it is not XML.
        QTest::newRow("UTF-16 mark alone") << QByteArray("\xFF\xFE", 2) << false;
        QTest::newRow("blanks, then <") << QByteArray(" \r\n\t<Interfaces/>") << true;
        // The UTF-8 mark is skipped like the UTF-16 ones.
        QTest::newRow("UTF-8 mark, then <") << QByteArray("\xEF\xBB\xBF<?xml?>") << true;
        QTest::newRow("dialog file") << QByteArray("begin form\r\n") << false;
        // Anything but blanks before "<" rules out XML.
        QTest::newRow("< later") << QByteArray("x <Interfaces/>") << false;
        // Empty input is never XML.
        QTest::newRow("empty") << QByteArray() << false;
    }
    void recognisedByContent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, xml);
        QCOMPARE(vantrel::startsLikeXml(bytes), xml);
    }

    // Each row gives the text, the status expected and, when read, the value in hundredths as an
    // integer; failures leave the value 0.
    void hostNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("hundredths");
        const int read = int(HostNumber::Status::Read);
        const int malformed = int(HostNumber::Status::Malformed);
        QTest::newRow("whole") << "16" << read << qint64(1600);
        QTest::newRow("full stop") << "10.67" << read << qint64(1067);
        QTest::newRow("comma") << "10,67" << read << qint64(1067);
        QTest::newRow("one decimal") << "12.5" << read << qint64(1250);
        QTest::newRow("negative") << "-4" << read << qint64(-400);
        QTest::newRow("minus zero") << "-0" << read << qint64(0);
        QTest::newRow("no whole digits") << ".5" << read << qint64(50);
        QTest::newRow("blanks around") << " 3 " << read << qint64(300);
        // Rounding at the third decimal is half to even on the exact decimal: 0.125 gives 12 and
        // 0.135 gives 14. Anything past the half, like 0.1250001, rounds up to 13.
        QTest::newRow("half, to even down") << "0.125" << read << qint64(12);
        QTest::newRow("half, to even up") << "0.135" << read << qint64(14);
        QTest::newRow("just above half") << "0.1250001" << read << qint64(13);
        // Halfway rounding is symmetric, so -0.125 gives -12.
        QTest::newRow("negative half") << "-0.125" << read << qint64(-12);
        QTest::newRow("below half") << "2.3349999" << read << qint64(233);
        QTest::newRow("leading zeros") << "0000000000012" << read << qint64(1200);
        // Nine whole digits is the most accepted; ten gives TooLarge instead of overflowing the
        // hundredths.
        QTest::newRow("nine whole digits") << "999999999.99" << read << qint64(99999999999);
        QTest::newRow("ten whole digits") << "1000000000" << int(HostNumber::Status::TooLarge) << qint64(0);
        QTest::newRow("infinity") << "-Infinity" << int(HostNumber::Status::NotFinite) << qint64(0);
        QTest::newRow("inf") << "inf" << int(HostNumber::Status::NotFinite) << qint64(0);
        QTest::newRow("nan") << "nan" << int(HostNumber::Status::NotFinite) << qint64(0);
        // Signs other than a single leading minus, exponents, hex, digit groups, trailing
        // separators and non-ASCII digits are all malformed.
        for (const char *bad : {"", " ", "-", "+1", "1e3", "1.2.3", "1,", "0x10", "1 000", "\xd9\xa3", "--1", "1-"})
            QTest::newRow(qPrintable(QStringLiteral("malformed '%1'").arg(QString::fromUtf8(bad))))
                << QString::fromUtf8(bad) << malformed << qint64(0);
    }
    // Status and hundredths are checked together, so a failed read must also leave the value at 0.
    void hostNumbers()
    {
        QFETCH(QString, text);
        QFETCH(int, status);
        QFETCH(qint64, hundredths);
        const HostNumber number = readHostNumber(text);
        QCOMPARE(int(number.status), status);
        QCOMPARE(number.hundredths, hundredths);
    }

    // The float a number becomes is the one nearest its exact value. Up to
    // 2^21 twips, where floats lie 1/8 twip apart at most, that float writes
    // the same hundredths again, whatever they were.
    void hundredthsBecomeTheNearestFloat()
    {
        // The two divisors give 0.225 and 0.205 twips per hundredth, matching 22.5 and 20.5 per
        // unit.
        for (const HostDivisor divisor : {HostDivisor::Standard, HostDivisor::WindowHeight}) {
            const long double perHundredth = divisor == HostDivisor::Standard ? 0.225L : 0.205L;
            for (const qint64 step : {1001, 7001, 997001}) {
                // 74565404 hundredths times 0.225 is 16777215.9 twips, so the walk covers the
                // whole geometry range across, in three stride sizes.
                for (qint64 h = -74565404; h <= 74565404; h += step) {
                    const float t = twipsFromHostHundredths(h, divisor);
                    // The exact value is computed in long double, so the check does not rely on
                    // the rounding under test.
                    const long double exact = h * perHundredth;
                    const long double error = std::fabs(t - exact);
                    // The float returned must be at least as close as both of its neighbours,
                    // which makes it the nearest float.
                    QVERIFY2(error <= std::fabs(std::nextafter(t, INFINITY) - exact) &&
                                 error <= std::fabs(std::nextafter(t, -INFINITY) - exact),
                             qPrintable(QString::number(h)));
                    // Below 2^21 twips the float round-trips to the same hundredths; above it,
                    // spacing between floats can exceed a hundredth.
                    if (std::fabs(t) < 2097152.0f)
                        QCOMPARE(readHostNumber(hostUnitsText(t, divisor, u".")).hundredths, h);
                }
            }
        }
    }

    // Beyond that not every number comes back, but every number the export
    // writes does: the float it wrote from rounded to those hundredths, and
    // the nearest float lies no further from them. Floats from all over the
    // range of a design, each written, read and written again.
    void everyWrittenValueComesBack()
    {
        // For non-negative floats, bit patterns rise with value, so walking bits from 0 up to the
        // limit's pattern samples every magnitude, including subnormals.
        const quint32 limitBits = std::bit_cast<quint32>(geometryLimitTwips);
        for (const HostDivisor divisor : {HostDivisor::Standard, HostDivisor::WindowHeight}) {
            for (quint32 bits = 0; bits <= limitBits; bits += 4099) {
                // Each sampled float is also tried negated, covering the whole range on both
                // sides.
                for (const float t : {std::bit_cast<float>(bits), -std::bit_cast<float>(bits)}) {
                    const QString written = hostUnitsText(t, divisor, u".");
                    const float read = twipsFromHostHundredths(readHostNumber(written).hundredths, divisor);
                    // What the export writes must be written again unchanged after a read, even
                    // where the read gives a different float.
                    if (hostUnitsText(read, divisor, u".") != written)
                        QFAIL(qPrintable(QStringLiteral("%1 twips: written %2, read %3, written %4")
                                             .arg(double(t), 0, 'g', 9)
                                             .arg(written)
                                             .arg(double(read), 0, 'g', 9)
                                             .arg(hostUnitsText(read, divisor, u"."))));
                }
            }
        }
    }

    // Over every window size the program can make, at the usual screen
    // resolutions: the size the export writes, read back, lands on the same
    // pixel, which the export then writes as the same text. A written size
    // is off by half a hundredth of a unit at most, 0.1125 twips across or
    // 0.1025 down, far below half a pixel at any of them.
    void everyWindowSizeComesBack_data()
    {
        // The usual screen resolutions are tried, including 72 DPI, below the common default.
        QTest::addColumn<double>("dpi");
        for (const double dpi : {96.0, 120.0, 144.0, 192.0, 72.0})
            QTest::newRow(qPrintable(QStringLiteral("%1 DPI").arg(dpi))) << dpi;
    }
    void everyWindowSizeComesBack()
    {
        QFETCH(double, dpi);
        // The same DPI is used both ways, so pixel sizes across and down differ only by the
        // divisor.
        const TwipScale screen = TwipScale::fromDpi(dpi, dpi);
        // Every window size from 1 pixel to the largest the program allows, in both directions.
        for (qint32 pixels = 1; pixels <= maxWindowPixels; ++pixels) {
            for (const bool across : {true, false}) {
                const HostDivisor divisor = across ? HostDivisor::Standard : HostDivisor::WindowHeight;
                const float shown = across ? screen.pixelsToTwipsX(pixels) : screen.pixelsToTwipsY(pixels);
                const QString written = hostUnitsText(shown, divisor, u".");
                const HostNumber number = readHostNumber(written);
                const float read = twipsFromHostHundredths(number.hundredths, divisor);
                const qint32 again = across ? screen.twipsToPixelsX(read) : screen.twipsToPixelsY(read);
                // The written size must land back on the same pixel after reading.
                if (again != pixels)
                    QFAIL(qPrintable(QStringLiteral("%1 pixels %2: written %3, read %4 twips, shown as %5 pixels")
                                         .arg(pixels)
                                         .arg(across ? "across" : "down", written)
                                         .arg(read)
                                         .arg(again)));
                // Converting that pixel to twips again must produce the identical text, so
                // repeated saves do not drift.
                const float shownAgain = across ? screen.pixelsToTwipsX(again) : screen.pixelsToTwipsY(again);
                if (hostUnitsText(shownAgain, divisor, u".") != written)
                    QFAIL(qPrintable(QStringLiteral("%1 pixels: written %2, then %3")
                                         .arg(pixels)
                                         .arg(written, hostUnitsText(shownAgain, divisor, u"."))));
            }
        }
    }
};

// No windows are shown, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(InterfaceXmlReaderTest)
#include "InterfaceXmlReaderTest.moc"
