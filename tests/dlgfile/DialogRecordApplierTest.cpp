/*
 * Tests how dialog-file records become controls in a Design. loadOnto reads a fixture with
 * loadDialogFile and passes the records to applyDialogRecords; other cases build one record with
 * labelRecord and apply it directly. Each case then checks the returned form settings, each
 * control's words, tool tip, rectangle and visibility, the per-kind counters and the stacking
 * order. Kind words match without regard to case, and a word that names no known kind, including
 * two kinds in one value, adds nothing. Numbering carries on from controls already in the design
 * and into later addControl calls.
 */
#include "DialogTestSupport.h"

#include "core/DesignCommands.h"
#include "dlgfile/DialogFileReader.h"
#include "dlgfile/DialogRecordApplier.h"

#include <QtTest>

using namespace vantrel;

namespace {

// What the program does with a file named on the command line.
std::optional<FormSettings> loadOnto(Design &design, const QString &path)
{
    const DialogFileLoad load = loadDialogFile(path, QLocale::c());
    // A failed read logs its message and returns no form, so callers cannot tell it apart from a
    // file that has no form block.
    if (!load.succeeded()) {
        qWarning().noquote() << load.errorMessage();
        return std::nullopt;
    }
    // The form settings come back only when the file has a form record; control records are added
    // to the design either way, as the buttons-and-label case shows.
    return applyDialogRecords(design, load.value());
}

ControlRecord labelRecord(const QString &kind)
{
    // Only the kind varies between cases; the name, the text and the rectangle 10, 20, 30, 40 stay
    // fixed, so every kind is checked against the same expected values.
    return {kind, QStringLiteral("Name_1"), QStringLiteral("Words"), 10, 20, 30, 40};
}

// Turns a brace list into a vector so QCOMPARE can compare it with design.stacking().
std::vector<ControlRef> refs(std::initializer_list<ControlRef> list) { return list; }

} // namespace

class DialogRecordApplierTest : public QObject {
    Q_OBJECT
private slots:
    // The sample fixture is read end to end: the form caption and rectangle come back as settings,
    // and each control gets its words, a tool tip of "Control Name: " followed by the record's
    // name, and its rectangle.
    void exampleFile()
    {
        Design design;
        const std::optional<FormSettings> form = loadOnto(design, fixture("example.dlg"));
        QVERIFY(form);
        QCOMPARE(*form, (FormSettings{QStringLiteral("Sample dialog"), 2745, 3135, 6765, 4200}));

        const DesignControl &label = design.control({ControlKind::Label, 1});
        QCOMPARE(label.words, QStringLiteral("First name"));
        QCOMPARE(label.toolTip, QStringLiteral("Control Name: Label_1"));
        QCOMPARE(Design::rectOf(label), QRectF(240, 360, 975, 255));
        QVERIFY(label.visible);
        const DesignControl &check = design.control({ControlKind::CheckBox, 1});
        QCOMPARE(check.words, QStringLiteral("Remember me"));
        QCOMPARE(check.toolTip, QStringLiteral("Control Name: Check_1"));
        QCOMPARE(Design::rectOf(check), QRectF(240, 840, 2355, 315));
        QVERIFY(check.visible);

        // Kinds that are missing from the file keep a counter of zero, while each kind that was
        // read counts its one control.
        QCOMPARE(design.counter(ControlKind::Label), qint16(1));
        QCOMPARE(design.counter(ControlKind::CheckBox), qint16(1));
        for (ControlKind kind : {ControlKind::TextBox, ControlKind::EditBox, ControlKind::OptionButton, ControlKind::Button})
            QCOMPARE(design.counter(kind), qint16(0));
        // Stacking follows the order of the records in the file.
        QCOMPARE(design.stacking(), refs({{ControlKind::Label, 1}, {ControlKind::CheckBox, 1}}));
    }

    // Kind words match in any case, as LABEL and cHECKbOX show, and an option button is written
    // OptionBtn; the kind travels as an int so the column holds a plain built-in type.
    void kindWords_data()
    {
        QTest::addColumn<QString>("kindWord");
        QTest::addColumn<int>("kind");
        const auto k = [](ControlKind kind) { return static_cast<int>(kind); };
        QTest::newRow("button") << "Button" << k(ControlKind::Button);
        QTest::newRow("edit box") << "EditBox" << k(ControlKind::EditBox);
        QTest::newRow("text box") << "textbox" << k(ControlKind::TextBox);
        QTest::newRow("label") << "LABEL" << k(ControlKind::Label);
        QTest::newRow("option button") << "OptionBtn" << k(ControlKind::OptionButton);
        QTest::newRow("check box") << "cHECKbOX" << k(ControlKind::CheckBox);
    }
    void kindWords()
    {
        QFETCH(QString, kindWord);
        QFETCH(int, kind);
        Design design;
        // No form record is given, so the result is empty, yet the one control is still created as
        // number 1 of its kind.
        QVERIFY(!applyDialogRecords(design, {labelRecord(kindWord)}));
        const ControlRef ref{static_cast<ControlKind>(kind), 1};
        QCOMPARE(design.stacking(), refs({ref}));
        const DesignControl &c = design.control(ref);
        QCOMPARE(c.words, QStringLiteral("Words")); // Caption or Text alike
        QCOMPARE(c.toolTip, QStringLiteral("Control Name: Name_1"));
        QCOMPARE(Design::rectOf(c), QRectF(10, 20, 30, 40));
        QVERIFY(c.visible);
    }

