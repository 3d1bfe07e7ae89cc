#include "shell/DesignFiles.h"
#include "support/FakePrompts.h"
#include "surface/DesignSurface.h"
#include "document/SetWordsCommand.h"
#include "document/UndoHistory.h"

#include <QTemporaryDir>
#include <QtTest>
#include <vector>

using namespace vantrel;
using vantrel::test::FakePrompts;

namespace {

using Geometries = std::vector<ControlGeometry>;

constexpr int perKind = 1000;
constexpr int steps = 300;
// The arrow keys in turn: each press a step of its own (no two alike in a
// row merge), and the design passes through many different states.
constexpr Qt::Key keys[] = {Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right, Qt::Key_Up};

// A step that keeps as many bytes as it is told, does nothing, and counts
// the times it is asked what it keeps.
class SizedStep : public UndoStep {
public:
    SizedStep(qint64 bytes, int &asked) : UndoStep(QStringLiteral("Sized")), m_bytes(bytes), m_asked(asked) {}
    void redo() override {}
    void undo() override {}
    qint64 keptBytes() const override
    {
        ++m_asked;
        return m_bytes;
    }

private:
    qint64 m_bytes;
    int &m_asked;
};

} // namespace

// The undo history within its memory budget: the oldest steps go, the design
// stays exact within the steps kept, and a saved state that went with them
// can no longer be reached.
class UndoBudgetTest : public QObject {
    Q_OBJECT

    FakePrompts prompts;
    std::unique_ptr<DesignSurface> surface;

    UndoHistory &history() { return *surface->document().undoStack(); }
    Design &design() { return surface->document().design(); }

    Geometries geometries()
    {
        Geometries all;
        for (const ControlRef &ref : design().stacking())
            all.push_back(ControlGeometry::of(design().control(ref)));
        return all;
    }
    // The whole design selected, then the keys pressed: the state after
    // each press, the first one before any.
    std::vector<Geometries> pressArrows(int presses, const std::function<void(int)> &afterPress = {})
    {
        surface->document().selectAll();
        std::vector<Geometries> states{geometries()};
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(surface.get(), keys[i % std::size(keys)]);
            states.push_back(geometries());
            if (afterPress)
                afterPress(i + 1);
        }
        return states;
    }

