// Opening a design as an undo step that holds only the design not shown:
// the opened design is held once, by the document, and every undo and
// redo of the open, also after other steps taken back, shows each design
// exactly as it was.
#include "core/Design.h"
#include "document/Document.h"
#include "document/UndoHistory.h"

#include <QUndoStack>
#include <QtTest>

using namespace vantrel;

namespace {

DesignState designOf(int controls, const QString &words)
{
    Design design;
    for (int i = 0; i < controls; ++i) {
        const ControlRef ref = *design.createElement(i % 2 ? ControlKind::Button : ControlKind::Label);
        design.setGeometry(ref, float(i % 40) * 120.5f, float(i / 40) * 60.25f, 1335, 375);
        design.setWords(ref, words.arg(i));
        design.setToolTip(ref, QStringLiteral("Control Name: Ctl_%1").arg(i));
        design.setVisible(ref, i % 7 != 6);
    }
    design.bringToFront({ControlKind::Label, 1});
    return design.state();
}

const FormSettings shownWindow{QStringLiteral("Shown"), 0, 0, 7000, 5000};
const FormSettings openedWindow{QStringLiteral("Opened"), 150, 150, 9000, 6000};

} // namespace

class OpenStepTest : public QObject {
    Q_OBJECT
private slots:
    // The step keeps the design that is not shown; the one shown is the
    // document's alone. A history that kept both, or kept room for the
    // opened design in the pools it emptied, counts far more.
    void theOpenedDesignIsHeldOnce_data()
    {
        QTest::addColumn<int>("shownControls");
        QTest::newRow("opened on an empty design") << 0;
        QTest::newRow("opened on a small design") << 5;
    }

    void theOpenedDesignIsHeldOnce()
    {
        QFETCH(int, shownControls);
        Document document;
        document.replace(shownWindow, designOf(shownControls, QStringLiteral("Shown %1")), QString());
        const DesignState shown = document.design().state();
        const DesignState opened = designOf(3000, QStringLiteral("Opened control %1"));
        const qint64 openedBytes = heapBytesOf(opened);

        document.open(openedWindow, DesignState(opened), QStringLiteral("/b/opened.vwd"));
        QCOMPARE(document.design().state(), opened);
        QVERIFY2(document.undoStack()->keptBytes() < openedBytes / 4,
                 qPrintable(QStringLiteral("the history keeps %1 bytes for an open of a design of %2")
                                .arg(document.undoStack()->keptBytes())
                                .arg(openedBytes)));
        document.undoStack()->undo();
        QCOMPARE(document.design().state(), shown);
        QCOMPARE(document.window(), shownWindow);
        // Now the step keeps the opened design for its redo.
        QVERIFY(document.undoStack()->keptBytes() >= openedBytes);
        document.undoStack()->redo();
        QCOMPARE(document.design().state(), opened);
        QCOMPARE(document.window(), openedWindow);
        QVERIFY(document.undoStack()->keptBytes() < openedBytes / 4);
    }

    // Steps taken after the open and taken back before its undo leave each
    // design as it was, through several rounds.
    void undoAndRedoShowEachDesignAsItWas()
    {
        Document document;
        document.setDesignMode(true);
        document.replace(shownWindow, designOf(7, QStringLiteral("Shown %1")), QStringLiteral("/a/shown.vwd"));
        const DesignState shown = document.design().state();
        const DesignState opened = designOf(60, QStringLiteral("Opened %1"));
        document.open(openedWindow, opened, QStringLiteral("/b/opened.vwd"));
        for (int round = 0; round < 3; ++round) {
            QCOMPARE(document.addControl(ControlKind::CheckBox), Document::AddOutcome::Added);
            document.selectAll();
            document.deleteSelection();
            QVERIFY(document.design().state() != opened);
            document.undoStack()->undo();
            document.undoStack()->undo();
            QCOMPARE(document.design().state(), opened);
            QCOMPARE(document.filePath(), QStringLiteral("/b/opened.vwd"));
            document.undoStack()->undo();
            QCOMPARE(document.design().state(), shown);
            QCOMPARE(document.filePath(), QStringLiteral("/a/shown.vwd"));
            document.undoStack()->redo();
            QCOMPARE(document.design().state(), opened);
        }
        // The pools go on from the opened design's counters.
        QCOMPARE(document.addControl(ControlKind::Label), Document::AddOutcome::Added);
        QCOMPARE(document.design().counter(ControlKind::Label), qint16(31));
    }
};

QTEST_MAIN(OpenStepTest)
#include "OpenStepTest.moc"
