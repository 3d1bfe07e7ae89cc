#include "core/ControlPool.h"
#include "designfile/DesignFileWriter.h"
#include "shell/ClipboardCommands.h"
#include "shell/DesignerWindows.h"
#include "shell/PaletteWindow.h"
#include "support/FakePrompts.h"
#include "surface/DesignSurface.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QUndoStack>
#include <QtTest>

using namespace vantrel;
using vantrel::test::FakePrompts;

namespace {

constexpr ControlRef label1{ControlKind::Label, 1};
constexpr ControlRef button1{ControlKind::Button, 1};
// One grid step of the surface at 96 DPI: six pixels of 15 twips.
constexpr float gridStep = 90;

const QString mimeType = QString::fromLatin1(controlsMimeType);

void putOnClipboard(const QByteArray &records)
{
    auto *data = new QMimeData;
    data->setData(mimeType, records);
    QGuiApplication::clipboard()->setMimeData(data);
}

// A valid clipboard record of one label, with one field's value replaced.
QByteArray labelRecord(const QByteArray &field = {}, const QByteArray &value = {})
{
    const QList<QPair<QByteArray, QByteArray>> fields{
        {"kind", "\"Label\""}, {"index", "4"},          {"left", "100"},        {"top", "200"},     {"width", "480"},
        {"height", "195"},     {"words", "\"Label 4\""}, {"toolTip", "\"tip\""}, {"visible", "true"}};
    QByteArrayList parts;
    for (const auto &[key, given] : fields)
        parts << "\"" + key + "\": " + (key == field ? value : given);
    return "{" + parts.join(", ") + "}";
}

QByteArray records(const QByteArray &elements, int version = 1)
{
    return "{\"version\": " + QByteArray::number(version) + ", \"elements\": [" + elements + "]}";
}

} // namespace

// Cut, Copy, Paste and Duplicate through the Edit menu and the keys, on the
// program's own clipboard (Qt's offscreen platform keeps one in the process).
class ClipboardTest : public QObject {
    Q_OBJECT

    FakePrompts prompts;
    DesignerWindows windows;

    PaletteWindow &palette() { return *windows.palette; }
    DesignSurface &surface() { return *windows.surface; }
    Document &document() { return surface().document(); }
    const Design &design() { return document().design(); }
    QAction *item(const char *name) { return palette().action(QString::fromLatin1(name)); }
    QUndoStack *undo() { return document().undoStack(); }
    ControlGeometry geometryOf(ControlRef ref) { return ControlGeometry::of(design().control(ref)); }

    // A label and a button, moved apart, both selected with the label framed.
    void labelAndButtonSelected()
    {
        item("mnuLabel")->trigger();
        item("mnuButton")->trigger();
        document().changeGeometry({{label1, geometryOf(label1), {300, 450, 480, 195}},
                                   {button1, geometryOf(button1), {1500, 900, 1335, 375}}},
                                  QStringLiteral("Move"));
        document().selectOnlyThese({button1, label1}, label1);
    }

private slots:
    void init()
    {
        prompts = FakePrompts();
        QGuiApplication::clipboard()->clear();
        windows = DesignerWindows::start(prompts, {});
        QVERIFY(QTest::qWaitForWindowExposed(&palette()));
    }
    void cleanup() { windows = {}; }

