// What assistive technology reads from the design surface through Qt's
// accessibility interfaces, and the keys that work the surface without a mouse.
#include "document/Document.h"
#include "export/ExportStepWindow.h"
#include "export/ExportWizard.h"
#include "shell/DesignerWindows.h"
#include "shell/PaletteToolbar.h"
#include "shell/PaletteWindow.h"
#include "sizer/ControlSizer.h"
#include "support/FakePrompts.h"
#include "support/SurfaceMouse.h"
#include "surface/DesignSurface.h"
#include "surface/PositionReadout.h"
#include "surface/SurfaceAccessible.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

using namespace vantrel;
using vantrel::test::FakePrompts;

namespace {

// One accessibility event as the listener saw it, kept so a test can ask afterwards whether a
// given event came for a given control.
struct Recorded {
    QAccessible::Event type;
    // Read when the event is recorded, so a NameChanged entry carries the new name and an entry
    // whose event has no interface carries an empty name.
    QString name; // of the object the event is about
    // Filled only for StateChanged events; every other entry keeps an empty state.
    QAccessible::State changed;
};

// Global because the listener is a plain function with nowhere else to put what it hears; init
// empties it for each test, and tests empty it again just before the step they check.
QList<Recorded> recorded;

// Handed to setSurfaceAccessibilityListener, it gets each event the surface raises, including
// those the offscreen platform would drop.
void recordEvent(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    // The name is taken now, not later: a control deleted after its event has no name left to
    // read.
    Recorded r{event->type(), iface ? iface->text(QAccessible::Name) : QString(), {}};
    if (event->type() == QAccessible::StateChanged)
        r.changed = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
    recorded.append(r);
}

// True when any recorded entry matches both type and name; how many match is not counted.
bool sawEvent(QAccessible::Event type, const QString &name)
{
    // The surface's own events are named by its window title, so pass surface().windowTitle() to
    // ask about reorders.
    return std::any_of(recorded.cbegin(), recorded.cend(),
                       [&](const Recorded &r) { return r.type == type && r.name == name; });
}

} // namespace

// These let the data functions below put a ControlKind or a QAccessible::Role in a column for
// QFETCH to read back.
Q_DECLARE_METATYPE(ControlKind)
Q_DECLARE_METATYPE(QAccessible::Role)

class AccessibilityTest : public QObject {
    Q_OBJECT

    FakePrompts prompts;
    // Started afresh in init and dropped in cleanup, so each test function, and each data row,
    // gets a new document, palette and surface.
    DesignerWindows windows;

    DesignSurface &surface() { return *windows.surface; }
    Document &document() { return surface().document(); }
    Design &design() { return document().design(); }
    // Queried on each call; tests compare the pointers it returns with child->parent() and with
    // earlier results, so the same interface must come back every time.
    QAccessibleInterface *surfaceIface() { return QAccessible::queryAccessibleInterface(&surface()); }

    // Builds the control straight on the design, 900 by 300 twips at the given corner, and makes
    // it visible, because only controls the design shows are children of the surface.
    ControlRef place(ControlKind kind, const QString &words, float left, float top)
    {
        // The result of createElement is dereferenced without a check, so the design must be able
        // to make the kind asked for.
        const ControlRef ref = *design().createElement(kind);
        design().setGeometry(ref, left, top, 900, 300);
        design().setWords(ref, words);
        design().setVisible(ref, true);
        return ref;
    }

    // One control of every kind, in this stacking order from the bottom; the
    // button has no words. Label 2 is deleted, and the text box is brought to
    // the front afterwards.
    std::vector<ControlRef> everyKind()
    {
        // Label 1: the bottom child, and the one tests reach as ControlRef{ControlKind::Label, 1}.
        const ControlRef label = place(ControlKind::Label, "First name", 120, 90);
        const ControlRef text = place(ControlKind::TextBox, "Ann", 1200, 90);
        // Label 2, placed only to be deleted, so that Tab order and child order must step over a
        // control the design no longer shows.
        const ControlRef deleted = place(ControlKind::Label, "Gone", 120, 500);
        // Empty words: its name falls back to Edit1(1), as everyKindNames expects.
        const ControlRef edit = place(ControlKind::EditBox, "", 120, 900);
        const ControlRef check = place(ControlKind::CheckBox, "Keep me posted", 1200, 900);
        const ControlRef option = place(ControlKind::OptionButton, "Paper", 120, 1500);
        const ControlRef button = place(ControlKind::Button, "", 1200, 1500);
        // Deleting it before the restack keeps it out of the order, since deleteControls leaves it
        // hidden.
        document().deleteControls({deleted});
        document().selectOnly(text);
        // BringToFront acts on the selection, so the text box is selected alone first; it moves
        // from second to top of the stack.
        document().arrange(ArrangeCommand::BringToFront);
        // Cleared so callers start with nothing framed, as the Tab rows expect.
        document().clearSelection();
        // The stacking order after the restack, bottom first; it lines up index for index with
        // everyKindNames.
        return {label, edit, check, option, button, text};
    }

