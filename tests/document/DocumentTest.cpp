/*
 * Tests Document, which ties a Design to an undo stack, a selection, a file path and an
 * unsaved-changes flag. fill builds a fixed starting point: design mode is on, there are two
 * labels and a button, the undo history is cleared, and the button and the second label are
 * selected with that label framed. The cases check that each edit is at most one undo step and
 * that undo restores the design state exactly. They also check that undo and redo drop hidden
 * controls from the selection, that Open swaps the file path and window together with the design,
 * and that two DesignSurface views share one selection and one history.
 */
#include "support/FakePrompts.h"
#include "support/SurfaceRender.h"

#include "document/Document.h"
#include "sizer/ControlSizer.h"
#include "surface/DesignSurface.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>
#include <functional>

using namespace vantrel;

// Registers the edit callable so QTest can carry it in a data column and QFETCH can read it back.
Q_DECLARE_METATYPE(std::function<void(vantrel::Document &)>)

class DocumentTest : public QObject {
    Q_OBJECT

    using Edit = std::function<void(Document &)>;

    // Two labels and a button, the second label framed with the button.
    static void fill(Document &document)
    {
        document.setDesignMode(true);
        document.noteWindowShown({QStringLiteral("New Dialog"), 0, 0, 7000, 5000}, QSizeF(6765, 4200));
        for (ControlKind kind : {ControlKind::Label, ControlKind::Label, ControlKind::Button})
            QCOMPARE(document.addControl(kind), Document::AddOutcome::Added);
        // Positions are set straight on the design, outside any undo step, so every case starts
        // from known numbers; the stack is then cleared so cases count only their own steps.
        document.design().setGeometry({ControlKind::Label, 1}, 120, 90, 480, 195);
        document.design().setGeometry({ControlKind::Label, 2}, 1500, 600, 480, 195);
        document.design().setGeometry({ControlKind::Button, 1}, 3000, 1800, 1335, 375);
        document.undoStack()->clear();
        // With the label framed and the button also selected, a drag of the label carries the
        // button along by the same offset.
        document.selectOnlyThese({{ControlKind::Button, 1}, {ControlKind::Label, 2}}, {ControlKind::Label, 2});
    }

private slots:
    // Every edit is one step that undo takes back exactly; an edit that
    // would change nothing is no step at all.
    void editsAreOneStepEach_data()
    {
        // Each row is an edit applied to the filled document, with the number of undo steps it
        // must leave.
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<int>("steps");
        const ControlRef label{ControlKind::Label, 1};
        QTest::newRow("add") << Edit([](Document &d) { d.addControl(ControlKind::CheckBox); }) << 1;
        // An edit box cannot be added through the document, so the call reports NotAddable and
        // pushes no step.
        QTest::newRow("no add of an edit box")
            << Edit([](Document &d) { QCOMPARE(d.addControl(ControlKind::EditBox), Document::AddOutcome::NotAddable); })
            << 0;
        QTest::newRow("words") << Edit([label](Document &d) { d.setWords(label, "New", "Change Text"); }) << 1;
        // Setting words equal to the current ones pushes nothing.
        QTest::newRow("the same words")
            << Edit([label](Document &d) { d.setWords(label, d.design().control(label).words, "Change Text"); })
            << 0;
        QTest::newRow("align all") << Edit([](Document &d) { d.alignAll(); }) << 1;
        QTest::newRow("arrange") << Edit([](Document &d) { d.arrange(ArrangeCommand::AlignTops); }) << 1;
        QTest::newRow("restack") << Edit([](Document &d) { d.arrange(ArrangeCommand::SendToBack); }) << 1;
        QTest::newRow("key step")
            << Edit([](Document &d) { QVERIFY(d.step(ArrowKey::Right, ArrowStep::ToGrid, TwipScale{}, 6)); }) << 1;
        // Two presses of the same key with the same step kind merge into one undo step, while
        // switching from Pixel to ToGrid starts a new one.
        QTest::newRow("two presses of one key merge")
            << Edit([](Document &d) {
                   d.step(ArrowKey::Down, ArrowStep::Pixel, TwipScale{}, 6);
                   d.step(ArrowKey::Down, ArrowStep::Pixel, TwipScale{}, 6);
               })
            << 1;
        QTest::newRow("another key does not merge")
            << Edit([](Document &d) {
                   d.step(ArrowKey::Down, ArrowStep::Pixel, TwipScale{}, 6);
                   d.step(ArrowKey::Down, ArrowStep::ToGrid, TwipScale{}, 6);
               })
            << 2;
        // The framed label moves from 1500, 600 to 1590, 690, an offset of 90 each way, so the
        // selected button goes from Left 3000 to 3090.
        QTest::newRow("drag moves the selection")
            << Edit([](Document &d) {
                   d.commitDrag({ControlKind::Label, 2}, {1590, 690, 480, 195}, true);
                   QCOMPARE(d.design().control({ControlKind::Button, 1}).Left, 3090.f);
               })
            << 1;
        // Committing the rectangle the label already has changes nothing, so no step is made.
        QTest::newRow("a drag to where it stands")
            << Edit([](Document &d) { d.commitDrag({ControlKind::Label, 2}, {1500, 600, 480, 195}, false); }) << 0;
        QTest::newRow("delete the selection")
            << Edit([](Document &d) {
                   d.deleteSelection();
                   QVERIFY(d.selection().isEmpty());
               })
            << 1;
    }
    void editsAreOneStepEach()
    {
        QFETCH(Edit, edit);
        QFETCH(int, steps);
        Document document;
        fill(document);
        // The full design state is kept, so any step that undo does not reverse completely fails
        // the final comparison.
        const DesignState before = document.design().state();
        edit(document);
        QCOMPARE(document.undoStack()->count(), steps);
        // The unsaved flag follows exactly whether a step was pushed.
        QCOMPARE(document.hasUnsavedChanges(), steps > 0);
        while (document.undoStack()->canUndo())
            document.undoStack()->undo();
        QCOMPARE(document.design().state(), before);
    }