private slots:
    void init()
    {
        prompts = FakePrompts();
        surface = std::make_unique<DesignSurface>(prompts);
        surface->document().setDesignMode(true);
        const Design::Batch batch(design());
        for (ControlKind kind : allControlKinds) {
            if (kind == ControlKind::EditBox)
                continue;
            for (int i = 0; i < perKind; ++i) {
                const ControlRef ref = *design().createElement(kind);
                design().setGeometry(ref, float(15 * (i % 40) * 7), float(15 * (i / 40) * 9), 600, 300);
                design().setVisible(ref, true);
            }
        }
    }
    void cleanup() { surface.reset(); }

    void oldestStepsGoAndUndoStaysExact()
    {
        constexpr qint64 budget = 2 * 1024 * 1024;
        history().setBudget(budget);
        int mostKept = 0;
        const std::vector<Geometries> states = pressArrows(steps, [&](int pressed) {
            QVERIFY2(history().keptBytes() <= budget, qPrintable(QString::number(history().keptBytes())));
            QCOMPARE(history().index(), history().count()); // the newest is never dropped
            mostKept = std::max(mostKept, history().count());
            QVERIFY(history().count() <= pressed);
        });
        QCOMPARE(int(states.size()), steps + 1);
        QVERIFY(states[1] != states[0]);
        const int kept = history().count();
        QVERIFY2(kept > 2 && kept < steps, qPrintable(QString::number(kept)));
        QCOMPARE(kept, mostKept);
        // No more dropped than the budget asks: one more step would pass it.
        QVERIFY(history().keptBytes() + history().keptBytes() / kept > budget);

        for (int back = 1; back <= kept; ++back) {
            QVERIFY(history().canUndo());
            history().undo();
            QVERIFY2(geometries() == states[size_t(steps - back)], qPrintable(QString::number(back)));
        }
        QVERIFY(!history().canUndo()); // Undo stops where the kept steps end
        for (int forth = kept - 1; forth >= 0; --forth)
            history().redo();
        QVERIFY(geometries() == states.back());
    }

    void savedStateAmongDroppedStepsStaysUnsaved_data()
    {
        QTest::addColumn<int>("fromOldestKept"); // the saved state, counted from the oldest state kept
        QTest::addColumn<bool>("reachable");
        QTest::newRow("kept") << 3 << true;
        QTest::newRow("oldest kept state") << 0 << true;
        QTest::newRow("just dropped") << -1 << false;
        QTest::newRow("long dropped") << -200 << false;
    }
    void savedStateAmongDroppedStepsStaysUnsaved()
    {
        QFETCH(int, fromOldestKept);
        QFETCH(bool, reachable);
        // Every press keeps the same: so many steps fit.
        surface->document().selectAll();
        QTest::keyClick(surface.get(), Qt::Key_Right);
        const qint64 stepBytes = history().keptBytes();
        history().undo();
        history().clear();
        const int fit = 12;
        history().setBudget(stepBytes * fit + stepBytes / 2);
        const int savedAt = steps - fit + fromOldestKept;
        QVERIFY(savedAt >= 0 && savedAt < steps);
        if (savedAt == 0)
            history().setClean();
        pressArrows(steps, [&](int pressed) {
            if (pressed == savedAt)
                history().setClean();
        });
        QCOMPARE(history().count(), fit);
        QVERIFY(!history().isClean());
        bool cameClean = false;
        while (history().canUndo()) {
            history().undo();
            cameClean = cameClean || history().isClean();
        }
        QCOMPARE(cameClean, reachable);
        while (history().canRedo())
            history().redo();
        QVERIFY(!history().isClean());
    }

    // The question before Exit sees it too: a design saved at a step that
    // went asks to be saved, however far back it is undone.
    void exitAsksToSaveWhenTheSavedStepWent()
    {
        QTemporaryDir folder;
        DesignFiles files(prompts, surface->document(), *surface, nullptr);
        prompts.fileNames = QStringList{folder.filePath(QStringLiteral("saved.vwd"))};
        QVERIFY(files.saveAs());
        QVERIFY(!files.hasUnsavedChanges());
        history().setBudget(1); // one step at a time
        pressArrows(2);
        QCOMPARE(history().count(), 1);
        history().undo();
        QVERIFY(files.hasUnsavedChanges());
        prompts.nextSaveAnswer = FakePrompts::Answer::Cancel;
        QVERIFY(!files.confirmExit());
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.last().buttons, Prompts::Buttons::SaveDiscardCancel);
    }

    void stepLargerThanTheBudgetIsKeptAlone()
    {
        history().setBudget(1);
        const std::vector<Geometries> states = pressArrows(3);
        QCOMPARE(history().count(), 1);
        QCOMPARE(history().undoText(), history().step(0)->text());
        history().undo();
        QVERIFY(geometries() == states[2]);
        QVERIFY(!history().canUndo());
        history().redo();
        QVERIFY(geometries() == states[3]);
    }

    // The steps left when the oldest go keep the count they had, without
    // being asked again (an opened file's step counts a whole design): the
    // stack rebuilt around them counts each as before.
    void droppingKeepsTheCountOfTheStepsLeft()
    {
        int asked = 0;
        history().push(new SizedStep(1000, asked));
        const qint64 wrapper = history().keptBytes() - 1000; // what the history adds to a step
        history().clear();
        const std::vector<qint64> sizes{5000, 7000, 11000, 13000, 17000};
        for (const qint64 size : sizes)
            history().push(new SizedStep(size, asked));
        QCOMPARE(history().keptBytes(), 5 * wrapper + 53000);
        // Room for the newest three: the two oldest go.
        const int askedBeforeDropping = asked;
        history().setBudget(3 * wrapper + 41000);
        QCOMPARE(history().count(), 3);
        QCOMPARE(history().keptBytes(), 3 * wrapper + 41000);
        QCOMPARE(asked, askedBeforeDropping);
        history().undo();
        history().redo();
        QCOMPARE(history().keptBytes(), 3 * wrapper + 41000);
        history().clear();
        QCOMPARE(history().keptBytes(), 0);
    }

    // The count follows every step: pushed, merged, dropped for a new one
    // after an undo, and deleted with the stack.
    void keptBytesFollowTheSteps()
    {
        const ControlRef label{ControlKind::Label, 1};
        history().push(new SetWordsCommand(design(), label, QString(1000, QLatin1Char('a')), QStringLiteral("Text")));
        const qint64 one = history().keptBytes();
        QVERIFY(one >= 2000);
        history().push(new SetWordsCommand(design(), label, QString(100000, QLatin1Char('b')), QStringLiteral("Text")));
        QVERIFY(history().keptBytes() >= one + 200000);
        history().undo();
        history().push(new SetWordsCommand(design(), label, QStringLiteral("c"), QStringLiteral("Text")));
        QVERIFY(history().keptBytes() < one + 3000);
        history().clear();
        QCOMPARE(history().keptBytes(), 0);
        surface->document().selectAll();
        QTest::keyClick(surface.get(), Qt::Key_Right, Qt::ControlModifier);
        const qint64 press = history().keptBytes();
        QTest::keyClick(surface.get(), Qt::Key_Right, Qt::ControlModifier); // merges with the one before
        QCOMPARE(history().count(), 1);
        QCOMPARE(history().keptBytes(), press);
        QVERIFY(press > qint64(sizeof(GeometryChange)) * perKind * 5);
    }
};

QTEST_MAIN(UndoBudgetTest)
#include "UndoBudgetTest.moc"
