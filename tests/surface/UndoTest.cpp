/*
 * Tests the undo history by driving the designer as a user would, through palette actions and
 * mouse and key events on the surface window. Each test starts DesignerWindows anew with a label
 * and a button at set geometries and an empty undo stack. run() performs one kind of edit, and
 * eachEditIsOneStep checks that it makes exactly one step whose undo restores the design state,
 * the exported Interface.xml text and the pixels, and whose redo brings all three back. Other
 * tests cover the numbers of undone adds, drags that become one step at the release, handles
 * following their control, cancelling a drag when undo or redo removes the dragged control, and
 * the shortcuts in both windows.
 */
#include "xmlfile/InterfaceXml.h"
#include "shell/DesignerWindows.h"
#include "shell/PaletteWindow.h"
#include "support/FakePrompts.h"
#include "support/SurfaceMouse.h"
#include "support/SurfaceRender.h"
#include "surface/DesignSurface.h"
#include "surface/PositionReadout.h"
#include "support/TestData.h"

#include <QAction>
#include <QUndoStack>
#include <QWindow>
#include <QtTest>

using namespace vantrel;
using vantrel::test::FakePrompts;

namespace {

// Each value is one case of run(), paired with the undo text it should produce.
enum class Edit { AddLabel, AddButtonFromToolbar, Delete, TextFromMenu, CaptionPrompt, Move, Resize, Align };

// How the dragged control is held, and which undo or redo takes it away.
enum class Grip { Body, MoveHandle, CornerHandle };
enum class TakenAwayBy { UndoingItsAdd, UndoingTheOpenThatMadeIt, RedoingAnOpenWithoutIt };

// A dialog file that, once opened, holds CheckBox 1 and no Button 1, as the drag tests require.
const QString dialogWithoutButtons = vantrel::test::testDataPath("/../dlgfile/fixtures/example.dlg");

} // namespace

// Lets the enums serve as QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Grip)
Q_DECLARE_METATYPE(TakenAwayBy)

// Every edit is one step that Undo takes back exactly and Redo does again,
// checked on the model, on the Interface.xml it exports and on the pixels.
class UndoTest : public QObject {
    Q_OBJECT

    FakePrompts prompts;
    DesignerWindows windows;

    // Both windows belong to windows, which init replaces and cleanup clears.
    DesignSurface &surface() { return *windows.surface; }
    Design &design() { return surface().document().design(); }
    QUndoStack &stack() { return *surface().document().undoStack(); }
    // Looks up the palette's actions by object name; the tests reach menus and toolbar only
    // through these.
    QAction *action(const char *name) { return windows.palette->action(QString::fromLatin1(name)); }

    // The export text for the current design with a fixed caption and id, so two calls differ only
    // when the design or the surface's outer size in twips differs.
    QString exported()
    {
        const ExportSnapshot snapshot = gatherExportSnapshot(design(), surface().outerWidthTwips(),
                                                             surface().outerHeightTwips(), "Caption", "Id");
        return buildInterfaceXml(snapshot, u".").text;
    }

    void run(Edit edit)
    {
        const ControlRef label{ControlKind::Label, 1};
        switch (edit) {
        case Edit::AddLabel: action("mnuLabel")->trigger(); break;
        case Edit::AddButtonFromToolbar: action("mnuButton")->trigger(); break;
        case Edit::Delete:
            // FakePrompts answers the next popup menu with its fourth entry, which this case
            // expects to be Delete.
            prompts.nextPopupChoice = 3;
            test::clickControl(surface(), label, Qt::RightButton);
            break;
        case Edit::TextFromMenu:
            // The menu takes the release of the press that opened it.
            prompts.nextPopupChoice = 1;
            prompts.nextInput = QStringLiteral("New words");
            // Only the press is sent: the menu opened by the press takes the release.
            QTest::mousePress(surface().windowHandle(), Qt::RightButton, {},
                              surface().pixelRectOf(label).topLeft() + QPoint(2, 2));
            break;
        case Edit::CaptionPrompt:
            // The first popup entry asks for the caption, and FakePrompts answers with nextInput.
            prompts.nextPopupChoice = 0;
            prompts.nextInput = QStringLiteral("Prompted");
            test::clickControl(surface(), label, Qt::RightButton);
            break;
        case Edit::Move:
            test::clickControl(surface(), label);
            // Select the label first so its handles appear, then drag the move handle 13,7 pixels.
            test::dragHandle(surface(), HandleId::M, QPoint(13, 7));
            break;
        case Edit::Resize:
            test::clickControl(surface(), label);
            // The bottom-right handle resizes instead of moving.
            test::dragHandle(surface(), HandleId::BR, QPoint(25, 19));
            break;
        case Edit::Align: action("mnuAlign")->trigger(); break;
        }
    }

private slots:
    void init()
    {
        prompts = FakePrompts();
        windows = DesignerWindows::start(prompts, {});
        QVERIFY(QTest::qWaitForWindowExposed(windows.surface));
        // Two labels and a button off the 100-twip grid, so that Align moves them.
        action("mnuLabel")->trigger();
        action("mnuButton")->trigger();
        // Fractional positions off the 100-twip grid, so Align has something to move.
        design().setGeometry({ControlKind::Label, 1}, 1234.5f, 777.25f, 480, 195);
        design().setGeometry({ControlKind::Button, 1}, 3010, 2090, 1335, 375);
        // The setup's adds are cleared, so each test's step counts start at zero.
        stack().clear();
    }
    // Destroys both windows before the next init builds new ones.
    void cleanup() { windows = {}; }