    // An undo or redo that hides or takes away selected controls leaves
    // the others selected; one that hides none keeps the selection whole,
    // whatever was hidden before it.
    void undoStepsLeaveHiddenControlsOutOfTheSelection_data()
    {
        // Each row runs edit, then then, and names the controls that must remain selected,
        // compared without regard to order.
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<Edit>("then");
        QTest::addColumn<QList<ControlRef>>("selected");
        const ControlRef label1{ControlKind::Label, 1};
        const ControlRef label2{ControlKind::Label, 2};
        const ControlRef button{ControlKind::Button, 1};
        const ControlRef check{ControlKind::CheckBox, 1};
        const Edit undo([](Document &d) { d.undoStack()->undo(); });
        QTest::newRow("undo of a move") << Edit([](Document &d) { d.arrange(ArrangeCommand::AlignTops); }) << undo
                                        << QList<ControlRef>{button, label2};
        // The check box added and selected here is taken away by the undo, so only the first two
        // selected controls remain.
        QTest::newRow("undo of an add")
            << Edit([check](Document &d) {
                   d.addControl(ControlKind::CheckBox);
                   d.addToSelection({check}, check);
               })
            << undo << QList<ControlRef>{button, label2};
        // The delete is undone and the button selected again; redoing the delete leaves only the
        // label selected.
        QTest::newRow("redo of a delete")
            << Edit([](Document &d) {
                   d.deleteControls({{ControlKind::Button, 1}});
                   d.undoStack()->undo();
                   d.selectOnlyThese({{ControlKind::Button, 1}, {ControlKind::Label, 2}}, {ControlKind::Label, 2});
               })
            << Edit([](Document &d) { d.undoStack()->redo(); }) << QList<ControlRef>{label2};
        // The button is hidden directly on the design rather than by a command, and the undo of
        // the alignment still drops it from the selection.
        QTest::newRow("undo of a move after a control was hidden outside any step")
            << Edit([](Document &d) {
                   d.arrange(ArrangeCommand::AlignTops);
                   d.design().setVisible({ControlKind::Button, 1}, false);
               })
            << undo << QList<ControlRef>{label2};
        // The check box was added and taken away before Label 1 joined the selection; undoing the
        // alignment hides nothing, so all three stay selected.
        QTest::newRow("undo of a move after the hidden one was seen")
            << Edit([label1](Document &d) {
                   d.addControl(ControlKind::CheckBox);
                   d.undoStack()->undo();
                   d.addToSelection({label1}, label1);
                   d.arrange(ArrangeCommand::AlignLefts);
               })
            << undo << QList<ControlRef>{button, label2, label1};
    }
    void undoStepsLeaveHiddenControlsOutOfTheSelection()
    {
        QFETCH(Edit, edit);
        QFETCH(Edit, then);
        QFETCH(QList<ControlRef>, selected);
        Document document;
        fill(document);
        edit(document);
        then(document);
        // Both lists are sorted by slot so the comparison ignores the order of selection.
        const auto bySlot = [](const ControlRef &a, const ControlRef &b) { return Design::slotOf(a) < Design::slotOf(b); };
        std::vector<ControlRef> expected(selected.begin(), selected.end());
        std::vector<ControlRef> found(document.selection().controls().begin(), document.selection().controls().end());
        std::sort(expected.begin(), expected.end(), bySlot);
        std::sort(found.begin(), found.end(), bySlot);
        QCOMPARE(found, expected);
        QCOMPARE(document.selection().size(), qsizetype(selected.size()));
    }