    // Accessible names in the order everyKind returns: the button has no words and so reads as
    // Btn1, and Ann, the restacked text box, comes last.
    const QStringList everyKindNames{"First name", "Edit1(1)", "Keep me posted", "Paper", "Btn1", "Ann"};

    // Linear search by accessible name over the current children; nullptr when no child has the
    // name.
    QAccessibleInterface *childNamed(const QString &name)
    {
        QAccessibleInterface *s = surfaceIface();
        for (int i = 0; i < s->childCount(); ++i)
            if (s->child(i)->text(QAccessible::Name) == name)
                return s->child(i);
        // Nothing found: callers check for this before using the result.
        return nullptr;
    }

private slots:
    // Set once for the whole run; the listener outlives every surface that init makes.
    void initTestCase()
    {
        // The offscreen platform has no bridge to assistive technology, so
        // Qt drops every event; the surface tells this listener all the same.
        setSurfaceAccessibilityListener(recordEvent);
    }

    void init()
    {
        // Reset so messages, inputs and popups recorded by one test do not show up in the next.
        prompts = FakePrompts();
        windows = DesignerWindows::start(prompts, {});
        // Waiting for exposure matters: pixelRectOf, mapToGlobal and focus are only meaningful on
        // a window that is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&surface()));
        // Events raised while the windows started are not what any test checks.
        recorded.clear();
    }
    // Assigning an empty value drops the windows and the document before the next test starts.
    void cleanup() { windows = {}; }

    void childrenInStackingOrder()
    {
        // Six children, bottom first; the deleted label is not among them.
        const std::vector<ControlRef> order = everyKind();
        QAccessibleInterface *s = surfaceIface();
        QVERIFY(s);
        QCOMPARE(s->childCount(), int(order.size()));
        const QStringList &names = everyKindNames;
        for (int i = 0; i < s->childCount(); ++i) {
            QAccessibleInterface *child = s->child(i);
            QVERIFY(child && child->isValid());
            // Child index equals stacking position from the bottom, so names[i] is the i-th
            // control in the order everyKind returned.
            QCOMPARE(child->text(QAccessible::Name), names[i]);
            QCOMPARE(s->indexOfChild(child), i);
            QCOMPARE(child->parent(), s);
            // Where the control is painted, on the screen.
            const QRect pixels = surface().pixelRectOf(order[size_t(i)]);
            // The child's rect is in global screen coordinates: the surface's pixel rect of the
            // control, its corner mapped to the screen.
            QCOMPARE(child->rect(), QRect(surface().mapToGlobal(pixels.topLeft()), pixels.size()));
            // childAt takes global coordinates too; the centre of each rect lands on that child
            // because no other control covers it at this layout.
            QCOMPARE(s->childAt(child->rect().center().x(), child->rect().center().y()), child);
            // Asked twice, the same child: none is made per question.
            QCOMPARE(s->child(i), child);
        }
        // Indices outside 0 to childCount - 1 give no child rather than wrapping or clamping.
        QCOMPARE(s->child(-1), nullptr);
        QCOMPARE(s->child(s->childCount()), nullptr);
    }