    void eachEditIsOneStep_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("undoText");
        QTest::newRow("add from the menu") << Edit::AddLabel << "&Undo Add Label";
        QTest::newRow("add a button") << Edit::AddButtonFromToolbar << "&Undo Add Button";
        QTest::newRow("delete") << Edit::Delete << "&Undo Delete";
        QTest::newRow("text from the context menu") << Edit::TextFromMenu << "&Undo Change Text";
        QTest::newRow("caption prompt") << Edit::CaptionPrompt << "&Undo Change Caption";
        QTest::newRow("move") << Edit::Move << "&Undo Move";
        QTest::newRow("resize") << Edit::Resize << "&Undo Resize";
        QTest::newRow("align") << Edit::Align << "&Undo Align";
    }
    void eachEditIsOneStep()
    {
        QFETCH(Edit, edit);
        QFETCH(QString, undoText);
        const DesignState before = design().state();
        const QString bytesBefore = exported();

        run(edit);
        // Exactly one step, whatever path the edit took.
        QCOMPARE(stack().count(), 1);
        const DesignState after = design().state();
        const QString bytesAfter = exported();
        QVERIFY(after != before);
        QCOMPARE(action("mnuUndo")->text(), undoText);
        QVERIFY(action("mnuUndo")->isEnabled());

        action("mnuUndo")->trigger();
        QCOMPARE(design().state(), before);
        QCOMPARE(exported(), bytesBefore);
        // The incrementally repainted picture must match one rendered from scratch, after undo as
        // after redo.
        QCOMPARE(surface().renderedImage(), test::freshRender(surface(), prompts));

        action("mnuRedo")->trigger();
        QCOMPARE(design().state(), after);
        QCOMPARE(exported(), bytesAfter);
        QCOMPARE(surface().renderedImage(), test::freshRender(surface(), prompts));
    }

    // Undoing an add takes its number back: the next add gets it again.
    void undoneAddGivesItsNumberAgain()
    {
        action("mnuLabel")->trigger();
        // The new label took number 2; undoing it brings the counter back to 1.
        QCOMPARE(design().counter(ControlKind::Label), qint16(2));
        action("mnuUndo")->trigger();
        QCOMPARE(design().counter(ControlKind::Label), qint16(1));
        action("mnuLabel")->trigger();
        // The repeated add gets number 2 and its words again, and the new step drops the redo.
        QCOMPARE(design().control({ControlKind::Label, 2}).words, QStringLiteral("Label 2"));
        QVERIFY(!action("mnuRedo")->isEnabled());
    }

    // A drag is one step however many moves it has; a press and release
    // that changes nothing is none.
    void dragIsOneStepAtTheRelease()
    {
        test::clickControl(surface(), {ControlKind::Button, 1});
        test::dragHandle(surface(), HandleId::M, QPoint(30, 0));
        QCOMPARE(stack().count(), 1);
        // A drag of 0,0 changes nothing, so no second step is pushed.
        test::dragHandle(surface(), HandleId::M, QPoint(0, 0));
        QCOMPARE(stack().count(), 1);
    }

    // The handles follow the framed control through undo and redo, and go
    // with it when an undone add takes it away.
    void handlesFollowTheFramedControl()
    {
        ControlSizer &sizer = *surface().sizer();
        const ControlRef label{ControlKind::Label, 1};
        test::clickControl(surface(), label);
        test::dragHandle(surface(), HandleId::M, QPoint(30, 12));
        const QPointF moved = sizer.handle(HandleId::M)->formPosition();
        action("mnuUndo")->trigger();
        QVERIFY(sizer.handlesVisible());
        // Undo moves the handles back with the control while leaving them shown.
        QVERIFY(sizer.handle(HandleId::M)->formPosition() != moved);
        action("mnuRedo")->trigger();
        QCOMPARE(sizer.handle(HandleId::M)->formPosition(), moved);

        action("mnuLabel")->trigger();
        test::clickControl(surface(), {ControlKind::Label, 2});
        action("mnuUndo")->trigger(); // the click made no step: this takes the add back
        QVERIFY(!sizer.handlesVisible());
        QVERIFY(!sizer.sizedControl());
    }

    // Ctrl+Z or Ctrl+Y while a control is dragged, when the step takes that
    // control away: the drag is cancelled, the step applies, and the rest of
    // the gesture writes nothing.
    void undoTakingTheDraggedControlAway_data()
    {
        QTest::addColumn<Grip>("grip");
        QTest::addColumn<TakenAwayBy>("takenAwayBy");
        const struct {
            const char *name;
            Grip grip;
        } grips[] = {{"body", Grip::Body}, {"move handle", Grip::MoveHandle}, {"corner handle", Grip::CornerHandle}};
        const struct {
            const char *name;
            TakenAwayBy by;
        } steps[] = {{"undo of its add", TakenAwayBy::UndoingItsAdd},
                     {"undo of the Open that made it", TakenAwayBy::UndoingTheOpenThatMadeIt},
                     {"redo of an Open without it", TakenAwayBy::RedoingAnOpenWithoutIt}};
        // Three ways of removing the control times three grips: nine rows.
        for (const auto &step : steps)
            for (const auto &g : grips)
                QTest::addRow("%s, %s", step.name, g.name) << g.grip << step.by;
    }
    void undoTakingTheDraggedControlAway()
    {
        QFETCH(Grip, grip);
        QFETCH(TakenAwayBy, takenAwayBy);
        // Label 2 only exists after the add in the first case; the other cases point at a control
        // that the file's Open brings or takes away.
        ControlRef dragged{ControlKind::Label, 2};
        Qt::Key key = Qt::Key_Z;
        switch (takenAwayBy) {
        case TakenAwayBy::UndoingItsAdd: action("mnuLabel")->trigger(); break;
        case TakenAwayBy::UndoingTheOpenThatMadeIt:
            prompts.fileNames = {dialogWithoutButtons};
            action("mnuOpen")->trigger();
            dragged = {ControlKind::CheckBox, 1};
            break;
        case TakenAwayBy::RedoingAnOpenWithoutIt:
            prompts.fileNames = {dialogWithoutButtons};
            action("mnuOpen")->trigger();
            // After this undo, Button 1 is back, and redoing the Open with Ctrl+Y removes it.
            action("mnuUndo")->trigger();
            dragged = {ControlKind::Button, 1};
            key = Qt::Key_Y;
            break;
        }
        QVERIFY(design().exists(dragged));
        // Z should leave the stack one step lower and Y one step higher, and nothing more.
        const int index = stack().index();
        // The Ctrl shortcut key is only delivered to the active window.
        surface().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&surface()));

        QWindow *window = surface().windowHandle();
        ControlSizer &sizer = *surface().sizer();
        QPoint at = surface().pixelRectOf(dragged).topLeft() + QPoint(3, 3);
        if (grip != Grip::Body) {
            test::clickControl(surface(), dragged);
            // For a handle grip the control is selected first, and the press lands 3,3 pixels
            // inside the handle.
            at = sizer.handle(grip == Grip::MoveHandle ? HandleId::M : HandleId::BR)->pos() + QPoint(3, 3);
        }
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        // Several moves while held, so the sizer is in a drag before the key.
        for (const QPoint step : {QPoint(10, 8), QPoint(25, 20), QPoint(45, 30)})
            QTest::mouseMove(window, at + step);
        QVERIFY(sizer.dragging());

        QTest::keyClick(&surface(), key, Qt::ControlModifier);
        QVERIFY(!design().exists(dragged));
        QCOMPARE(stack().index(), key == Qt::Key_Z ? index - 1 : index + 1);
        QVERIFY(!sizer.dragging());
        QVERIFY(!sizer.handlesVisible());
        QVERIFY(!sizer.sizedControl());
        QVERIFY(!surface().document().selection().contains(dragged));
        // The position readout shown during the drag is hidden with it.
        QVERIFY(!surface().readout()->isVisible());

        // The rest of the gesture moves and writes nothing.
        const DesignState after = design().state();
        // The moves and the release left over from the cancelled gesture must neither change the
        // design nor push a step.
        QTest::mouseMove(window, at + QPoint(60, 40));
        QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(60, 40));
        QCOMPARE(design().state(), after);
        QCOMPARE(stack().index(), key == Qt::Key_Z ? index - 1 : index + 1);
        QCOMPARE(surface().renderedImage(), test::freshRender(surface(), prompts));

        // And the surface goes on working: the label that is left moves.
        const ControlRef left{ControlKind::Label, 1};
        const float leftBefore = design().control(left).Left;
        // Label 1 exists in every case, so it checks the sizer still drags after the cancel.
        test::clickControl(surface(), left);
        test::dragHandle(surface(), HandleId::M, QPoint(30, 0));
        QVERIFY(design().control(left).Left > leftBefore);
    }

    // The shortcuts work whichever window is active.
    void shortcutsInBothWindows_data()
    {
        QTest::addColumn<bool>("onSurface");
        QTest::newRow("palette") << false;
        QTest::newRow("surface") << true;
    }
    void shortcutsInBothWindows()
    {
        QFETCH(bool, onSurface);
        // The cast gives both branches one type: the surface is a raw pointer and the palette a
        // smart pointer.
        QWidget *window = onSurface ? static_cast<QWidget *>(windows.surface) : windows.palette.get();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        action("mnuLabel")->trigger();
        // Ctrl+Z undoes the add, bringing the counter back to 1.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(design().counter(ControlKind::Label), qint16(1));
        // Ctrl+Shift+Z redoes it; the next pair checks that Ctrl+Y redoes as well.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(design().counter(ControlKind::Label), qint16(2));
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(design().counter(ControlKind::Label), qint16(2));
    }
};

QTEST_MAIN(UndoTest)
#include "UndoTest.moc"