    // Each design keeps its own file across an Open and its undo, in the
    // document, and the unsaved state follows.
    void openSwapsTheFileWithTheDesign()
    {
        Document document;
        fill(document);
        // The first design is saved under its own path, so the swap starts with no unsaved
        // changes.
        document.setFilePath(QStringLiteral("/a/first.vwd"));
        document.markSaved();
        QSignalSpy unsaved(&document, &Document::unsavedChangesChanged);
        QSignalSpy window(&document, &Document::windowReplaced);
        Document other;
        other.addControl(ControlKind::Button);
        const FormSettings opened{QStringLiteral("Opened"), 150, 150, 9000, 6000};
        // Open takes another document's design state together with a path and window, as one undo
        // step, and the opened design counts as saved.
        document.open(opened, other.design().state(), QStringLiteral("/b/second.vwd"));
        QCOMPARE(document.filePath(), QStringLiteral("/b/second.vwd"));
        QCOMPARE(document.window(), opened);
        QCOMPARE(window.count(), 1);
        QVERIFY(!document.hasUnsavedChanges());
        QVERIFY(document.selection().isEmpty()); // nothing of the old design is selected
        // After the undo, the first design counts as unsaved even though it was saved before the
        // Open.
        document.undoStack()->undo();
        QCOMPARE(document.filePath(), QStringLiteral("/a/first.vwd"));
        QCOMPARE(document.window().caption, QStringLiteral("New Dialog"));
        QVERIFY(document.hasUnsavedChanges());
        // A path set while the Open is undone belongs to the first design: redo brings back the
        // opened file, and the next undo returns this new path rather than the first one.
        document.setFilePath(QStringLiteral("/a/saved-as.vwd")); // a Save As meanwhile
        document.undoStack()->redo();
        QCOMPARE(document.filePath(), QStringLiteral("/b/second.vwd"));
        QVERIFY(!document.hasUnsavedChanges());
        document.undoStack()->undo();
        QCOMPARE(document.filePath(), QStringLiteral("/a/saved-as.vwd"));
        QVERIFY(document.hasUnsavedChanges());
        // The last unsaved signal carried true; markSaved must emit exactly one more, carrying
        // false.
        QCOMPARE(unsaved.last().at(0).toBool(), true);
        const qsizetype told = unsaved.count();
        document.markSaved();
        QCOMPARE(unsaved.count(), told + 1);
        QCOMPARE(unsaved.last().at(0).toBool(), false);
        QVERIFY(!document.hasUnsavedChanges());
    }

    // Two views of one document show one selection and one history: a click
    // in one frames the control in both, an undo in either shows in both.
    void twoSurfacesShowOneDocument()
    {
        // Both surfaces are shown and exposed before the document is filled, so each must pick up
        // changes made after it exists.
        test::FakePrompts prompts;
        Document document;
        DesignSurface first(document, prompts);
        DesignSurface second(document, prompts);
        first.move(50, 50);
        second.move(600, 50);
        first.show();
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        fill(document);
        document.clearSelection();
        const ControlRef label{ControlKind::Label, 1};
        // A click two pixels inside Label 1 on the first surface frames it in the shared
        // selection, and the second surface's sizer shows handles on it.
        QTest::mouseClick(first.windowHandle(), Qt::LeftButton, {}, first.pixelRectOf(label).topLeft() + QPoint(2, 2));
        QCOMPARE(document.selection().framed(), std::optional<ControlRef>(label));
        QCOMPARE(second.sizer()->sizedControl(), std::optional<ControlRef>(label));
        QVERIFY(second.sizer()->handlesVisible());
        // A right-arrow press on the second surface is one undo step, and each view's image must
        // equal a fresh render, so neither view keeps stale drawing.
        QTest::keyClick(second.windowHandle(), Qt::Key_Right);
        QCOMPARE(document.undoStack()->count(), 1);
        QCOMPARE(first.renderedImage(), test::freshRender(first, prompts));
        QCOMPARE(second.renderedImage(), test::freshRender(second, prompts));
        document.undoStack()->undo();
        // The undo puts the label back at the Left of 120 that fill gave it.
        QCOMPARE(document.design().control(label).Left, 120.f);
        QCOMPARE(first.renderedImage(), test::freshRender(first, prompts));
        QCOMPARE(second.renderedImage(), test::freshRender(second, prompts));
        // Escape on the first surface hides the handles in both views.
        QTest::keyClick(first.windowHandle(), Qt::Key_Escape);
        QVERIFY(!first.sizer()->handlesVisible());
        QVERIFY(!second.sizer()->handlesVisible());
    }
};

// A full application is needed because the surfaces are real windows that are shown and clicked.
QTEST_MAIN(DocumentTest)
#include "DocumentTest.moc"
