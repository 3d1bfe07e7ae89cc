#include "export/ExportWizard.h"
#include "shell/PropertiesWindow.h"
#include "shell/PropertyField.h"
#include "shell/PropertyValues.h"
#include "support/DesignerFixture.h"
#include "support/SurfaceMouse.h"

#include <QLabel>
#include <QLocale>
#include <QtTest>

using namespace vantrel;

namespace {
const ControlRef label1{ControlKind::Label, 1};
const ControlRef label2{ControlKind::Label, 2};
const ControlRef text1{ControlKind::TextBox, 1};
} // namespace

// The Properties window through the keys a user presses in its fields, on
// Qt's offscreen platform.
class PropertiesWindowTest : public QObject, test::DesignerFixture {
    Q_OBJECT

    const DesignControl &control(ControlRef ref) { return design().control(ref); }
    PropertiesWindow &properties() { return *windows.palette->propertiesWindow(); }
    PropertyField *field(const char *name) { return properties().field(QString::fromLatin1(name)); }

    void place(ControlRef ref, float left, float top, float width, float height)
    {
        design().setGeometry(ref, left, top, width, height);
    }

    // Types into a field as a user does: click in it, select all, type, and
    // finish with a key.
    void type(PropertyField *f, const QString &text, Qt::Key finish = Qt::Key_Return)
    {
        QVERIFY(f);
        QVERIFY(f->isEnabled());
        f->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(f->hasFocus());
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, text);
        QTest::keyClick(f, finish);
    }

    // The window after the event loop has come round once: what a user sees.
    void settle()
    {
        QCoreApplication::processEvents();
        QVERIFY(!properties().isOutOfDate());
    }