    // Each row gives the role, name and description for one kind placed at Left 120, Top 90.5
    // twips.
    void roleNameAndDescription_data()
    {
        QTest::addColumn<ControlKind>("kind");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // A label's name is its words; the description names the control as Lbl1 whatever the
        // words are.
        QTest::newRow("label") << ControlKind::Label << "First name" << QAccessible::StaticText << "First name"
                               << "Label Lbl1, Left 120, Top 90.5, Width 900, Height 300 twips";
        // With no words the name falls back to the control's name, here Edt1.
        QTest::newRow("text box") << ControlKind::TextBox << "" << QAccessible::EditableText << "Edt1"
                                  << "Text Box Edt1, Left 120, Top 90.5, Width 900, Height 300 twips";
        // Words with a line break are the name unchanged, CR and LF included.
        QTest::newRow("edit box") << ControlKind::EditBox << "Two\r\nlines" << QAccessible::EditableText
                                  << "Two\r\nlines"
                                  << "Edit Box Edit1(1), Left 120, Top 90.5, Width 900, Height 300 twips";
        QTest::newRow("check box") << ControlKind::CheckBox << "Keep" << QAccessible::CheckBox << "Keep"
                                   << "Check Box Chk1, Left 120, Top 90.5, Width 900, Height 300 twips";
        // With no words the name falls back to Opt1, as with the text box.
        QTest::newRow("option button") << ControlKind::OptionButton << "" << QAccessible::RadioButton << "Opt1"
                                       << "Option Button Opt1, Left 120, Top 90.5, Width 900, Height 300 twips";
        QTest::newRow("button") << ControlKind::Button << "OK" << QAccessible::Button << "OK"
                                << "Button Btn1, Left 120, Top 90.5, Width 900, Height 300 twips";
    }
    void roleNameAndDescription()
    {
        QFETCH(ControlKind, kind);
        QFETCH(QString, words);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        // The half twip is kept so the description can be seen to print 90.5, not a rounded value.
        place(kind, words, 120, 90.5f);
        // The only control placed, so it is child 0.
        QAccessibleInterface *child = surfaceIface()->child(0);
        QVERIFY(child);
        QCOMPARE(child->role(), role);
        QCOMPARE(child->text(QAccessible::Name), name);
        QCOMPARE(child->text(QAccessible::Description), description);
        const QAccessible::State state = child->state();
        // Every child can be selected and focused, but nothing is selected yet, so neither state
        // is set.
        QVERIFY(state.selectable);
        QVERIFY(state.focusable);
        QVERIFY(!state.selected);
        QVERIFY(!state.focused);
    }

    // A child the design no longer shows is no child, and tells nothing.
    void deletedAndUndoneControls()
    {
        // Placed first, so it sits below the button and is child 0.
        const ControlRef label = place(ControlKind::Label, "First name", 120, 90);
        place(ControlKind::Button, "OK", 1200, 90);
        QAccessibleInterface *s = surfaceIface();
        QCOMPARE(s->childCount(), 2);
        // Asking for a child counts as a client having asked; from then on the surface tells which
        // control came or went.
        QVERIFY(s->child(0));
        document().deleteControls({label});
        // Once a client has asked, a delete tells both the hidden control, by its old name, and a
        // reorder of the surface.
        QVERIFY(sawEvent(QAccessible::ObjectHide, "First name"));
        QVERIFY(sawEvent(QAccessible::ObjectReorder, surface().windowTitle()));
        QCOMPARE(s->childCount(), 1);
        QCOMPARE(s->child(0)->text(QAccessible::Name), QStringLiteral("OK"));
        // Cleared so the undo's own events are checked apart from the delete's.
        recorded.clear();
        document().undoStack()->undo();
        // Undo restores the label at its old place below the button, not on top.
        QVERIFY(sawEvent(QAccessible::ObjectShow, "First name"));
        QCOMPARE(s->childCount(), 2);
        QCOMPARE(s->child(0)->text(QAccessible::Name), QStringLiteral("First name"));
        QCOMPARE(s->child(1)->text(QAccessible::Name), QStringLiteral("OK"));
    }

    // Before any client asked for the children, an edit tells a new order
    // rather than which control came or went; the children asked for then
    // are those the design shows.
    void editsBeforeAnyClientAskedTellANewOrder()
    {
        // No child is asked for in this first part, so no client has asked yet.
        const ControlRef label = place(ControlKind::Label, "First name", 120, 90);
        place(ControlKind::Button, "OK", 1200, 90);
        document().deleteControls({label});
        QVERIFY(sawEvent(QAccessible::ObjectReorder, surface().windowTitle()));
        // Only the reorder is told, never the label's own hide.
        QVERIFY(!sawEvent(QAccessible::ObjectHide, "First name"));
        recorded.clear();
        document().undoStack()->undo();
        QVERIFY(sawEvent(QAccessible::ObjectReorder, surface().windowTitle()));
        QVERIFY(!sawEvent(QAccessible::ObjectShow, "First name"));
        // The first child asked for here is what turns on per-control events for the rest of this
        // test.
        QAccessibleInterface *s = surfaceIface();
        QCOMPARE(s->childCount(), 2);
        QCOMPARE(s->child(0)->text(QAccessible::Name), QStringLiteral("First name"));
        QCOMPARE(s->child(1)->text(QAccessible::Name), QStringLiteral("OK"));
        // Asked for once, the order is followed control by control.
        recorded.clear();
        // The same delete as before now tells the hidden control, since children were asked for.
        document().deleteControls({label});
        QVERIFY(sawEvent(QAccessible::ObjectHide, "First name"));
        QCOMPARE(s->childCount(), 1);
        QCOMPARE(s->child(0)->text(QAccessible::Name), QStringLiteral("OK"));
    }