    // Frame, the spelled-out OptionButton, and two kind words on separate lines in one value each
    // name no kind the applier knows.
    void wordsThatMakeNothing_data()
    {
        QTest::addColumn<QString>("kindWord");
        QTest::newRow("frame") << "Frame";
        QTest::newRow("option button spelled out") << "OptionButton";
        QTest::newRow("several kinds") << "Label\r\nButton";
    }
    void wordsThatMakeNothing()
    {
        QFETCH(QString, kindWord);
        Design design;
        QVERIFY(!applyDialogRecords(design, {labelRecord(kindWord)}));
        QVERIFY(design.stacking().empty());
    }

    // After the load the counters stand at 2 buttons and 1 label, so addControl goes on with
    // Button 3 and Label 2, each given default words of its kind and number.
    void twoButtonsAndLabelThenAddCommands()
    {
        Design design;
        QVERIFY(!loadOnto(design, fixture("buttons-and-label.dlg")));
        QCOMPARE(design.stacking(),
                 refs({{ControlKind::Button, 1}, {ControlKind::Button, 2}, {ControlKind::Label, 1}}));
        QCOMPARE(design.control({ControlKind::Button, 1}).words, QStringLiteral("OK"));
        QCOMPARE(design.control({ControlKind::Button, 2}).words, QStringLiteral("Cancel"));
        QCOMPARE(design.counter(ControlKind::Button), qint16(2));
        QCOMPARE(design.counter(ControlKind::Label), qint16(1));

        const auto button = addControl(design, ControlKind::Button, 6765, 4200);
        const auto label = addControl(design, ControlKind::Label, 6765, 4200);
        QCOMPARE(*button, (ControlRef{ControlKind::Button, 3}));
        QCOMPARE(design.control(*button).words, QStringLiteral("Button 3"));
        QCOMPARE(*label, (ControlRef{ControlKind::Label, 2}));
        QCOMPARE(design.control(*label).words, QStringLiteral("Label 2"));
    }

    // A block of an unknown kind between two known ones is skipped without stopping the load; the
    // Button after it still gets its words.
    void unknownKindBetweenKnownOnes()
    {
        Design design;
        QVERIFY(!loadOnto(design, fixture("unknown-kind.dlg")));
        QCOMPARE(design.stacking(), refs({{ControlKind::Label, 1}, {ControlKind::Button, 1}}));
        QCOMPARE(design.control({ControlKind::Button, 1}).words, QStringLiteral("After"));
    }

    // When the file holds two form blocks, the settings of the second one are returned.
    void laterFormWins()
    {
        Design design;
        const std::optional<FormSettings> form = loadOnto(design, fixture("two-forms.dlg"));
        QVERIFY(form);
        QCOMPARE(*form, (FormSettings{QStringLiteral("Second caption"), 2745, 3135, 6765, 4200}));
        QCOMPARE(design.stacking(), refs({{ControlKind::Label, 1}}));
    }

    // Edit box text keeps its CR LF line breaks, and a bell character in the name passes unchanged
    // into the tool tip.
    void editBoxWithLineBreaks()
    {
        Design design;
        loadOnto(design, fixture("editbox-bell.dlg"));
        const DesignControl &edit = design.control({ControlKind::EditBox, 1});
        QCOMPARE(edit.words, QStringLiteral("First line\r\nSecond line\r\n"));
        QCOMPARE(edit.toolTip, QStringLiteral("Control Name: Notes\aBox"));
        QCOMPARE(design.counter(ControlKind::EditBox), qint16(1));
    }

    // Quotes and trailing blanks in a name reach the tool tip as written, and a button read
    // without text gets an empty string.
    void tooltipKeepsQuotesBeforeBlanks()
    {
        Design design;
        loadOnto(design, fixture("quotes.dlg"));
        QCOMPARE(design.control({ControlKind::Label, 1}).toolTip, QStringLiteral("Control Name: \"Label_1\"   "));
        QCOMPARE(design.control({ControlKind::Button, 1}).words, QString());
    }

    // Coordinates are floats and must come through unrounded; 250.5, 0.25 and 975.75 are exact in
    // binary, so == is the right test.
    void geometryKeptExactly()
    {
        Design design;
        loadOnto(design, fixture("fractional.dlg"));
        const DesignControl &whole = design.control({ControlKind::Label, 1});
        const DesignControl &half = design.control({ControlKind::Label, 2});
        QVERIFY(whole.Left == 250.0f);
        QVERIFY(half.Left == 250.5f);
        QVERIFY(half.Top == 0.25f);
        QVERIFY(half.Width == 975.75f);
    }

    // The label added first takes number 1, so the file's label becomes Label 2, and the loaded
    // controls stack above the existing one.
    void goesOnAfterControlsAlreadyThere()
    {
        Design design;
        addControl(design, ControlKind::Label, 6765, 4200);
        loadOnto(design, fixture("example.dlg"));
        QCOMPARE(design.control({ControlKind::Label, 2}).words, QStringLiteral("First name"));
        QCOMPARE(design.stacking().back(), (ControlRef{ControlKind::CheckBox, 1}));
    }
};

// Runs under a core application only, since nothing in these cases draws.
QTEST_GUILESS_MAIN(DialogRecordApplierTest)
#include "DialogRecordApplierTest.moc"
