#include "shell/ControlListModel.h"
#include "shell/ControlListWindow.h"
#include "support/DesignerFixture.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QMimeData>
#include <QTableView>
#include <QtTest>
#include <memory>

using namespace vantrel;

namespace {
const ControlRef label1{ControlKind::Label, 1};
const ControlRef label2{ControlKind::Label, 2};
const ControlRef text1{ControlKind::TextBox, 1};
const ControlRef check1{ControlKind::CheckBox, 1};
const ControlRef button1{ControlKind::Button, 1};
} // namespace

// The control list against the document it shows, and the selection it
// shares with the surface, through real clicks and keys in the list.
class ControlListTest : public QObject, test::DesignerFixture {
    Q_OBJECT

    std::unique_ptr<QAbstractItemModelTester> tester;

    ControlListWindow &list() { return *windows.palette->controlListWindow(); }
    ControlListModel &model() { return *list().model(); }
    QTableView &view() { return *list().view(); }

    QStringList rows()
    {
        QStringList ids;
        for (int r = 0; r < model().rowCount(); ++r)
            ids << model().data(model().index(r, ControlListModel::IdColumn)).toString();
        return ids;
    }
    std::vector<ControlRef> selected() { return document().selection().controls(); }
    QPoint centreOfRow(int row) { return view().visualRect(model().index(row, 0)).center(); }
    void click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(view().viewport(), Qt::LeftButton, modifiers, centreOfRow(row));
    }