    void selectionStatesAndEvents()
    {
        everyKind();
        // Both looked up before any selection changes, so the same interfaces show the states as
        // they change.
        QAccessibleInterface *label = childNamed("First name");
        QAccessibleInterface *check = childNamed("Keep me posted");
        QVERIFY(label && check);
        surface().activateWindow();
        // The surface must hold keyboard focus for a control's focused state and the Focus event
        // to appear.
        surface().setFocus();
        QTRY_VERIFY(surface().hasFocus());
        recorded.clear();
        // ControlRef{ControlKind::Label, 1} is the First name label made by everyKind.
        test::clickControl(surface(), ControlRef{ControlKind::Label, 1});
        QVERIFY(label->state().selected);
        QVERIFY(label->state().focused);
        QCOMPARE(surfaceIface()->focusChild(), label);
        QVERIFY(sawEvent(QAccessible::SelectionAdd, "First name"));
        QVERIFY(sawEvent(QAccessible::Focus, "First name"));
        // The state change for the click must carry the selected flag, not some other state.
        QVERIFY(std::any_of(recorded.cbegin(), recorded.cend(), [](const Recorded &r) {
            return r.type == QAccessible::StateChanged && r.name == u"First name" && r.changed.selected;
        }));

        recorded.clear();
        // Adds the check box to the selection: it becomes the framed control and takes focus from
        // the label.
        document().toggleSelected(ControlRef{ControlKind::CheckBox, 1});
        QVERIFY(label->state().selected);
        QVERIFY(!label->state().focused);
        QVERIFY(check->state().selected);
        QVERIFY(check->state().focused);
        QVERIFY(sawEvent(QAccessible::SelectionAdd, "Keep me posted"));
        QVERIFY(sawEvent(QAccessible::Focus, "Keep me posted"));
        // The label stays selected, so no SelectionRemove is told for it.
        QVERIFY(!sawEvent(QAccessible::SelectionRemove, "First name"));

        recorded.clear();
        // Clearing tells one SelectionRemove per control that was selected.
        document().clearSelection();
        QVERIFY(!label->state().selected && !check->state().selected && !check->state().focused);
        QVERIFY(sawEvent(QAccessible::SelectionRemove, "First name"));
        QVERIFY(sawEvent(QAccessible::SelectionRemove, "Keep me posted"));
    }

    void captionAndGeometryEvents()
    {
        // Placed at Left 120 twips, which the surface draws 8 pixels from its left edge.
        const ControlRef label = place(ControlKind::Label, "First name", 120, 90);
        QAccessibleInterface *child = surfaceIface()->child(0);
        recorded.clear();
        // The third argument names the undo step; words change through the document here.
        document().setWords(label, "Last name", "Change Text");
        QCOMPARE(child->text(QAccessible::Name), QStringLiteral("Last name"));
        QVERIFY(sawEvent(QAccessible::NameChanged, "Last name"));
        // A change of words alone moves nothing, so no LocationChanged is told.
        QVERIFY(!sawEvent(QAccessible::LocationChanged, "Last name"));

        recorded.clear();
        const QRect before = child->rect();
        document().selectOnly(label);
        // With the label framed, Right moves it on to the next grid line.
        QTest::keyClick(&surface(), Qt::Key_Right);
        QVERIFY(sawEvent(QAccessible::LocationChanged, "Last name"));
        // From 8 pixels to the next grid line, 12.
        QCOMPARE(child->rect(), before.translated(4, 0));
        QVERIFY(child->text(QAccessible::Description).contains(QStringLiteral("Left 180,")));
    }

