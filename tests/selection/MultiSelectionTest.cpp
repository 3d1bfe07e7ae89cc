#include "export/ExportStepWindow.h"
#include "export/ExportWizard.h"
#include "xmlfile/InterfaceXml.h"
#include "sizer/ControlSizer.h"
#include "sizer/SizerHandle.h"
#include "support/DesignerFixture.h"
#include "support/SurfaceMouse.h"
#include "support/SurfaceRender.h"
#include "support/WhenShown.h"
#include "surface/DesignSurface.h"
#include "surface/PositionReadout.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QUndoStack>
#include <QWindow>
#include <QtTest>

using namespace vantrel;

namespace {

const ControlRef first{ControlKind::Label, 1};
const ControlRef second{ControlKind::Button, 1};
const ControlRef third{ControlKind::CheckBox, 1};
const ControlRef hiddenOne{ControlKind::Label, 2};

using Rects = QList<QRectF>;

void addModifierRows()
{
    QTest::addColumn<int>("modifierFlag");
    QTest::newRow("Ctrl") << int(Qt::ControlModifier);
    QTest::newRow("Shift") << int(Qt::ShiftModifier);
}

} // namespace

Q_DECLARE_METATYPE(std::vector<vantrel::ControlRef>)

// Several controls at once, the keys on the surface, the Arrange menu and
// the position readout, through real input events on the surface's window
// and the palette's menu items. 15 twips to the pixel, a 90-twip grid.
class MultiSelectionTest : public QObject, test::DesignerFixture {
    Q_OBJECT

    ControlSizer &sizer() { return *surface().sizer(); }
    QWindow *window() { return surface().windowHandle(); }
    QRectF rectOf(ControlRef ref) { return Design::rectOf(design().control(ref)); }
    QPoint pointOn(ControlRef ref) { return surface().pixelRectOf(ref).topLeft() + QPoint(3, 3); }