    // The four items stand after Redo, with their keys and the older
    // alternatives, and act only when they can.
    void itemsAndTheirKeys()
    {
        const QList<QAction *> edit = palette().findChild<QMenu *>(QStringLiteral("mnuEdit"))->actions();
        const qsizetype redo = edit.indexOf(item("mnuRedo"));
        const struct {
            const char *name;
            const char *caption;
            QList<QKeySequence> keys;
        } expected[] = {
            {"mnuCut", "Cu&t", {QKeySequence("Ctrl+X"), QKeySequence("Shift+Del")}},
            {"mnuCopy", "&Copy", {QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")}},
            {"mnuPaste", "&Paste", {QKeySequence("Ctrl+V"), QKeySequence("Shift+Ins")}},
            {"mnuDuplicate", "Dup&licate", {QKeySequence("Ctrl+D")}},
        };
        qsizetype last = redo;
        for (const auto &e : expected) {
            QAction *a = item(e.name);
            QVERIFY2(a, e.name);
            QVERIFY(edit.indexOf(a) > last);
            last = edit.indexOf(a);
            QCOMPARE(a->text(), QString::fromLatin1(e.caption));
            QCOMPARE(a->shortcuts(), e.keys);
            QVERIFY(surface().actions().contains(a)); // the keys work on the surface too
            QVERIFY(!a->isEnabled());
        }
        QVERIFY(last < edit.indexOf(item("mnuDelete")));

        item("mnuLabel")->trigger();
        document().selectOnly(label1);
        for (const char *name : {"mnuCut", "mnuCopy", "mnuDuplicate"})
            QVERIFY2(item(name)->isEnabled(), name);
        QVERIFY(!item("mnuPaste")->isEnabled()); // nothing of ours on the clipboard
        QGuiApplication::clipboard()->setText(QStringLiteral("just text"));
        QVERIFY(!item("mnuPaste")->isEnabled());
        item("mnuCopy")->trigger();
        QVERIFY(item("mnuPaste")->isEnabled());
        document().clearSelection();
        for (const char *name : {"mnuCut", "mnuCopy", "mnuDuplicate"})
            QVERIFY2(!item(name)->isEnabled(), name);
    }

    // Each paste makes new controls numbered as Add numbers them, one grid
    // step further right and down than the paste before, as one undo step;
    // they become the selection, the first one framed.
    void pasteNumbersAndSteps()
    {
        labelAndButtonSelected();
        item("mnuLabel")->trigger(); // Label 2: the next label pasted is 3
        document().selectOnlyThese({button1, label1}, label1);
        item("mnuCopy")->trigger();
        const int steps = undo()->count();
        for (int paste = 1; paste <= 3; ++paste) {
            item("mnuPaste")->trigger();
            QCOMPARE(undo()->count(), steps + paste);
            QCOMPARE(undo()->undoText(), QStringLiteral("Paste"));
            const ControlRef label{ControlKind::Label, qint16(2 + paste)};
            const ControlRef button{ControlKind::Button, qint16(1 + paste)};
            QCOMPARE(geometryOf(label), (ControlGeometry{300 + paste * gridStep, 450 + paste * gridStep, 480, 195}));
            QCOMPARE(geometryOf(button),
                     (ControlGeometry{1500 + paste * gridStep, 900 + paste * gridStep, 1335, 375}));
            // The words and tooltip come along as they are.
            QCOMPARE(design().control(label).words, QStringLiteral("Label 1"));
            QCOMPARE(design().control(button).words, QStringLiteral("Button 1"));
            QVERIFY(design().control(label).visible);
            // The stacking order of the copies is that of the originals: label below.
            QCOMPARE(design().stacking().end()[-2], label);
            QCOMPARE(design().stacking().back(), button);
            QCOMPARE(document().selection().controls(), (std::vector<ControlRef>{label, button}));
            QCOMPARE(document().selection().framed(), std::optional<ControlRef>(label));
        }
        // Undo takes the last paste back, numbers included; the next paste
        // gives them again, one step further still.
        undo()->undo();
        QCOMPARE(design().counter(ControlKind::Label), qint16(4));
        QCOMPARE(design().counter(ControlKind::Button), qint16(3));
        QVERIFY(document().selection().isEmpty());
        undo()->redo();
        QCOMPARE(design().control({ControlKind::Label, 5}).words, QStringLiteral("Label 1"));
        QVERIFY(design().control({ControlKind::Label, 5}).visible);

        // A fresh Copy starts again one step from what it copied.
        document().selectOnly(label1);
        item("mnuCopy")->trigger();
        item("mnuPaste")->trigger();
        QCOMPARE(geometryOf({ControlKind::Label, 6}), (ControlGeometry{300 + gridStep, 450 + gridStep, 480, 195}));
    }

    // Out of Design Mode only one control is ever selected: the first pasted.
    void pasteOutOfDesignModeSelectsOne()
    {
        labelAndButtonSelected();
        item("mnuCopy")->trigger();
        item("mnuModeDesign")->trigger();
        QVERIFY(!document().designMode());
        item("mnuPaste")->trigger();
        QCOMPARE(design().counter(ControlKind::Button), qint16(2));
        QCOMPARE(document().selection().controls(), (std::vector<ControlRef>{{ControlKind::Label, 2}}));
        QCOMPARE(document().selection().framed(), std::optional<ControlRef>({ControlKind::Label, 2}));
    }

    // The keys, pressed on the surface, the older alternatives included.
    void keysOnTheSurface_data()
    {
        QTest::addColumn<QKeyCombination>("copy");
        QTest::addColumn<QKeyCombination>("paste");
        QTest::newRow("Ctrl+C, Ctrl+V") << (Qt::CTRL | Qt::Key_C) << (Qt::CTRL | Qt::Key_V);
        QTest::newRow("Ctrl+Insert, Shift+Insert") << (Qt::CTRL | Qt::Key_Insert) << (Qt::SHIFT | Qt::Key_Insert);
    }
    void keysOnTheSurface()
    {
        QFETCH(QKeyCombination, copy);
        QFETCH(QKeyCombination, paste);
        item("mnuLabel")->trigger();
        document().selectOnly(label1);
        surface().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&surface()));
        QTest::keyClick(&surface(), copy.key(), copy.keyboardModifiers());
        QTest::keyClick(&surface(), paste.key(), paste.keyboardModifiers());
        QCOMPARE(design().counter(ControlKind::Label), qint16(2));
        QTest::keyClick(&surface(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(design().counter(ControlKind::Label), qint16(3));
        QTest::keyClick(&surface(), Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(undo()->undoText(), QStringLiteral("Cut"));
        QVERIFY(!design().control({ControlKind::Label, 3}).visible);
    }

    // Cut is Copy then Delete, as one undo step.
    void cutIsOneStep()
    {
        labelAndButtonSelected();
        const int steps = undo()->count();
        item("mnuCut")->trigger();
        QCOMPARE(undo()->count(), steps + 1);
        QCOMPARE(undo()->undoText(), QStringLiteral("Cut"));
        QVERIFY(!design().control(label1).visible);
        QVERIFY(!design().control(button1).visible);
        QVERIFY(document().selection().isEmpty());
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(mimeType));
        undo()->undo();
        QVERIFY(design().control(label1).visible);
        QVERIFY(design().control(button1).visible);
        item("mnuPaste")->trigger();
        QCOMPARE(geometryOf({ControlKind::Label, 2}), (ControlGeometry{300 + gridStep, 450 + gridStep, 480, 195}));
    }

    // Duplicate pastes the selection one step away and leaves the clipboard
    // alone; the copies of copies keep going one step further.
    void duplicateLeavesTheClipboard()
    {
        labelAndButtonSelected();
        QGuiApplication::clipboard()->setText(QStringLiteral("the user's text"));
        item("mnuDuplicate")->trigger();
        QCOMPARE(undo()->undoText(), QStringLiteral("Duplicate"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("the user's text"));
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasFormat(mimeType));
        QCOMPARE(document().selection().controls(),
                 (std::vector<ControlRef>{{ControlKind::Label, 2}, {ControlKind::Button, 2}}));
        item("mnuDuplicate")->trigger();
        QCOMPARE(geometryOf({ControlKind::Label, 3}), (ControlGeometry{300 + 2 * gridStep, 450 + 2 * gridStep, 480, 195}));
        QCOMPARE(geometryOf({ControlKind::Button, 3}), (ControlGeometry{1500 + 2 * gridStep, 900 + 2 * gridStep, 1335, 375}));
    }

    // Copy writes both forms: the records a design file holds, and a line of
    // text per control with its Id, geometry and words.
    void copyWritesBothForms()
    {
        labelAndButtonSelected();
        document().setWords(button1, QStringLiteral("Two\r\nlines\tand a tab"), QStringLiteral("Text"));
        document().selectOnlyThese({button1, label1}, label1);
        item("mnuCopy")->trigger();
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(data->data(mimeType), controlRecordsBytes({design().control(label1), design().control(button1)}));
        QCOMPARE(data->text(), QStringLiteral("Lbl1\t300\t450\t480\t195\tLabel 1\n"
                                              "Btn1\t1500\t900\t1335\t375\tTwo lines and a tab\n"));
    }

    void plainTextInTheUsersLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("line");
        QTest::newRow("C") << QLocale::c() << QStringLiteral("EditBox7\t-10.5\t12345\t0.25\t900\tEdit1 \n");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                                << QStringLiteral("EditBox7\t-10,5\t12345\t0,25\t900\tEdit1 \n");
    }
    void plainTextInTheUsersLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, line);
        DesignControl edit;
        edit.kind = ControlKind::EditBox;
        edit.index = 7;
        edit.Left = -10.5f;
        edit.Top = 12345;
        edit.Width = 0.25f;
        edit.Height = 900;
        edit.words = QStringLiteral("Edit1\r\n");
        QCOMPARE(ClipboardCommands::plainTextOf({edit}, locale), line);
    }

    // A paste that would take a kind past 32,767 pastes nothing and gives
    // the add command's warning; one that fits is pasted whole.
    void pasteWithinTheLimit_data()
    {
        QTest::addColumn<int>("labelsBefore");
        QTest::addColumn<bool>("pasted");
        QTest::newRow("room for both") << int(ControlPool::maxIndex) - 2 << true;
        QTest::newRow("room for one of two") << int(ControlPool::maxIndex) - 1 << false;
        QTest::newRow("full") << int(ControlPool::maxIndex) << false;
    }
    void pasteWithinTheLimit()
    {
        QFETCH(int, labelsBefore);
        QFETCH(bool, pasted);
        DesignState state;
        for (int i = 1; i <= labelsBefore; ++i) {
            DesignControl c = design().pool(ControlKind::Label).templateElement();
            c.index = qint16(i);
            c.visible = true;
            state.elements[kindSlot(ControlKind::Label)].push_back(c);
            state.stacking.push_back(c.ref());
        }
        document().replace(document().window(), state, QString());
        putOnClipboard(records(labelRecord() + ", " + labelRecord("index", "5")));
        item("mnuPaste")->trigger();
        QCOMPARE(design().counter(ControlKind::Label), qint16(pasted ? labelsBefore + 2 : labelsBefore));
        QCOMPARE(undo()->count(), pasted ? 1 : 0);
        if (pasted) {
            QVERIFY(prompts.messages.isEmpty());
            return;
        }
        QCOMPARE(prompts.messages.size(), 1);
        item("mnuLabel")->trigger(); // the add command's own warning, for comparison
        QCOMPARE(prompts.messages.size(), labelsBefore == ControlPool::maxIndex ? 2 : 1);
        const FakePrompts::Message &warning = prompts.messages.first();
        QCOMPARE(warning.text, QStringLiteral("No more controls of this kind can be added: the design already holds "
                                              "32767 of them, the most it can hold."));
        QCOMPARE(warning.title, QStringLiteral("Vantrel Window Designer - Add"));
        QCOMPARE(warning.icon, Prompts::Icon::Exclamation);
    }

    // Controls already on the clipboard when the program starts can be
    // pasted as soon as the windows are on the screen; the start itself does
    // not wait for the clipboard, which another program may own.
    void clipboardFilledBeforeTheStart()
    {
        windows = {};
        putOnClipboard(records(labelRecord()));
        windows = DesignerWindows::start(prompts, {});
        QVERIFY(!item("mnuPaste")->isEnabled());
        QVERIFY(QTest::qWaitForWindowExposed(&palette()));
        QTRY_VERIFY(item("mnuPaste")->isEnabled());
        item("mnuPaste")->trigger();
        QCOMPARE(undo()->count(), 1);
        QCOMPARE(design().counter(ControlKind::Label), qint16(1));
    }

    // What the design file reader refuses pastes nothing and says why.
    void badClipboardContents_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        QTest::newRow("not JSON") << QByteArray("Label 1") << "The file is not valid JSON";
        QTest::newRow("not an object") << QByteArray("[]") << "The file is not a JSON object.";
        QTest::newRow("no version") << QByteArray(R"({"elements": []})") << "The file: the \"version\" field is missing.";
        QTest::newRow("newer version") << records(labelRecord(), 2) << "version 2 of the design file format";
        QTest::newRow("no list") << QByteArray(R"({"version": 1})") << "the \"elements\" field is missing";
        QTest::newRow("unknown kind") << records(labelRecord("kind", "\"Slider\""))
                                      << "Element 1: the kind \"Slider\" is not known";
        QTest::newRow("index 0") << records(labelRecord("index", "0"))
                                 << "Element 1 (Label): the index 0 is outside 1 to 32767.";
        QTest::newRow("index past the pool") << records(labelRecord("index", "32768"))
                                             << "Element 1 (Label): the index 32768 is outside 1 to 32767.";
        QTest::newRow("left as text") << records(labelRecord("left", "\"far\""))
                                      << "Element 1 (Label 4): the \"left\" field must be a number.";
        QTest::newRow("negative width") << records(labelRecord("width", "-1"))
                                        << "Element 1 (Label 4): the \"width\" value -1 is outside 0 to 16777216 twips.";
        QTest::newRow("left beyond the design's reach")
            << records(labelRecord("left", "16777217"))
            << "Element 1 (Label 4): the \"left\" value 16777217 is outside -16777216 to 16777216 twips.";
        QTest::newRow("no words") << records(R"({"kind": "Label", "index": 4, "left": 1, "top": 2, "width": 3, )"
                                             R"("height": 4, "toolTip": "", "visible": true})")
                                  << "Element 1 (Label 4): the \"words\" field is missing.";
        QTest::newRow("the same control twice, the second bad")
            << records(labelRecord() + ", " + labelRecord()) << "Element 2 (Label 4)";
        QTest::newRow("good then bad") << records(labelRecord() + ", " + labelRecord("index", "5").replace("480", "null"))
                                       << "Element 2 (Label 5): the \"width\" field must be a number.";
    }
    void badClipboardContents()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        item("mnuLabel")->trigger();
        const DesignState before = design().state();
        const int steps = undo()->count();
        putOnClipboard(bytes);
        QVERIFY(item("mnuPaste")->isEnabled());
        item("mnuPaste")->trigger();
        QCOMPARE(design().state(), before);
        QCOMPARE(undo()->count(), steps);
        QCOMPARE(prompts.messages.size(), 1);
        const FakePrompts::Message &m = prompts.messages.first();
        QVERIFY2(m.text.startsWith(QStringLiteral("The controls on the clipboard cannot be pasted.")), qPrintable(m.text));
        QVERIFY2(m.text.contains(why), qPrintable(m.text));
        QCOMPARE(m.title, QStringLiteral("Vantrel Window Designer - Paste"));
        QCOMPARE(m.icon, Prompts::Icon::Exclamation);
    }

    // Records from elsewhere (another instance) paste with their own kind,
    // words and tooltip, whatever numbers they had, edit boxes included.
    void recordsFromElsewhere()
    {
        item("mnuLabel")->trigger();
        putOnClipboard(records(labelRecord() + ", " +
                               R"({"kind": "EditBox", "index": 9, "left": -16777216, "top": 0, "width": 0, )"
                               R"("height": 915, "words": "Edit1\r\n", "toolTip": "", "visible": false})"));
        item("mnuPaste")->trigger();
        const DesignControl &label = design().control({ControlKind::Label, 2});
        QCOMPARE(ControlGeometry::of(label), (ControlGeometry{100 + gridStep, 200 + gridStep, 480, 195}));
        QCOMPARE(label.words, QStringLiteral("Label 4"));
        QCOMPARE(label.toolTip, QStringLiteral("tip"));
        const DesignControl &edit = design().control({ControlKind::EditBox, 1});
        QVERIFY(edit.visible);
        QCOMPARE(edit.words, QStringLiteral("Edit1\r\n"));
        QCOMPARE(ControlGeometry::of(edit), (ControlGeometry{-16777216 + gridStep, gridStep, 0, 915}));
    }

    // Pasting keeps every place within what a design can hold: a control at
    // the far edge stays there.
    void pasteStaysWithinTheDesign()
    {
        putOnClipboard(records(labelRecord("left", "16777216").replace("\"top\": 200", "\"top\": 16777200")));
        item("mnuPaste")->trigger();
        QCOMPARE(geometryOf(label1), (ControlGeometry{16777216, 16777216, 480, 195}));
    }
};

QTEST_MAIN(ClipboardTest)
#include "ClipboardTest.moc"