private slots:
    void initTestCase() { startFromEmptySettings(); }

    void init()
    {
        QVERIFY(startWindows());
        // Bottom to top: Lbl1, Txt1, Chk1, Btn1, Lbl2.
        QVERIFY(addControls({ControlKind::Label, ControlKind::TextBox, ControlKind::CheckBox, ControlKind::Button,
                             ControlKind::Label}));
        stack().clear();
        tester = std::make_unique<QAbstractItemModelTester>(&model(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        action("mnuControlList")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&list()));
        QVERIFY(activate(&list()));
        view().setFocus();
    }

    void cleanup()
    {
        tester.reset();
        closeWindows();
    }

    // Front first, every created control that shows; each row with its
    // kind's picture, its Id and its words on one line.
    void listsTheDesign()
    {
        QCOMPARE(rows(), (QStringList{"Lbl2", "Btn1", "Chk1", "Edt1", "Lbl1"}));
        const QModelIndex btn = model().index(1, ControlListModel::IdColumn);
        QVERIFY(!model().data(btn, Qt::DecorationRole).value<QIcon>().isNull());
        QCOMPARE(model().data(model().index(1, ControlListModel::WordsColumn)).toString(), QStringLiteral("Button 1"));
        document().setWords(label1, QStringLiteral("two\r\nlines"), QStringLiteral("Change Text"));
        QCOMPARE(model().data(model().index(4, ControlListModel::WordsColumn)).toString(), QStringLiteral("two lines"));
    }

    // Adds, deletes, restacks, undo, redo and opening a file: the rows are
    // always the design's.
    void followsEdits()
    {
        document().deleteControls({check1});
        QCOMPARE(rows(), (QStringList{"Lbl2", "Btn1", "Edt1", "Lbl1"}));
        document().selectOnly(label1);
        document().arrange(ArrangeCommand::BringToFront);
        QCOMPARE(rows(), (QStringList{"Lbl1", "Lbl2", "Btn1", "Edt1"}));
        QCOMPARE(document().addControl(ControlKind::OptionButton), Document::AddOutcome::Added);
        QCOMPARE(rows(), (QStringList{"Opt1", "Lbl1", "Lbl2", "Btn1", "Edt1"}));
        stack().undo();
        QCOMPARE(rows(), (QStringList{"Lbl1", "Lbl2", "Btn1", "Edt1"}));
        stack().undo();
        QCOMPARE(rows(), (QStringList{"Lbl2", "Btn1", "Edt1", "Lbl1"}));
        stack().undo();
        QCOMPARE(rows(), (QStringList{"Lbl2", "Btn1", "Chk1", "Edt1", "Lbl1"}));
        stack().redo();
        QCOMPARE(rows(), (QStringList{"Lbl2", "Btn1", "Edt1", "Lbl1"}));
        // A row's words follow a new caption without the rows changing.
        document().setWords(button1, QStringLiteral("OK"), QStringLiteral("Change Text"));
        QCOMPARE(model().data(model().index(1, ControlListModel::WordsColumn)).toString(), QStringLiteral("OK"));

        const Document fresh;
        document().open(document().window(), fresh.design().state(), QString());
        QCOMPARE(rows(), QStringList());
        stack().undo();
        QCOMPARE(rows(), (QStringList{"Lbl2", "Btn1", "Edt1", "Lbl1"}));
    }

    // Clicks, Ctrl+click, Shift+click and Ctrl+A in the list select on the
    // surface, the last one clicked framed.
    void listSelectsOnTheSurface()
    {
        click(1);
        QCOMPARE(selected(), (std::vector<ControlRef>{button1}));
        QCOMPARE(document().selection().framed(), std::optional<ControlRef>(button1));
        click(3, Qt::ControlModifier);
        QCOMPARE(document().selection().size(), 2);
        QVERIFY(document().selection().contains(text1));
        QCOMPARE(document().selection().framed(), std::optional<ControlRef>(text1));
        click(0);
        click(2, Qt::ShiftModifier);
        QCOMPARE(document().selection().size(), 3);
        for (ControlRef ref : {label2, button1, check1})
            QVERIFY(document().selection().contains(ref));
        QTest::keyClick(&view(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(document().selection().size(), 5);
        click(4, Qt::ControlModifier);
        QCOMPARE(document().selection().size(), 4);
        QVERIFY(!document().selection().contains(label1));
    }

    // The list follows what the surface selects and scrolls the framed
    // control into view.
    void surfaceSelectsInTheList()
    {
        for (int i = 0; i < 200; ++i)
            QCOMPARE(document().addControl(ControlKind::Button), Document::AddOutcome::Added);
        document().selectOnly(label1); // the last row
        const int row = model().rowOf(label1);
        QCOMPARE(row, model().rowCount() - 1);
        QVERIFY(view().selectionModel()->isRowSelected(row, QModelIndex()));
        QCOMPARE(view().selectionModel()->selectedRows().size(), 1);
        QVERIFY(view().viewport()->rect().intersects(view().visualRect(model().index(row, 0))));
        document().selectAll();
        QCOMPARE(view().selectionModel()->selectedRows().size(), model().rowCount());
        // All of it as one range rather than one per row.
        QCOMPARE(view().selectionModel()->selection().size(), 1);
        document().clearSelection();
        QVERIFY(view().selectionModel()->selection().isEmpty());
        // The document's selection is not touched by following it.
        document().selectOnlyThese({text1, label2}, text1);
        QCOMPARE(document().selection().framed(), std::optional<ControlRef>(text1));
        QCOMPARE(view().selectionModel()->selectedRows().size(), 2);
        QCOMPARE(view().selectionModel()->selection().size(), 2);
        QCOMPARE(view().currentIndex().row(), model().rowOf(text1));
        // Neighbouring rows make one range, whichever order they were selected in.
        const ControlRef top = model().refAt(0), next = model().refAt(1);
        document().selectOnlyThese({next, top}, next);
        QCOMPARE(view().selectionModel()->selection().size(), 1);
        QCOMPARE(view().selectionModel()->selectedRows().size(), 2);
    }

    // The column headers show the selection as a table's own headers do
    // (bold where the selection reaches a column, pressed where it covers
    // every row), pixel for pixel, whatever ranges make the selection.
    void headersShowTheSelection_data()
    {
        QTest::addColumn<QList<int>>("spans"); // first and last row of each range
        QTest::newRow("nothing") << QList<int>{};
        QTest::newRow("one row") << QList<int>{2, 2};
        QTest::newRow("all but the last row") << QList<int>{0, 3};
        QTest::newRow("all but the first row") << QList<int>{1, 4};
        QTest::newRow("all as one range") << QList<int>{0, 4};
        QTest::newRow("all as two ranges, last first") << QList<int>{3, 4, 0, 2};
        QTest::newRow("all with overlapping ranges") << QList<int>{0, 3, 2, 4};
        QTest::newRow("a gap in the middle") << QList<int>{0, 1, 3, 4};
    }
    void headersShowTheSelection()
    {
        QFETCH(QList<int>, spans);
        // Qt's table with its own header over the same rows and selection,
        // in the same window so that both draw as active.
        QTableView reference(&list());
        reference.setModel(&model());
        reference.setSelectionModel(view().selectionModel());
        reference.setGeometry(view().geometry());
        reference.show();
        QHeaderView &theirs = *reference.horizontalHeader();
        QHeaderView &header = *view().horizontalHeader();
        // Sections of the same sizes in both, whatever the widths of the views.
        header.setStretchLastSection(false);
        for (int c = 0; c < ControlListModel::ColumnCount; ++c) {
            header.resizeSection(c, 80);
            theirs.resizeSection(c, 80);
        }
        QItemSelection selection;
        for (qsizetype i = 0; i + 1 < spans.size(); i += 2)
            selection.append(QItemSelectionRange(model().index(spans[i], 0),
                                                 model().index(spans[i + 1], ControlListModel::ColumnCount - 1)));
        view().selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        QCOMPARE(view().selectionModel()->selection().size(), spans.size() / 2);
        for (int c = 0; c < ControlListModel::ColumnCount; ++c) {
            const auto sectionOf = [c](QHeaderView &h) {
                return h.grab(QRect(h.sectionViewportPosition(c), 0, h.sectionSize(c), h.height()))
                    .toImage()
                    .convertToFormat(QImage::Format_ARGB32);
            };
            QCOMPARE(sectionOf(header), sectionOf(theirs));
        }
        reference.setSelectionModel(new QItemSelectionModel(&model(), &reference));
    }

    // A hidden list catches up with the selection when it shows again.
    void hiddenListCatchesUp()
    {
        action("mnuControlList")->trigger();
        QVERIFY(!list().isVisible());
        document().selectOnly(check1);
        action("mnuControlList")->trigger();
        QVERIFY(list().isVisible());
        QCOMPARE(view().selectionModel()->selectedRows().size(), 1);
        QVERIFY(view().selectionModel()->isRowSelected(model().rowOf(check1), QModelIndex()));
    }

    // Out of Design Mode a click selects nothing, as on the surface.
    void designModeOff()
    {
        action("mnuModeDesign")->trigger();
        QVERIFY(!document().designMode());
        click(1);
        QVERIFY(document().selection().isEmpty());
    }

    // Delete deletes the selection; F2 and double-click do what Text does,
    // with the same refusal for text boxes.
    void keysInTheList()
    {
        click(1);
        QTest::keyClick(&view(), Qt::Key_Delete);
        QVERIFY(!document().design().control(button1).visible);
        QCOMPARE(rows(), (QStringList{"Lbl2", "Chk1", "Edt1", "Lbl1"}));
        QCOMPARE(stack().count(), 1);

        prompts.nextInput = QStringLiteral("Renamed");
        click(0);
        QTest::keyClick(&view(), Qt::Key_F2);
        QCOMPARE(prompts.inputs.size(), 1);
        QCOMPARE(prompts.inputs[0].defaultText, QStringLiteral("Label 2"));
        QCOMPARE(document().design().control(label2).words, QStringLiteral("Renamed"));

        // A click and, within the double-click interval, a second press.
        click(2);
        QTest::mouseDClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, centreOfRow(2));
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].text, QStringLiteral("This feature is not available for this control"));
        QCOMPARE(prompts.inputs.size(), 1);
    }

    // Dragging rows restacks them: the drag's data dropped before another
    // row puts them just above that control, as one undo step.
    void dragRestacks_data()
    {
        QTest::addColumn<QList<int>>("dragged");
        QTest::addColumn<int>("dropRow");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("bottom to top") << QList<int>{4} << 0 << QStringList{"Lbl1", "Lbl2", "Btn1", "Chk1", "Edt1"};
        QTest::newRow("top down one") << QList<int>{0} << 2 << QStringList{"Btn1", "Lbl2", "Chk1", "Edt1", "Lbl1"};
        QTest::newRow("two to the bottom") << QList<int>{0, 2} << 5 << QStringList{"Btn1", "Edt1", "Lbl1", "Lbl2", "Chk1"};
        QTest::newRow("onto itself") << QList<int>{1} << 1 << QStringList{"Lbl2", "Btn1", "Chk1", "Edt1", "Lbl1"};
    }
    void dragRestacks()
    {
        QFETCH(QList<int>, dragged);
        QFETCH(int, dropRow);
        QFETCH(QStringList, after);
        const QStringList before = rows();
        QModelIndexList indexes;
        for (int r : dragged)
            indexes << model().index(r, 0) << model().index(r, 1);
        std::unique_ptr<QMimeData> data(model().mimeData(indexes));
        QVERIFY(model().canDropMimeData(data.get(), Qt::MoveAction, dropRow, 0, QModelIndex()));
        model().dropMimeData(data.get(), Qt::MoveAction, dropRow, 0, QModelIndex());
        QCOMPARE(rows(), after);
        QCOMPARE(stack().count(), after == before ? 0 : 1);
        if (stack().count()) {
            stack().undo();
            QCOMPARE(rows(), before);
        }
    }

    // Data that is not the list's own, or names controls that are gone, is
    // not dropped.
    void foreignDropsRefused()
    {
        QMimeData text;
        text.setText(QStringLiteral("Lbl1"));
        QVERIFY(!model().canDropMimeData(&text, Qt::MoveAction, 0, 0, QModelIndex()));
        QMimeData bad;
        bad.setData(QString::fromLatin1(ControlListModel::rowsMimeType), QByteArray("\x00\x00\x00\x09\x00", 5));
        model().dropMimeData(&bad, Qt::MoveAction, 0, 0, QModelIndex());
        QCOMPARE(stack().count(), 0);
    }
};

QTEST_MAIN(ControlListTest)
#include "ControlListTest.moc"