    void place(ControlRef ref, const QRectF &r)
    {
        design().setGeometry(ref, float(r.x()), float(r.y()), float(r.width()), float(r.height()));
    }
    void click(ControlRef ref, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(window(), Qt::LeftButton, modifiers, pointOn(ref));
    }
    void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(&surface(), Qt::Key(key), modifiers);
    }
    std::vector<ControlRef> selected() { return surface().document().selection().controls(); }
    QString exported()
    {
        return buildInterfaceXml(gatherExportSnapshot(design(), surface().outerWidthTwips(),
                                                      surface().outerHeightTwips(), "C", "I"),
                                 u".")
            .text;
    }
    QImage screen()
    {
        QCoreApplication::processEvents();
        return surface().grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void init()
    {
        QVERIFY(startWindows());
        for (ControlKind kind : {ControlKind::Label, ControlKind::Button, ControlKind::CheckBox, ControlKind::Label})
            action(kind == ControlKind::Label ? "mnuLabel" : kind == ControlKind::Button ? "mnuButton" : "mnuCheckBox")
                ->trigger();
        place(first, {240, 300, 480, 195});
        place(second, {1000, 900, 1335, 375});
        place(third, {3000, 2000, 2355, 315});
        place(hiddenOne, {600, 2500, 480, 195});
        design().setVisible(hiddenOne, false);
        stack().clear();
        QVERIFY(activate(&surface()));
    }
    void cleanup() { windows = {}; }

    void ctrlAndShiftClickAddAndRemove_data() { addModifierRows(); }
    void ctrlAndShiftClickAddAndRemove()
    {
        QFETCH(int, modifierFlag);
        const auto modifier = Qt::KeyboardModifiers(modifierFlag);
        click(first);
        click(second, modifier);
        QCOMPARE(selected(), (std::vector<ControlRef>{first, second}));
        QCOMPARE(surface().document().selection().framed(), std::optional<ControlRef>(second));
        QCOMPARE(sizer().sizedControl(), std::optional<ControlRef>(second));
        click(second, modifier); // out again: the one left is framed
        QCOMPARE(selected(), (std::vector<ControlRef>{first}));
        QCOMPARE(sizer().sizedControl(), std::optional<ControlRef>(first));
        QVERIFY(sizer().handlesVisible());
        click(first, modifier);
        QVERIFY(selected().empty());
        QVERIFY(!sizer().handlesVisible());
        QCOMPARE(stack().count(), 0);
    }

    // The move handle stands in the middle of the framed control's body; with
    // Ctrl or Shift a press on it is a press on the body: it takes the
    // control out, and neither moving nor letting go drags anything.
    void ctrlAndShiftClickOnTheMoveHandleTakeOut_data() { addModifierRows(); }
    void ctrlAndShiftClickOnTheMoveHandleTakeOut()
    {
        QFETCH(int, modifierFlag);
        const auto modifier = Qt::KeyboardModifiers(modifierFlag);
        click(second);
        // A double-click in the middle: its first press puts the control in
        // and frames it, which brings the move handle under the pointer; the
        // second takes it out again and asks for no text, as on the body.
        const QPoint centre = surface().pixelRectOf(third).center();
        QTest::mouseDClick(window(), Qt::LeftButton, modifier, centre);
        QCOMPARE(selected(), (std::vector<ControlRef>{second}));
        click(third, modifier);
        const QPoint middle = sizer().handle(HandleId::M)->geometry().center();
        QVERIFY(surface().pixelRectOf(third).contains(middle));
        QTest::mousePress(window(), Qt::LeftButton, modifier, middle);
        QTest::mouseMove(window(), middle + QPoint(20, 12));
        QVERIFY(!sizer().dragging());
        QTest::mouseRelease(window(), Qt::LeftButton, modifier, middle + QPoint(20, 12));
        QCOMPARE(selected(), (std::vector<ControlRef>{second}));
        QCOMPARE(sizer().sizedControl(), std::optional<ControlRef>(second));
        QCOMPARE(rectOf(second), QRectF(1000, 900, 1335, 375));
        QCOMPARE(rectOf(third), QRectF(3000, 2000, 2355, 315));
        QCOMPARE(stack().count(), 0);
        QCOMPARE(screen(), test::freshRenderWithHandles(surface(), prompts));

        // Again, now that the handle has had a press of its own.
        QTest::mouseDClick(window(), Qt::LeftButton, modifier, centre);
        QCOMPARE(selected(), (std::vector<ControlRef>{second}));
        QVERIFY(prompts.inputs.isEmpty());
        QCOMPARE(rectOf(second), QRectF(1000, 900, 1335, 375));
        QCOMPARE(stack().count(), 0);
    }

    // The other selected controls show a thin frame over the picture; the
    // picture itself never holds it.
    void framesAreDrawnOverThePicture()
    {
        click(first);
        click(second, Qt::ControlModifier);
        const QImage picture = test::freshRender(surface(), prompts);
        QCOMPARE(surface().renderedImage(), picture);
        const QImage shown = screen();
        const QRect frame = surface().pixelRectOf(first).adjusted(-1, -1, 1, 1);
        const QRgb highlight = surface().palette().color(QPalette::Highlight).rgb();
        for (const QPoint &p : {frame.topLeft(), frame.bottomRight(), QPoint(frame.center().x(), frame.top())})
            QCOMPARE(shown.pixel(p), highlight);
        click(second); // a plain click on a selected control keeps the group
        QCOMPARE(selected().size(), size_t(2));
        QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(440, 270)); // the empty area
        QVERIFY(selected().empty());
        QCOMPARE(screen(), picture); // no frame, no handle left
    }

    void rubberBandSelects()
    {
        // From the empty top-left corner across the first two controls.
        const QPoint from(2, 2);
        const QPoint to = surface().pixelRectOf(second).topLeft() + QPoint(4, 4);
        QTest::mousePress(window(), Qt::LeftButton, {}, from);
        QTest::mouseMove(window(), (from + to) / 2);
        QTest::mouseMove(window(), to);
        const QImage during = screen();
        QTest::mouseRelease(window(), Qt::LeftButton, {}, to);
        // The dotted band showed over the picture and left nothing behind.
        const QImage picture = test::freshRender(surface(), prompts);
        QVERIFY(during != picture);
        const QRect inside = QRect(from, to).adjusted(3, 3, -3, -3);
        QCOMPARE(during.copy(inside), picture.copy(inside));
        QCOMPARE(selected(), (std::vector<ControlRef>{second, first}));
        QCOMPARE(surface().document().selection().framed(), std::optional<ControlRef>(second)); // topmost
        QVERIFY(sizer().handlesVisible());
        QCOMPARE(screen().copy(0, 0, 12, 12), picture.copy(0, 0, 12, 12)); // the band is gone

        // With Ctrl the band adds; it never takes a hidden control.
        const QRect third_ = surface().pixelRectOf(third);
        QTest::mousePress(window(), Qt::LeftButton, Qt::ControlModifier, third_.bottomRight() + QPoint(3, 3));
        QTest::mouseMove(window(), third_.center());
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::ControlModifier, third_.center());
        QCOMPARE(selected(), (std::vector<ControlRef>{second, first, third}));
        QCOMPARE(surface().document().selection().framed(), std::optional<ControlRef>(third));
        QCOMPARE(stack().count(), 0);
    }

    // A band whose release never reaches the surface is dropped the moment
    // the pointer is taken away (or Escape, or another press, ends it):
    // nothing of it stays drawn, and neither the release nor the next click
    // selects by it.
    void aBandCutOffSelectsNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("a popup menu opens") << "popup";
        QTest::newRow("a modal box opens") << "modal";
        QTest::newRow("another window is activated") << "activate";
        QTest::newRow("another button is pressed") << "press";
    }
    void aBandCutOffSelectsNothing()
    {
        QFETCH(QString, how);
        if (how == "activate") {
            // Another window can only take the keyboard from the surface if
            // the surface has it: a row before may have left it elsewhere.
            QVERIFY(activate(surface().window()));
        }
        click(first); // the press on the empty area takes it out again
        const QImage bare = test::freshRender(surface(), prompts);
        const QPoint from(2, 2);
        const QPoint to = surface().pixelRectOf(second).center();
        QTest::mousePress(window(), Qt::LeftButton, {}, from);
        QTest::mouseMove(window(), (from + to) / 2);
        QTest::mouseMove(window(), to);
        QVERIFY(screen() != bare);

        QMenu *tools = windows.palette->findChild<QMenu *>(QStringLiteral("mnuTools"));
        if (how == "escape") {
            key(Qt::Key_Escape);
        } else if (how == "popup") {
            tools->popup(windows.palette->mapToGlobal(QPoint(0, 50)));
            QTRY_COMPARE(QApplication::activePopupWidget(), tools);
        } else if (how == "modal") {
            QMessageBox box(QMessageBox::Question, QStringLiteral("Question"), QStringLiteral("Sure?"),
                            QMessageBox::Yes | QMessageBox::No, windows.palette.get());
            test::whenModalShows([](QWidget *modal) { modal->close(); });
            box.exec();
        } else if (how == "activate") {
            QVERIFY(activate(windows.palette.get()));
            // The surface hears that it lost the pointer when its window
            // goes inactive, which comes from the X server on its own time.
            QTRY_COMPARE(screen(), bare);
        } else {
            QTest::mouseClick(window(), Qt::RightButton, {}, QPoint(440, 270)); // the empty area
        }
        QCOMPARE(screen(), bare);
        QTest::mouseMove(window(), to + QPoint(6, 6));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, to + QPoint(6, 6));
        tools->close();
        QVERIFY(selected().empty());
        QCOMPARE(screen(), bare);
        click(third);
        QCOMPARE(selected(), (std::vector<ControlRef>{third}));
    }

    // A band that was to add to the selection keeps it when it is cut off,
    // and the framed control has its handles back, as after a release.
    void anAddingBandCutOffKeepsTheHandles()
    {
        click(first);
        QTest::mousePress(window(), Qt::LeftButton, Qt::ControlModifier, QPoint(440, 270));
        QTest::mouseMove(window(), QPoint(470, 300));
        QVERIFY(!sizer().handlesVisible());
        QMenu *tools = windows.palette->findChild<QMenu *>(QStringLiteral("mnuTools"));
        tools->popup(windows.palette->mapToGlobal(QPoint(0, 50)));
        QTRY_COMPARE(QApplication::activePopupWidget(), tools);
        tools->close();
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::ControlModifier, QPoint(470, 300));
        QCOMPARE(selected(), (std::vector<ControlRef>{first}));
        QVERIFY(sizer().handlesVisible());
        QCOMPARE(sizer().sizedControl(), std::optional<ControlRef>(first));
        QCOMPARE(screen(), test::freshRenderWithHandles(surface(), prompts));
    }

    // Each key is one undo step; repeats of the same arrow merge into one.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("presses");
        QTest::addColumn<Rects>("expected");
        // The first label is framed at (240, 300), the button follows it.
        QTest::newRow("right twice") << int(Qt::Key_Right) << 0 << 2
                                     << Rects{{360, 300, 480, 195}, {1120, 900, 1335, 375}};
        QTest::newRow("left") << int(Qt::Key_Left) << 0 << 1 << Rects{{180, 300, 480, 195}, {940, 900, 1335, 375}};
        QTest::newRow("up") << int(Qt::Key_Up) << 0 << 1 << Rects{{240, 270, 480, 195}, {1000, 870, 1335, 375}};
        QTest::newRow("shift down") << int(Qt::Key_Down) << int(Qt::ShiftModifier) << 1
                                    << Rects{{240, 300, 480, 240}, {1000, 900, 1335, 420}};
        QTest::newRow("shift left") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << 1
                                    << Rects{{240, 300, 390, 195}, {1000, 900, 1245, 375}};
        QTest::newRow("ctrl right, three times") << int(Qt::Key_Right) << int(Qt::ControlModifier) << 3
                                                 << Rects{{285, 300, 480, 195}, {1045, 900, 1335, 375}};
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, presses);
        QFETCH(Rects, expected);
        click(second);
        click(first, Qt::ControlModifier);
        const QString before = exported();
        for (int i = 0; i < presses; ++i)
            this->key(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE((Rects{rectOf(first), rectOf(second)}), expected);
        QCOMPARE(stack().count(), 1);
        QVERIFY(surface().readout()->isVisible());
        action("mnuUndo")->trigger();
        QCOMPARE(exported(), before);
        // The handles follow the framed control.
        QCOMPARE(sizer().handle(HandleId::TL)->formPosition().x(), 240 - 120 - 45.0);
    }

    // Shift+Left stops before the control would be narrower than a pixel:
    // its right edge at 180 would go to the grid line at 90, leaving 8 twips.
    void shiftLeftKeepsOnePixel()
    {
        place(first, {82, 300, 98, 195});
        click(first);
        key(Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(rectOf(first), QRectF(82, 300, 98, 195));
        QCOMPARE(stack().count(), 0);
        place(first, {75, 300, 105, 195}); // leaves exactly one pixel
        key(Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(rectOf(first), QRectF(75, 300, 15, 195));
        QVERIFY(sizer().handlesVisible());
    }

    void differentKeysAreDifferentSteps()
    {
        click(first);
        key(Qt::Key_Right);
        key(Qt::Key_Down);
        key(Qt::Key_Right);
        QCOMPARE(stack().count(), 3);
    }

    void escapeDeleteAndSelectAll()
    {
        click(first);
        key(Qt::Key_Escape);
        QVERIFY(selected().empty());
        QVERIFY(!sizer().handlesVisible());

        key(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(selected().size(), size_t(3)); // the hidden label is left out
        const QString before = exported();
        key(Qt::Key_Delete);
        for (ControlRef ref : {first, second, third})
            QVERIFY(!design().control(ref).visible);
        QCOMPARE(stack().count(), 1);
        QVERIFY(selected().empty());
        QVERIFY(!sizer().handlesVisible());
        action("mnuUndo")->trigger();
        QCOMPARE(exported(), before);
        // Ids of the others are unchanged: delete one, the rest keep theirs.
        click(second);
        key(Qt::Key_Delete);
        QCOMPARE(design().counter(ControlKind::Button), qint16(1));
        QVERIFY(design().control(first).visible);
    }

    // A right-click Delete on one control of several takes it alone out of
    // the selection; when it was framed, the last one selected of the others
    // is. A control outside a selection of several, or one selected alone,
    // still takes the handles and the selection with it.
    void contextDeleteKeepsTheOthersSelected_data()
    {
        QTest::addColumn<std::vector<ControlRef>>("selectedBefore"); // the last one is framed
        QTest::addColumn<ControlRef>("deleted");
        QTest::addColumn<std::vector<ControlRef>>("selectedAfter");
        using Refs = std::vector<ControlRef>;
        QTest::newRow("one of three, not framed") << Refs{first, second, third} << second << Refs{first, third};
        QTest::newRow("the framed one of three") << Refs{first, second, third} << third << Refs{first, second};
        QTest::newRow("one of two") << Refs{second, first} << second << Refs{first};
        QTest::newRow("the one selected alone") << Refs{first} << first << Refs{};
        QTest::newRow("one outside the selection") << Refs{first, second} << third << Refs{};
    }
    void contextDeleteKeepsTheOthersSelected()
    {
        QFETCH(std::vector<ControlRef>, selectedBefore);
        QFETCH(ControlRef, deleted);
        QFETCH(std::vector<ControlRef>, selectedAfter);
        for (const ControlRef &ref : selectedBefore)
            click(ref, ref == selectedBefore.front() ? Qt::KeyboardModifiers() : Qt::ControlModifier);
        const QString before = exported();
        prompts.nextPopupChoice = 3; // "Delete"
        QTest::mouseClick(window(), Qt::RightButton, {}, pointOn(deleted));
        QVERIFY(!design().control(deleted).visible);
        QCOMPARE(stack().count(), 1);
        QCOMPARE(selected(), selectedAfter);
        if (selectedAfter.empty()) {
            QVERIFY(!sizer().handlesVisible());
        } else {
            QCOMPARE(surface().document().selection().framed(), std::optional<ControlRef>(selectedAfter.back()));
            QCOMPARE(sizer().sizedControl(), std::optional<ControlRef>(selectedAfter.back()));
            QVERIFY(sizer().handlesVisible());
            QVERIFY(action("mnuDelete")->isEnabled());
        }
        if (selectedAfter.size() <= 1) // no thin frames of others to draw
            QCOMPARE(screen(), test::freshRenderWithHandles(surface(), prompts));
        action("mnuUndo")->trigger();
        QCOMPARE(exported(), before);
    }

    // An undo that takes away a selected control leaves no frame of it
    // behind, framed or one of several.
    void undoingASelectedAdd_data()
    {
        QTest::addColumn<bool>("addedFramed");
        QTest::newRow("framed") << true;
        QTest::newRow("one of several") << false;
    }
    void undoingASelectedAdd()
    {
        QFETCH(bool, addedFramed);
        action("mnuButton")->trigger();
        const ControlRef added{ControlKind::Button, 2};
        place(added, {4500, 300, 1335, 375}); // clear of the others' frames
        if (addedFramed) {
            click(first);
            click(added, Qt::ControlModifier);
        } else {
            key(Qt::Key_A, Qt::ControlModifier);
            click(first, Qt::ControlModifier);
            click(first, Qt::ControlModifier); // the label framed, the button not
        }
        QCOMPARE(surface().document().selection().framed(), std::optional<ControlRef>(addedFramed ? added : first));
        const QRect frame = surface().pixelRectOf(added).adjusted(-1, -1, 1, 1);
        action("mnuUndo")->trigger();
        QVERIFY(!design().exists(added));
        QVERIFY(!surface().document().selection().contains(added));
        QVERIFY(!selected().empty());
        const QImage shown = screen();
        const QImage bare = test::freshRender(surface(), prompts);
        for (const QPoint &p : {frame.topLeft(), frame.bottomRight(), QPoint(frame.center().x(), frame.top())})
            QCOMPARE(shown.pixel(p), bare.pixel(p));
        key(Qt::Key_A, Qt::ControlModifier); // the selection still works
        QCOMPARE(selected().size(), size_t(3));
    }

    // The release of a press whose control an undo took away meanwhile goes
    // nowhere.
    void undoingAnAddUnderAHeldButton()
    {
        action("mnuButton")->trigger();
        const ControlRef added{ControlKind::Button, 2};
        QTest::mousePress(window(), Qt::RightButton, {}, pointOn(added)); // the menu is dismissed
        action("mnuUndo")->trigger();
        QVERIFY(!design().exists(added));
        QTest::mouseRelease(window(), Qt::RightButton, {}, pointOn(first));
        QVERIFY(prompts.inputs.isEmpty());
        QCOMPARE(design().counter(ControlKind::Button), qint16(1));
    }

    // An edit while a drag is on ends the drag: the release writes nothing
    // over the edit, and the handles stand around the control again.
    void anEditDuringADragCancelsIt()
    {
        click(first);
        const QPoint start = pointOn(first);
        QTest::mousePress(window(), Qt::LeftButton, {}, start);
        QTest::mouseMove(window(), start + QPoint(8, 4));
        QTest::mouseMove(window(), start + QPoint(30, 20));
        QVERIFY(sizer().dragging());
        key(Qt::Key_Right);
        QVERIFY(!sizer().dragging());
        QTest::mouseMove(window(), start + QPoint(40, 30));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, start + QPoint(40, 30));
        QCOMPARE(rectOf(first), QRectF(270, 300, 480, 195)); // the key's step to the next grid line
        QCOMPARE(stack().count(), 1);
        QVERIFY(sizer().handlesVisible());
        QTRY_VERIFY(!surface().readout()->isVisible()); // the key's flash of the numbers
        QCOMPARE(screen(), test::freshRenderWithHandles(surface(), prompts)); // no band left
    }

    // No edit takes a control beyond where a design may hold it: the step
    // or the drag that would is not made, so the design still saves and
    // opens again.
    void editsStayWithinTheGeometryLimits()
    {
        place(second, {16777200, 900, 1335, 375});
        click(first);
        click(second, Qt::ControlModifier);
        key(Qt::Key_Right, Qt::ControlModifier); // 15 twips: 16777215 is still inside
        QCOMPARE(rectOf(second).left(), 16777215.0);
        key(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(rectOf(second).left(), 16777215.0);
        QCOMPARE(stack().count(), 1);

        click(first); // framed, the button still selected with it
        QCOMPARE(selected().size(), size_t(2));
        test::dragHandle(surface(), HandleId::M, QPoint(13, 7));
        QCOMPARE(rectOf(first), QRectF(255, 300, 480, 195)); // where the first step took it
        QCOMPARE(rectOf(second).left(), 16777215.0);
        QCOMPARE(stack().count(), 1);
        QVERIFY(sizer().handlesVisible());
    }

    // Select All is for sizing: with design mode off it selects nothing.
    void selectAllNeedsDesignMode()
    {
        surface().document().setDesignMode(false);
        key(Qt::Key_A, Qt::ControlModifier);
        QVERIFY(selected().empty());
        QVERIFY(!sizer().handlesVisible());
    }

    // Several controls are selected only in design mode: leaving it keeps
    // the framed control alone, with its handles, and the keys and Arrange
    // act on it alone.
    void leavingDesignModeKeepsTheFramedControl()
    {
        click(first);
        click(second, Qt::ControlModifier);
        action("mnuModeDesign")->trigger();
        QVERIFY(!surface().document().designMode());
        QCOMPARE(selected(), (std::vector<ControlRef>{second}));
        QVERIFY(sizer().handlesVisible());
        QCOMPARE(sizer().sizedControl(), std::optional<ControlRef>(second));
        QVERIFY(!action("mnuAlignTops")->isEnabled() && action("mnuBringToFront")->isEnabled());
        QCOMPARE(screen(), test::freshRenderWithHandles(surface(), prompts)); // no other frame
        key(Qt::Key_Right);
        QCOMPARE(rectOf(first), QRectF(240, 300, 480, 195));
        QCOMPARE(rectOf(second), QRectF(1080, 900, 1335, 375));
        QCOMPARE(stack().count(), 1);

        prompts.nextPopupChoice = 3; // "Delete"
        QTest::mouseClick(window(), Qt::RightButton, {}, pointOn(first));
        QVERIFY(!design().control(first).visible);
        QCOMPARE(stack().count(), 2);
    }

    // A Ctrl+press on the empty area with no band to draw clears the
    // selection as a plain press does.
    void ctrlRightPressOnTheEmptyAreaClears()
    {
        click(first);
        click(second, Qt::ControlModifier);
        QTest::mouseClick(window(), Qt::RightButton, Qt::ControlModifier, QPoint(440, 270));
        QVERIFY(selected().empty());
        QVERIFY(!sizer().handlesVisible());
    }

    // A double-click does what the context menu's "Text" does.
    void doubleClickAsksForText_data()
    {
        QTest::addColumn<bool>("onMoveHandle");
        QTest::newRow("on the body") << false;
        QTest::newRow("on the move handle") << true;
    }
    void doubleClickAsksForText()
    {
        QFETCH(bool, onMoveHandle);
        prompts.nextInput = QStringLiteral("Renamed");
        QPoint at = pointOn(first);
        if (onMoveHandle) {
            click(first);
            at = sizer().handle(HandleId::M)->pos() + QPoint(4, 4);
        }
        QTest::mouseDClick(window(), Qt::LeftButton, {}, at);
        QCOMPARE(prompts.inputs.size(), 1);
        QCOMPARE(prompts.inputs[0].prompt, QStringLiteral("Enter new Text"));
        QCOMPARE(prompts.inputs[0].defaultText, QStringLiteral("Label 1"));
        QCOMPARE(design().control(first).words, QStringLiteral("Renamed"));
        QCOMPARE(rectOf(first), QRectF(240, 300, 480, 195)); // not moved
        QCOMPARE(stack().count(), 1);
        // The same words again are no step of their own.
        QTest::mouseDClick(window(), Qt::LeftButton, {}, at);
        QCOMPARE(prompts.inputs.size(), 2);
        QCOMPARE(stack().count(), 1);
    }

    void doubleClickOnATextBoxIsRefused()
    {
        action("mnuTextBox")->trigger();
        const ControlRef text{ControlKind::TextBox, 1};
        place(text, {3000, 3000, 2355, 345});
        QTest::mouseDClick(window(), Qt::LeftButton, {}, pointOn(text));
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].text, QStringLiteral("This feature is not available for this control"));
        QVERIFY(prompts.inputs.isEmpty());
    }

    // Dragged by its body, a control moves exactly as by its move handle.
    void dragByTheBody()
    {
        const QPoint start = pointOn(first);
        QTest::mousePress(window(), Qt::LeftButton, {}, start);
        QTest::mouseMove(window(), start + QPoint(2, 1)); // a jitter moves nothing
        QVERIFY(!sizer().dragging());
        QTest::mouseMove(window(), start + QPoint(8, 4));
        QVERIFY(sizer().dragging());
        QVERIFY(surface().readout()->isVisible());
        QTest::mouseMove(window(), start + QPoint(13, 7));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, start + QPoint(13, 7));
        QVERIFY(!surface().readout()->isVisible());
        // 240 + 13 x 15 = 435 snaps to 360; 300 + 7 x 15 = 405 snaps to 360.
        QCOMPARE(rectOf(first), QRectF(360, 360, 480, 195));
        QCOMPARE(stack().count(), 1);
        QCOMPARE(screen(), test::freshRenderWithHandles(surface(), prompts));

        // The same travel on the move handle gives the same place.
        action("mnuUndo")->trigger();
        click(first);
        test::dragHandle(surface(), HandleId::M, QPoint(13, 7));
        QCOMPARE(rectOf(first), QRectF(360, 360, 480, 195));
    }

    // The move handle moves the whole selection by the framed control's
    // snapped amount; the outer handles resize the framed control alone.
    void multiSelectionDrags()
    {
        click(first);
        click(second, Qt::ControlModifier);
        test::dragHandle(surface(), HandleId::M, QPoint(13, 7));
        // The button: 1000 + 195 = 1195 snaps to 1170, 900 + 105 = 1005 to 990.
        QCOMPARE(rectOf(second), QRectF(1170, 990, 1335, 375));
        QCOMPARE(rectOf(first), QRectF(410, 390, 480, 195));
        QCOMPARE(stack().count(), 1);
        test::dragHandle(surface(), HandleId::BR, QPoint(13, 7));
        QCOMPARE(rectOf(first), QRectF(410, 390, 480, 195));
        QCOMPARE(stack().count(), 2);
        action("mnuUndo")->trigger();
        action("mnuUndo")->trigger();
        QCOMPARE(rectOf(first), QRectF(240, 300, 480, 195));
        QCOMPARE(rectOf(second), QRectF(1000, 900, 1335, 375));
    }

    void arrangeItemsFollowTheSelection()
    {
        const auto enabled = [this](const char *name) { return action(name)->isEnabled(); };
        QVERIFY(!enabled("mnuAlignLefts") && !enabled("mnuBringToFront") && !enabled("mnuDelete"));
        click(first);
        QVERIFY(!enabled("mnuAlignLefts") && enabled("mnuCentreHorizontally") && enabled("mnuSendToBack"));
        click(second, Qt::ControlModifier);
        QVERIFY(enabled("mnuAlignLefts") && enabled("mnuSameSize") && !enabled("mnuDistributeVertically"));
        click(third, Qt::ShiftModifier);
        QVERIFY(enabled("mnuDistributeVertically") && enabled("mnuDelete"));
    }

    void arrangeCommands_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<Rects>("expected");
        // The check box (3000, 2000, 2355 x 315) is framed: the reference.
        QTest::newRow("align lefts") << "mnuAlignLefts" << Rects{{3000, 300, 480, 195}, {3000, 900, 1335, 375}};
        QTest::newRow("align bottoms") << "mnuAlignBottoms" << Rects{{240, 2120, 480, 195}, {1000, 1940, 1335, 375}};
        QTest::newRow("same width") << "mnuSameWidth" << Rects{{240, 300, 2355, 195}, {1000, 900, 2355, 375}};
        // Tops 300, 900 and 2000: the button goes to 300 + 195 + gap, the
        // gap being (2315 - 300 - 885) / 2 = 565.
        QTest::newRow("distribute vertically")
            << "mnuDistributeVertically" << Rects{{240, 300, 480, 195}, {1000, 1060, 1335, 375}};
        // All three as one block: 240..5355 is 5115 wide, (6765 - 5115) div 2
        // = 825, so each moves 585 to the right.
        QTest::newRow("centre horizontally")
            << "mnuCentreHorizontally" << Rects{{825, 300, 480, 195}, {1585, 900, 1335, 375}};
        // 300..2315 is 2015 high in a client area 4200 high: (4200 - 2015) div 2 = 1092.
        QTest::newRow("centre vertically")
            << "mnuCentreVertically" << Rects{{240, 1092, 480, 195}, {1000, 1692, 1335, 375}};
    }
    void arrangeCommands()
    {
        QFETCH(QString, item);
        QFETCH(Rects, expected);
        click(first);
        click(second, Qt::ControlModifier);
        click(third, Qt::ControlModifier);
        const QString before = exported();
        windows.palette->action(item)->trigger();
        QCOMPARE((Rects{rectOf(first), rectOf(second)}), expected);
        QCOMPARE(stack().count(), 1);
        QCOMPARE(action("mnuUndo")->text(), QStringLiteral("&Undo ") + windows.palette->action(item)->text().remove(u'&'));
        action("mnuUndo")->trigger();
        QCOMPARE(exported(), before);
    }

    // Every Arrange item can be reached from the keyboard: each has an
    // access key of its own.
    void everyArrangeItemHasItsOwnAccessKey()
    {
        QSet<QChar> keys;
        for (QAction *item : windows.palette->findChild<QMenu *>(QStringLiteral("mnuArrange"))->actions()) {
            if (item->isSeparator())
                continue;
            const QString text = item->text();
            const qsizetype amp = text.indexOf(u'&');
            QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
            const QChar key = text.at(amp + 1).toLower();
            QVERIFY2(!keys.contains(key), qPrintable(text));
            keys.insert(key);
        }
        QCOMPARE(keys.size(), 15);
        QCOMPARE(action("mnuCentreHorizontally")->text(), QStringLiteral("Centre in Window H&orizontally"));
        QCOMPARE(action("mnuCentreVertically")->text(), QStringLiteral("Centre in Window V&ertically"));
    }

    void bringToFrontAndSendToBack()
    {
        place(second, {240, 300, 1335, 375}); // over the first label
        click(second);
        QCOMPARE(surface().controlAt(pointOn(first)), std::optional<ControlRef>(second));
        action("mnuSendToBack")->trigger();
        QCOMPARE(design().stacking().front(), second);
        QCOMPARE(surface().controlAt(pointOn(first)), std::optional<ControlRef>(first));
        QCOMPARE(surface().renderedImage(), test::freshRender(surface(), prompts));
        action("mnuUndo")->trigger();
        QCOMPARE(surface().controlAt(pointOn(first)), std::optional<ControlRef>(second));
        QCOMPARE(surface().renderedImage(), test::freshRender(surface(), prompts));
    }

    // While a handle is dragged the readout shows the numbers Interface.xml
    // will hold; after an arrow step it shows for a moment.
    void readoutShowsTheExportedNumbers()
    {
        click(first);
        const QPoint start = sizer().handle(HandleId::M)->pos() + QPoint(3, 3);
        QTest::mousePress(window(), Qt::LeftButton, {}, start);
        QTest::mouseMove(window(), start + QPoint(7, 7));
        PositionReadout *readout = surface().readout();
        QVERIFY(readout->isVisible());
        // (330, 390) rounded from 240 + 105 and 300 + 105: Left 330 / 22.5 = 14.67.
        QCOMPARE(PositionReadout::textFor({330, 390, 480, 195}, u"."),
                 QStringLiteral("Left 14.67  Top 17.33  Width 21.33  Height 8.67 (not exported)"));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, start + QPoint(7, 7));
        QVERIFY(!readout->isVisible());
        QCOMPARE(screen(), test::freshRenderWithHandles(surface(), prompts)); // no trace left

        key(Qt::Key_Right);
        QVERIFY(readout->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!readout->isVisible(), 5000);
    }

    // An undo or a redo takes back the numbers the readout shows.
    void undoAndRedoHideTheReadout()
    {
        click(first);
        key(Qt::Key_Right);
        PositionReadout *readout = surface().readout();
        for (const char *item : {"mnuUndo", "mnuRedo"}) {
            // Shown as by a key's step or a drag, until the undo or redo.
            readout->flash(ControlGeometry::of(design().control(first)), surface().pixelRectOf(first));
            QVERIFY(readout->isVisible());
            action(item)->trigger();
            QVERIFY2(!readout->isVisible(), item);
        }
        QCOMPARE(rectOf(first), QRectF(270, 300, 480, 195));
    }

    // No key of the surface works while a text field has the keyboard.
    void keysLeaveTextFieldsAlone()
    {
        click(first);
        windows.palette->action("mnuCreate")->trigger();
        ExportStepWindow *step = windows.palette->exportWizard()->captionStep();
        QVERIFY(step);
        step->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(step));
        QLineEdit *field = step->textInput();
        field->setFocus();
        QTest::keyClicks(field, "abc");
        QTest::keyClick(field, Qt::Key_Left);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(field->text(), QStringLiteral("ab"));
        QCOMPARE(rectOf(first), QRectF(240, 300, 480, 195));
        QVERIFY(design().control(first).visible);
        QCOMPARE(selected().size(), size_t(1));
        QCOMPARE(stack().count(), 0);
    }
};

QTEST_MAIN(MultiSelectionTest)
#include "MultiSelectionTest.moc"