    // The readout's numbers are the surface's value while a drag runs.
    void readoutIsTheValueDuringADrag()
    {
        // The click on the label frames it, so its bottom-right handle is shown before the press.
        const ControlRef label = place(ControlKind::Label, "First name", 120, 90);
        test::clickControl(surface(), label);
        QWindow *window = surface().windowHandle();
        // Three pixels in from the handle's corner, so the press lands on the handle, not on the
        // control under it.
        const QPoint start = surface().sizer()->handle(HandleId::BR)->pos() + QPoint(3, 3);
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        QTest::mouseMove(window, start + QPoint(5, 4));
        // Two moves, so the resize is under way when the value is read.
        QTest::mouseMove(window, start + QPoint(12, 12));
        const QString value = surfaceIface()->text(QAccessible::Value);
        QVERIFY(value.startsWith(QStringLiteral("Left ")));
        // The surface's Value and the readout's text are the same string while the drag runs, and
        // the readout's accessible name follows it.
        QCOMPARE(value, surface().readout()->text());
        QCOMPARE(surface().readout()->accessibleName(), value);
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(12, 12));
        // Once the button is up the surface has no value to report.
        QCOMPARE(surfaceIface()->text(QAccessible::Value), QString());
    }

    void tabFramesTheNextControl_data()
    {
        // Name of the control framed before the key; empty leaves nothing framed.
        QTest::addColumn<QString>("framedFirst"); // empty: nothing framed
        // When true, the bottom control is selected first and framedFirst is added to it, so two
        // are selected when the key comes.
        QTest::addColumn<bool>("several");         // two selected before the key
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("framedAfter");
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier;
        // With nothing framed, Tab starts from the bottom of the stack and Shift+Tab from the top.
        QTest::newRow("nothing framed, Tab: bottom") << "" << false << int(Qt::Key_Tab) << none << "First name";
        QTest::newRow("nothing framed, Shift+Tab: top") << "" << false << int(Qt::Key_Backtab) << shift << "Ann";
        // After First name comes the edit box: the deleted label is not in the order.
        QTest::newRow("next, past the deleted one")
            << "First name" << false << int(Qt::Key_Tab) << none << "Edit1(1)";
        // Ann is top of the stack after the restack, so Tab from it wraps to the bottom.
        QTest::newRow("next after the restacked one wraps")
            << "Ann" << false << int(Qt::Key_Tab) << none << "First name";
        QTest::newRow("previous wraps") << "First name" << false << int(Qt::Key_Backtab) << shift << "Ann";
        // Shift+Tab from the top steps down to the button just below it.
        QTest::newRow("previous of the restacked one")
            << "Ann" << false << int(Qt::Key_Backtab) << shift << "Btn1";
        // Tab with Shift held counts as Backtab, so it steps back from Paper to the check box.
        QTest::newRow("Shift+Tab as some keyboards send it")
            << "Paper" << false << int(Qt::Key_Tab) << shift << "Keep me posted";
        // Tab steps on from the framed control, Keep me posted, and leaves that one control alone
        // selected.
        QTest::newRow("of several, one alone") << "Keep me posted" << true << int(Qt::Key_Tab) << none << "Paper";
    }
    void tabFramesTheNextControl()
    {
        QFETCH(QString, framedFirst);
        QFETCH(bool, several);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, framedAfter);
        const std::vector<ControlRef> order = everyKind();
        // Maps a name to its control through the index the name has in everyKindNames.
        const auto refNamed = [&](const QString &name) { return order[size_t(everyKindNames.indexOf(name))]; };
        if (several)
            document().selectOnly(order[0]);
        if (!framedFirst.isEmpty())
            several ? document().toggleSelected(refNamed(framedFirst)) : document().selectOnly(refNamed(framedFirst));
        QTest::keyClick(&surface(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Whatever was selected before, Tab leaves exactly one control selected and framed.
        QCOMPARE(document().selection().size(), 1);
        QVERIFY(document().selection().framed());
        const ControlRef framed = *document().selection().framed();
        QCOMPARE(framed, refNamed(framedAfter));
        // The handles stand around it.
        QCOMPARE(surface().sizer()->sizedControl(), framed);
        QVERIFY(surface().sizer()->handlesVisible());
    }

    // Keys that are not the surface's own leave the selection alone.
    void keysLeftAlone_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("designMode");
        // Ctrl+Tab and Ctrl+Shift+Tab are left for others, in Design Mode too.
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                        << true;
        // Out of Design Mode, Tab and Return are not the surface's, though in it they frame a
        // control or ask for new text.
        QTest::newRow("Tab out of Design Mode") << int(Qt::Key_Tab) << int(Qt::NoModifier) << false;
        QTest::newRow("Return out of Design Mode") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
        // Shift+Return is not Return: no new text is asked for.
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true;
        // F10 without Shift is not the menu key.
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << true;
    }
    void keysLeftAlone()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, designMode);
        const ControlRef label = place(ControlKind::Label, "First name", 120, 90);
        place(ControlKind::Button, "OK", 1200, 90);
        document().selectOnly(label);
        document().setDesignMode(designMode);
        QTest::keyClick(&surface(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The label stays framed, and not one prompt of any kind was recorded.
        QCOMPARE(document().selection().framed(), label);
        QVERIFY(prompts.messages.isEmpty());
        QVERIFY(prompts.inputs.isEmpty());
        QVERIFY(prompts.popups.isEmpty());
        QVERIFY(prompts.existingMenus.isEmpty());
    }

    void returnDoesWhatTextDoes_data()
    {
        QTest::addColumn<ControlKind>("kind");
        QTest::addColumn<int>("key");
        // Text boxes and edit boxes refuse new text by Return, with a message.
        QTest::newRow("text box refused") << ControlKind::TextBox << int(Qt::Key_Return);
        // Keypad Enter counts as Return.
        QTest::newRow("edit box refused, keypad Enter") << ControlKind::EditBox << int(Qt::Key_Enter);
        QTest::newRow("label asks") << ControlKind::Label << int(Qt::Key_Return);
        QTest::newRow("button asks") << ControlKind::Button << int(Qt::Key_Return);
    }
    void returnDoesWhatTextDoes()
    {
        QFETCH(ControlKind, kind);
        QFETCH(int, key);
        const ControlRef ref = place(kind, "Words", 120, 90);
        document().selectOnly(ref);
        prompts.nextInput = QStringLiteral("New words");
        // Qt gives keypad keys the keypad modifier, so Enter is sent with it as a real keyboard
        // sends it.
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(&surface(), Qt::Key(key), modifiers);
        // The two refused rows are the text and edit box kinds; the other rows have isTextBoxKind
        // false.
        if (isTextBoxKind(kind)) {
            QCOMPARE(prompts.messages.size(), 1);
            QCOMPARE(prompts.messages[0].text, QStringLiteral("This feature is not available for this control"));
            QCOMPARE(prompts.messages[0].title, QStringLiteral("Vantrel Window Designer - Textbox"));
            QVERIFY(prompts.inputs.isEmpty());
            // The refusal leaves the words as they were.
            QCOMPARE(design().control(ref).words, QStringLiteral("Words"));
        } else {
            QVERIFY(prompts.messages.isEmpty());
            QCOMPARE(prompts.inputs.size(), 1);
            QCOMPARE(prompts.inputs[0].prompt, QStringLiteral("Enter new Text"));
            QCOMPARE(prompts.inputs[0].title, QStringLiteral("New Text"));
            // The prompt's default text is the control's current words, and the scripted answer
            // replaces them.
            QCOMPARE(prompts.inputs[0].defaultText, QStringLiteral("Words"));
            QCOMPARE(design().control(ref).words, QStringLiteral("New words"));
        }
    }

    void menuKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Whether the label is framed when the key comes.
        QTest::addColumn<bool>("framed");
        // Menu and Shift+F10 do the same thing in each case.
        QTest::newRow("Menu, framed") << int(Qt::Key_Menu) << int(Qt::NoModifier) << true;
        QTest::newRow("Shift+F10, framed") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true;
        QTest::newRow("Menu, nothing framed") << int(Qt::Key_Menu) << int(Qt::NoModifier) << false;
        QTest::newRow("Shift+F10, nothing framed") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << false;
    }
    void menuKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, framed);
        const ControlRef label = place(ControlKind::Label, "First name", 120, 90);
        if (framed)
            document().selectOnly(label);
        // Answered by FakePrompts when the popup opens; the existing comment names the item this
        // index picks.
        prompts.nextPopupChoice = 3; // Delete
        QTest::keyClick(&surface(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (framed) {
            QCOMPARE(prompts.popups.size(), 1);
            QCOMPARE(prompts.popups[0].items, (QStringList{"Text", "-", "Delete"}));
            // The popup opens at the framed control's top-left corner on the screen, as for a
            // right-click.
            QCOMPARE(prompts.popups[0].pos, surface().mapToGlobal(surface().pixelRectOf(label).topLeft()));
            // The choice deleted the label, which deleteControls leaves hidden.
            QVERIFY(!design().control(label).visible);
            QVERIFY(prompts.existingMenus.isEmpty());
        } else {
            QVERIFY(prompts.popups.isEmpty());
            QCOMPARE(prompts.existingMenus.size(), 1);
            // With nothing framed the palette's Tools menu is shown instead of the control popup.
            QCOMPARE(prompts.existingMenus[0], windows.palette->toolsMenu());
        }
    }

    // The document outlives its windows: its edits then reach no interface
    // of the surface that is gone.
    void documentOutlivesTheSurface()
    {
        const ControlRef label = place(ControlKind::Label, "First name", 120, 90);
        // Asking for a child here means the surface would tell per-control events, were it still
        // there.
        QVERIFY(surfaceIface()->child(0));
        // Dropping the palette destroys the surface with it, while the document lives on in
        // windows.
        windows.palette.reset(); // and the surface it owns
        Document &kept = *windows.document;
        recorded.clear();
        kept.selectOnly(label);
        kept.setWords(label, "Last name", "Change Text");
        kept.deleteControls({label});
        // Not one event comes from edits made after the surface is gone.
        QVERIFY(recorded.isEmpty());
    }

    // A screen reader's user frames a control, or opens its menu, from the
    // control itself.
    void actions()
    {
        // Placed first, so it is child 0, the one whose actions are fetched below.
        const ControlRef label = place(ControlKind::Label, "First name", 120, 90);
        const ControlRef button = place(ControlKind::Button, "OK", 1200, 90);
        // The button is framed, so the action must change the selection to frame the label.
        document().selectOnly(button);
        QAccessibleActionInterface *actions = surfaceIface()->child(0)->actionInterface();
        QVERIFY(actions);
        // In Design Mode the child offers focus first, then the menu.
        QCOMPARE(actions->actionNames(),
                 (QStringList{QAccessibleActionInterface::setFocusAction(),
                              QAccessibleActionInterface::showMenuAction()}));
        actions->doAction(QAccessibleActionInterface::setFocusAction());
        // Set focus frames that control alone, as a click does.
        QCOMPARE(document().selection().framed(), label);
        QCOMPARE(document().selection().size(), 1);

        // As a right-click: the menu at the control, the selection as it was.
        document().selectOnly(button);
        // The popup is answered with index 0 here; what matters below is where it opened and what
        // stays selected.
        prompts.nextPopupChoice = 0;
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QCOMPARE(prompts.popups.size(), 1);
        // The menu opens at the label, the control whose action ran, not at the framed button.
        QCOMPARE(prompts.popups[0].pos, surface().mapToGlobal(surface().pixelRectOf(label).topLeft()));
        QCOMPARE(document().selection().framed(), button);

        // Out of Design Mode a click selects nothing, and neither does the action.
        document().setDesignMode(false);
        // Out of Design Mode only the menu action is offered.
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::showMenuAction()});
        // Asked for all the same, set focus leaves the selection as it was.
        actions->doAction(QAccessibleActionInterface::setFocusAction());
        QCOMPARE(document().selection().framed(), button);
    }

    // F6 takes the keyboard from the palette to the surface and back.
    void f6SwitchesWindows()
    {
        QWidget *palette = windows.palette.get();
        palette->activateWindow();
        // Activation reaches the window later, so QTRY waits until it is active.
        QTRY_VERIFY(palette->isActiveWindow());
        QTest::keyClick(palette, Qt::Key_F6);
        QTRY_VERIFY(surface().isActiveWindow());
        // Activating the surface also gives it keyboard focus.
        QTRY_VERIFY(surface().hasFocus());
        QTest::keyClick(&surface(), Qt::Key_F6);
        QTRY_VERIFY(palette->isActiveWindow());
    }

    void toolbarButtonsAreNamedByTheirTooltips()
    {
        QList<QAbstractButton *> buttons;
        for (QToolButton *b : windows.palette->toolbar()->buttons())
            buttons.append(b);
        buttons.append(windows.palette->findChild<QPushButton *>("Command6"));
        // The toolbar's buttons plus the Command6 push button; the count holds only if the toolbar
        // has five.
        QCOMPARE(buttons.size(), 6);
        for (QAbstractButton *b : buttons) {
            QVERIFY(b && !b->toolTip().isEmpty());
            // Each button's accessible name is its tool tip.
            QCOMPARE(QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name), b->toolTip());
        }
    }

    void largeEditsSendOneEvent()
    {
        // 500 labels with no words, 50 to a row, 120 twips apart across and 300 down.
        for (int i = 0; i < 500; ++i)
            place(ControlKind::Label, "", float(i % 50) * 120, float(i / 50) * 300);
        QAccessibleInterface *s = surfaceIface();
        QCOMPARE(s->childCount(), 500);
        // Asked for so a client has asked, which would otherwise bring per-control events.
        s->child(0);
        recorded.clear();
        document().selectAll();
        // One for the selection, the framed control's focus state and focus.
        QVERIFY(recorded.size() <= 3);
        // The first is one SelectionWithin for the surface, not one per control.
        QCOMPARE(recorded[0].type, QAccessible::SelectionWithin);
        recorded.clear();
        document().alignAll();
        // Realigning every control tells one VisibleDataChanged in place of 500 location changes.
        QCOMPARE(recorded.size(), 1);
        QCOMPARE(recorded[0].type, QAccessible::VisibleDataChanged);
        // The children tell where the controls are now.
        QCOMPARE(s->child(1)->text(QAccessible::Description),
                 QStringLiteral("Label Lbl2, Left 100, Top 0, Width 900, Height 300 twips"));
    }

    // Large edits with everything selected: a move of every control keeps
    // the children and their order, and tells no reorder; a large restack,
    // or a move that also restacks, shows or hides some, gives the new
    // order and tells it.
    void largeEditsFollowTheStackingOrder_data()
    {
        QTest::addColumn<QString>("edit");
        // Whether a client asked for the children before the edit; when none
        // did, the order is worked out when first asked for, after it.
        QTest::addColumn<bool>("askedBefore");
        // A move of every control: children and order stay, no reorder.
        QTest::newRow("arrow key") << "arrow" << true;
        QTest::newRow("Undo of the arrow key") << "undo" << true;
        // The odd-indexed half sent below the even half, a large restack.
        QTest::newRow("Send to Back of every other control") << "send back" << true;
        QTest::newRow("Send to Back, nobody asked before") << "send back" << false;
        // A move of all and one restack in one batch: the restack wins and a reorder is told.
        QTest::newRow("one brought to front within a move of all") << "front" << true;
        QTest::newRow("one brought to front, nobody asked before") << "front" << false;
        // Hides c5 inside a move of all; only this row expects an ObjectHide.
        QTest::newRow("one hidden within a move of all") << "hidden" << true;
    }
    void largeEditsFollowTheStackingOrder()
    {
        QFETCH(QString, edit);
        QFETCH(bool, askedBefore);
        std::vector<ControlRef> order;
        // 300 labels named c0 to c299, 30 to a row, 150 twips apart across and 300 down.
        for (int i = 0; i < 300; ++i)
            order.push_back(place(ControlKind::Label, QStringLiteral("c%1").arg(i), float(i % 30) * 150,
                                  float(i / 30) * 300));
        QAccessibleInterface *s = surfaceIface();
        QAccessibleInterface *held = nullptr;
        if (!askedBefore) {
            // As a design opened: the surface has no order of its children.
            const DesignState placed = design().state();
            design().replaceState(placed);
        } else {
            QCOMPARE(s->childCount(), 300);
            // Kept so the last check can show the same interface comes back at index 7 with its
            // rect brought up to date.
            held = s->child(7);
            // Also asked for, so that when c5 is hidden it is told as an ObjectHide.
            s->child(5); // held by a client too: told when its control goes
        }
        // Everything selected: the arrow key then moves all 300 at once.
        document().selectAll();
        recorded.clear();
        // Each edit branch leaves this true except the arrow and its undo, which keep the order.
        bool reordered = true;
        const auto moveAll = [&] {
            // The batch spans the whole loop, so the 300 moves of 45 twips reach the surface as
            // one edit.
            const Design::Batch batch(design());
            for (const ControlRef &ref : order)
                design().setLeft(ref, design().control(ref).Left + 45);
        };
        if (edit == "arrow" || edit == "undo") {
            QVERIFY(document().step(ArrowKey::Right, ArrowStep::ToGrid, surface().twipScale(), 8));
            if (edit == "undo") {
                recorded.clear();
                // Only the undo's events are checked: recorded is emptied just before it.
                document().undoStack()->undo();
            }
            reordered = false;
        } else if (edit == "send back") {
            std::vector<ControlRef> odd, even;
            for (size_t i = 0; i < order.size(); ++i)
                (i % 2 ? odd : even).push_back(order[i]);
            // The odd-indexed controls become the selection, framed on the first of them, for
            // SendToBack to act on.
            document().selectOnlyThese(odd, odd.front());
            document().arrange(ArrangeCommand::SendToBack);
            // Expected order after the restack: the odd ones bottom first, then the even ones,
            // each half in its old order.
            order = odd;
            order.insert(order.end(), even.begin(), even.end());
        } else if (edit == "front") {
            // The outer batch holds the move of all and the restack in one edit.
            const Design::Batch batch(design());
            moveAll();
            design().bringToFront(order[5]);
            // c5 goes from index 5 to the top of the stack.
            order.push_back(order[5]);
            order.erase(order.begin() + 5);
        } else {
            const Design::Batch batch(design());
            moveAll();
            design().setVisible(order[5], false);
            // The hidden control is no child at all, so it leaves the expected order.
            order.erase(order.begin() + 5);
        }
        // The surface is named by its accessible name here, which is its window title.
        QCOMPARE(sawEvent(QAccessible::ObjectReorder, surfaceIface()->text(QAccessible::Name)), reordered);
        QCOMPARE(sawEvent(QAccessible::ObjectHide, QStringLiteral("c5")), edit == "hidden");
        QCOMPARE(s->childCount(), int(order.size()));
        for (int i = 0; i < s->childCount(); ++i)
            QCOMPARE(s->child(i)->text(QAccessible::Name), design().control(order[size_t(i)]).words);
        // A child a client held before the move tells where its control is now.
        if (!reordered && held) {
            QCOMPARE(s->child(7), held);
            const QRect pixels = surface().pixelRectOf(order[7]);
            // Its rect is read afresh: the screen position of the control after the move of 45
            // twips.
            QCOMPARE(held->rect(), QRect(surface().mapToGlobal(pixels.topLeft()), pixels.size()));
        }
    }
};

// Makes the application and runs each private slot of AccessibilityTest, with init and cleanup
// around each test and each data row.
QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