private slots:
    void initTestCase() { startFromEmptySettings(); }

    void init()
    {
        QVERIFY(startWindows());
        QVERIFY(addControls({ControlKind::Label, ControlKind::Label, ControlKind::TextBox}));
        place(label1, 120, 240, 1200, 300);
        place(label2, 120, 900, 1200, 300);
        stack().clear();
        // F4 in the palette shows the window, as the View menu does.
        QVERIFY(activate(windows.palette.get()));
        QTest::keyClick(windows.palette.get(), Qt::Key_F4);
        QVERIFY(properties().isVisible());
        QVERIFY(action("mnuProperties")->isChecked());
        QVERIFY(activate(&properties()));
    }

    void cleanup() { closeWindows(); }

    // What several controls share, where every value differs from the first
    // two controls on: the controls after them still count, hidden and
    // deleted ones still do not, and a value that differs stays mixed.
    void sharedValuesCountPastTheDifferences_data()
    {
        QTest::addColumn<QList<int>>("hidden"); // of the controls after the first two
        QTest::addColumn<QList<int>>("deleted");
        QTest::addColumn<int>("count");
        QTest::newRow("every control shows") << QList<int>{} << QList<int>{} << 6;
        QTest::newRow("some hidden") << QList<int>{0, 3} << QList<int>{} << 4;
        QTest::newRow("some deleted") << QList<int>{} << QList<int>{1, 2} << 4;
        QTest::newRow("all but the first two gone") << QList<int>{0, 1} << QList<int>{2, 3} << 2;
    }
    void sharedValuesCountPastTheDifferences()
    {
        QFETCH(QList<int>, hidden);
        QFETCH(QList<int>, deleted);
        QFETCH(int, count);
        Document scratch;
        Design &design = scratch.design();
        std::vector<ControlRef> refs;
        // A label and a text box that share nothing, then four labels
        // alike the first.
        for (ControlKind kind : {ControlKind::Label, ControlKind::TextBox, ControlKind::Label, ControlKind::Label,
                                 ControlKind::Label, ControlKind::Label}) {
            const std::optional<ControlRef> ref = design.createElement(kind);
            QVERIFY(ref);
            const bool odd = refs.size() == 1;
            design.setGeometry(*ref, odd ? 1 : 0, odd ? 1 : 0, odd ? 9 : 8, odd ? 9 : 8);
            design.setWords(*ref, odd ? QStringLiteral("b") : QStringLiteral("a"));
            design.setToolTip(*ref, odd ? QStringLiteral("y") : QStringLiteral("x"));
            design.setVisible(*ref, true);
            refs.push_back(*ref);
        }
        for (int i : hidden)
            design.setVisible(refs[size_t(i) + 2], false);
        std::vector<ControlRef> selected = refs;
        // A deleted control is one the design no longer has.
        for (int i : deleted)
            selected[size_t(i) + 2] = ControlRef{ControlKind::Label, qint16(ControlPool::maxIndex)};
        const SharedValues shared = sharedValuesOf(design, selected);
        QCOMPARE(shared.count, count);
        QVERIFY(shared.anyTextBox);
        QVERIFY(!shared.allTextBoxes);
        QVERIFY(!shared.left && !shared.top && !shared.width && !shared.height);
        QVERIFY(!shared.words && !shared.toolTip);
    }

    // One control: its kind, its Id, its numbers with the Interface.xml
    // values beside them, its words and tooltip.
    void showsOneControl()
    {
        document().design().setToolTip(label1, QStringLiteral("Tip"));
        document().selectOnly(label1);
        settle();
        QCOMPARE(properties().findChild<QLabel *>(QStringLiteral("kind"))->text(), QStringLiteral("Label"));
        QCOMPARE(properties().findChild<QLineEdit *>(QStringLiteral("id"))->text(), QStringLiteral("Lbl1"));
        QVERIFY(properties().findChild<QLineEdit *>(QStringLiteral("id"))->isReadOnly());
        QCOMPARE(field("left")->text(), QStringLiteral("120"));
        QCOMPARE(field("top")->text(), QStringLiteral("240"));
        QCOMPARE(field("width")->text(), QStringLiteral("1200"));
        QCOMPARE(field("height")->text(), QStringLiteral("300"));
        QCOMPARE(field("words")->text(), QStringLiteral("Label 1"));
        QCOMPARE(field("toolTip")->text(), QStringLiteral("Tip"));
        // 120 / 22.5 and 1200 / 22.5, as the export writes them.
        const QList<QLabel *> labels = properties().findChildren<QLabel *>();
        QStringList texts;
        for (QLabel *l : labels)
            texts << l->text();
        QVERIFY2(texts.contains(QStringLiteral("5.33")), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("53.33")), qPrintable(texts.join(u'|')));
        QVERIFY(!properties().showsWindowPage());
    }

    // Return and leaving the field commit; each commit is one undo step
    // named after the field, and undo gives the old value back to the
    // design and to the field.
    void commitAndUndo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byTab");
        QTest::addColumn<QString>("undoText");
        QTest::newRow("Left, Return") << "left" << "600" << false << "Change Left";
        QTest::newRow("Top, Tab") << "top" << "-45" << true << "Change Top";
        QTest::newRow("Width, Return") << "width" << "1.5" << false << "Change Width";
        QTest::newRow("Height, Tab") << "height" << "1" << true << "Change Height";
        QTest::newRow("Caption, Return") << "words" << "Name:" << false << "Change Caption";
        QTest::newRow("ToolTip, Tab") << "toolTip" << "Help text" << true << "Change ToolTip";
    }
    void commitAndUndo()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(bool, byTab);
        QFETCH(QString, undoText);
        document().selectOnly(label1);
        settle();
        const DesignControl before = control(label1);
        PropertyField *f = field(qPrintable(name));
        type(f, typed, byTab ? Qt::Key_Tab : Qt::Key_Return);
        QCOMPARE(stack().count(), 1);
        QCOMPARE(stack().undoText(), undoText);
        const DesignControl &after = control(label1);
        if (name == QLatin1String("left"))
            QCOMPARE(after.Left, 600.0f);
        else if (name == QLatin1String("top"))
            QCOMPARE(after.Top, -45.0f);
        else if (name == QLatin1String("width"))
            QCOMPARE(after.Width, 1.5f);
        else if (name == QLatin1String("height"))
            QCOMPARE(after.Height, 1.0f);
        else if (name == QLatin1String("words"))
            QCOMPARE(after.words, typed);
        else
            QCOMPARE(after.toolTip, typed);
        // The other control stays as it was.
        QCOMPARE(control(label2).Left, 120.0f);
        QCOMPARE(control(label2).words, QStringLiteral("Label 2"));
        settle();
        QCOMPARE(f->text(), typed);
        stack().undo();
        QCOMPARE(control(label1), before);
        settle();
        QCOMPARE(f->text(), f->shownValue());
        QVERIFY(f->text() != typed);
    }

    // Typing the value a field already shows is no edit: nothing to undo,
    // nothing unsaved.
    void sameValueIsNoStep_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Left") << "left" << "120";
        QTest::newRow("Left written otherwise") << "left" << "120.0";
        QTest::newRow("Caption") << "words" << "Label 1";
        QTest::newRow("ToolTip") << "toolTip" << "";
    }
    void sameValueIsNoStep()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        document().selectOnly(label1);
        settle();
        document().markSaved();
        type(field(qPrintable(name)), typed);
        QCOMPARE(stack().count(), 0);
        QVERIFY(!document().hasUnsavedChanges());
        QVERIFY(!field(qPrintable(name))->isRefused());
    }

    // Escape puts the shown value back and changes nothing; the value typed
    // is not committed when the field is left afterwards.
    void escapeRestores()
    {
        document().selectOnly(label1);
        settle();
        PropertyField *f = field("left");
        f->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(f->hasFocus());
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f, QStringLiteral("999"));
        QTest::keyClick(f, Qt::Key_Escape);
        QCOMPARE(f->text(), QStringLiteral("120"));
        QTest::keyClick(f, Qt::Key_Tab);
        QCOMPARE(stack().count(), 0);
        QCOMPARE(control(label1).Left, 120.0f);
    }

    // A value the design cannot hold is refused in place: the field is
    // marked, a message says why, and nothing changes.
    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a number") << "left" << "12a" << "Not a number.";
        QTest::newRow("empty") << "top" << "" << "Not a number.";
        QTest::newRow("beyond 2^24") << "left" << "16777217"
                                     << "The design holds values from -16777216 to 16777216 twips only.";
        QTest::newRow("below -2^24") << "top" << "-16777217"
                                     << "The design holds values from -16777216 to 16777216 twips only.";
        QTest::newRow("infinite") << "left" << "1e400" << "Not a number.";
        QTest::newRow("negative width") << "width" << "-1" << "A size cannot be negative.";
        QTest::newRow("height under a twip") << "height" << "0.5" << "A control is at least one twip wide and high.";
        QTest::newRow("width 0") << "width" << "0" << "A control is at least one twip wide and high.";
        QTest::newRow("empty caption") << "words" << "" << "A caption cannot be empty.";
    }
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        document().selectOnly(label1);
        settle();
        const DesignControl before = control(label1);
        PropertyField *f = field(qPrintable(name));
        type(f, typed);
        QCOMPARE(stack().count(), 0);
        QCOMPARE(control(label1), before);
        QVERIFY(f->isRefused());
        QCOMPARE(properties().message(), message);
        QCOMPARE(f->text(), typed);
        // Escape takes the mark and the message away.
        QTest::keyClick(f, Qt::Key_Escape);
        QVERIFY(!f->isRefused());
        QVERIFY(properties().message().isEmpty());
        QCOMPARE(f->text(), f->shownValue());
    }

    // Numbers are read in the user's locale.
    void readsTheLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        document().selectOnly(label1);
        settle();
        type(field("left"), QStringLiteral("600,5"));
        QLocale::setDefault(QLocale::c());
        QCOMPARE(control(label1).Left, 600.5f);
        QCOMPARE(stack().count(), 1);
    }

    // Several controls: shared values show, differing ones stay empty; an
    // edit applies to all as one undo step; Caption is disabled when a text
    // box is among them.
    void severalControls()
    {
        document().selectOnlyThese({label1, label2}, label2);
        settle();
        QCOMPARE(field("left")->text(), QStringLiteral("120"));
        QCOMPARE(field("top")->text(), QString());
        QCOMPARE(field("width")->text(), QStringLiteral("1200"));
        QCOMPARE(field("words")->text(), QString());
        QVERIFY(field("words")->isEnabled());
        QCOMPARE(properties().findChild<QLineEdit *>(QStringLiteral("id"))->text(), QString());

        type(field("top"), QStringLiteral("300"));
        QCOMPARE(control(label1).Top, 300.0f);
        QCOMPARE(control(label2).Top, 300.0f);
        QCOMPARE(stack().count(), 1);
        settle();
        QCOMPARE(field("top")->text(), QStringLiteral("300"));
        type(field("words"), QStringLiteral("Same"));
        QCOMPARE(control(label1).words, QStringLiteral("Same"));
        QCOMPARE(control(label2).words, QStringLiteral("Same"));
        QCOMPARE(stack().count(), 2);
        stack().undo();
        QCOMPARE(control(label1).words, QStringLiteral("Label 1"));
        QCOMPARE(control(label2).words, QStringLiteral("Label 2"));
        stack().undo();
        QCOMPARE(control(label1).Top, 240.0f);
        QCOMPARE(control(label2).Top, 900.0f);

        document().selectOnlyThese({label1, text1}, label1);
        settle();
        QVERIFY(!field("words")->isEnabled());
        QVERIFY(field("left")->isEnabled());
        QVERIFY(field("toolTip")->isEnabled());
    }

    // A text box alone shows its Text, which the Text command refuses to change.
    void textBoxShowsText()
    {
        document().selectOnly(text1);
        settle();
        QCOMPARE(field("words")->text(), control(text1).words);
        QVERIFY(!field("words")->isEnabled());
        QCOMPARE(field("words")->accessibleName(), QStringLiteral("Text"));
        QCOMPARE(properties().findChild<QLineEdit *>(QStringLiteral("id"))->text(), QStringLiteral("Edt1"));
    }

    // The window follows keys on the surface, undo and opening another design.
    void keepsUp()
    {
        document().selectOnly(label1);
        settle();
        QVERIFY(activate(windows.surface));
        QTest::keyClick(windows.surface, Qt::Key_Right, Qt::ControlModifier);
        settle();
        QCOMPARE(field("left")->text(), QStringLiteral("135"));
        stack().undo();
        settle();
        QCOMPARE(field("left")->text(), QStringLiteral("120"));
        const Document fresh;
        document().open(document().window(), fresh.design().state(), QString());
        settle();
        QVERIFY(properties().showsWindowPage());
    }

    // A handle drag shows its numbers while the pointer moves, before the
    // release writes them: the same numbers. A cancelled drag shows the
    // design's again.
    void followsADragLive_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("released") << false;
        QTest::newRow("cancelled with Escape") << true;
    }
    void followsADragLive()
    {
        QFETCH(bool, cancel);
        QWindow *window = windows.surface->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, {}, windows.surface->pixelRectOf(label1).center());
        QCOMPARE(document().selection().framed(), std::optional<ControlRef>(label1));
        settle();
        QCOMPARE(field("width")->text(), QStringLiteral("1200"));
        const QPoint start = windows.surface->sizer()->handle(HandleId::R)->pos() + QPoint(3, 3);
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        QTest::mouseMove(window, start + QPoint(13, 1));
        QTest::mouseMove(window, start + QPoint(31, 0));
        QCOMPARE(control(label1).Width, 1200.0f);
        const QString live = field("width")->text();
        QVERIFY(live.toFloat() > 1200.0f);
        if (cancel)
            QTest::keyClick(window, Qt::Key_Escape);
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(31, 0));
        settle();
        if (cancel) {
            QCOMPARE(control(label1).Width, 1200.0f);
            QCOMPARE(field("width")->text(), QStringLiteral("1200"));
        } else {
            QCOMPARE(twipsText(control(label1).Width, QLocale()), live);
            QCOMPARE(field("width")->text(), live);
        }
    }

    // Nothing selected: the window's caption and outer size, each edit one
    // undo step that the surface follows, and the texts the export offers.
    void windowWithNothingSelected()
    {
        // What the wizard offers: here, the texts an opened Interface.xml carried.
        windows.palette->exportWizard()->offerTexts({QStringLiteral("My window"), QStringLiteral("W1")});
        document().clearSelection();
        settle();
        QVERIFY(properties().showsWindowPage());
        QCOMPARE(field("windowCaption")->text(), QStringLiteral("New Dialog"));
        QCOMPARE(properties().findChild<QLineEdit *>(QStringLiteral("exportCaption"))->text(),
                 QStringLiteral("My window"));
        QCOMPARE(properties().findChild<QLineEdit *>(QStringLiteral("exportWindowId"))->text(), QStringLiteral("W1"));
        const float width = document().window().Width;
        QCOMPARE(field("windowWidth")->text(), twipsText(width, QLocale()));

        type(field("windowCaption"), QStringLiteral("Settings"));
        QCOMPARE(windows.surface->windowTitle(), QStringLiteral("Settings"));
        QCOMPARE(stack().undoText(), QStringLiteral("Change Window Caption"));
        type(field("windowWidth"), QStringLiteral("9000"));
        QTRY_COMPARE(windows.surface->outerWidthTwips(), 9000.0f);
        QCOMPARE(stack().count(), 2);
        type(field("windowHeight"), QStringLiteral("0"));
        QVERIFY(field("windowHeight")->isRefused());
        QCOMPARE(stack().count(), 2);
        stack().undo();
        QTRY_COMPARE(windows.surface->outerWidthTwips(), width);
        stack().undo();
        QCOMPARE(windows.surface->windowTitle(), QStringLiteral("New Dialog"));
    }

    // Every field has a name for screen readers and takes the keyboard focus.
    void fieldsAreReachable()
    {
        document().selectOnly(label1);
        settle();
        for (const char *name : {"left", "top", "width", "height", "words", "toolTip"}) {
            PropertyField *f = field(name);
            QVERIFY2(!f->accessibleName().isEmpty(), name);
            QVERIFY2(f->focusPolicy() & Qt::TabFocus, name);
        }
        // Tab goes from one field to the next.
        field("left")->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(field("left")->hasFocus());
        QTest::keyClick(field("left"), Qt::Key_Tab);
        QTRY_VERIFY(field("top")->hasFocus());
    }
};

QTEST_MAIN(PropertiesWindowTest)
#include "PropertiesWindowTest.moc"
