#include "core/ArrangeMath.h"
#include "core/Design.h"
#include "core/NudgeMath.h"
#include "document/Document.h"
#include "document/GeometryCommand.h"
#include "document/ShiftCommand.h"

#include <QtTest>
#include <cstring>
#include <limits>

using namespace vantrel;

namespace {

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

QString bitsOf(const ControlGeometry &g)
{
    const auto hex = [](float f) {
        quint32 u;
        std::memcpy(&u, &f, sizeof u);
        return QString::number(u, 16);
    };
    return QStringLiteral("%1 %2 %3 %4").arg(hex(g.Left), hex(g.Top), hex(g.Width), hex(g.Height));
}

} // namespace

// The step that moves or resizes many controls by one offset keeps the
// offset, not each control's floats: its redo must write what adding the
// offset to each float writes, and its undo the old floats bit for bit, even
// where subtracting the offset again would not give them back.
class ShiftCommandTest : public QObject {
    Q_OBJECT

private slots:
    void undoGivesBackEveryBit_data()
    {
        QTest::addColumn<float>("left");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::newRow("whole twips") << 240.0f << 90.0 << 0.0;
        QTest::newRow("a pixel's twips") << 7.5f << -15.0 << 15.0;
        // float(x + d) - d rounds to another float than x.
        QTest::newRow("large value, small offset") << 16777215.0f << 0.5 << 0.0;
        QTest::newRow("tiny value, large offset") << 1.0e-7f << 1000.0 << -3.0;
        QTest::newRow("third of a twip") << 0.1f << 1.0 / 3.0 << 2.0 / 3.0;
        QTest::newRow("negative zero, no offset on it") << -0.0f << 0.0 << 45.0;
    }
    void undoGivesBackEveryBit()
    {
        QFETCH(float, left);
        QFETCH(double, dx);
        QFETCH(double, dy);
        Design design;
        std::vector<ControlRef> refs;
        std::vector<ControlGeometry> before;
        for (int i = 0; i < 50; ++i) {
            const ControlRef ref = *design.createElement(ControlKind::Button);
            design.setGeometry(ref, left * float(1 + i % 3), float(i) * 0.7f - 10.0f, 900, 300);
            design.setVisible(ref, true);
            refs.push_back(ref);
            before.push_back(ControlGeometry::of(design.control(ref)));
        }
        GeometryOffset offset;
        offset.left = dx;
        offset.top = dy;
        std::unique_ptr<ShiftCommand> step = ShiftCommand::make(design, refs, offset, QStringLiteral("Move"));
        QVERIFY(step);
        step->redo();
        for (size_t i = 0; i < refs.size(); ++i) {
            // What a drag's release wrote for each control before it kept an offset.
            const ControlGeometry &was = before[i];
            const ControlGeometry now = ControlGeometry::of(design.control(refs[i]));
            QVERIFY2(sameBits(now.Left, float(was.Left + dx)) && sameBits(now.Top, float(was.Top + dy)),
                     qPrintable(bitsOf(now)));
            QCOMPARE(now.Width, was.Width);
        }
        step->undo();
        for (size_t i = 0; i < refs.size(); ++i)
            QCOMPARE(bitsOf(ControlGeometry::of(design.control(refs[i]))), bitsOf(before[i]));
        step->redo();
        step->undo();
        for (size_t i = 0; i < refs.size(); ++i)
            QCOMPARE(bitsOf(ControlGeometry::of(design.control(refs[i]))), bitsOf(before[i]));
    }

    // A step keeps what it must and no more: controls whose floats come
    // back by subtraction keep nothing of their own.
    void keepsFloatsOnlyWhereSubtractionFails()
    {
        Design design;
        std::vector<ControlRef> refs;
        for (int i = 0; i < 1000; ++i) {
            const ControlRef ref = *design.createElement(ControlKind::Label);
            design.setGeometry(ref, float(i * 15), 300, 900, 300);
            design.setVisible(ref, true);
            refs.push_back(ref);
        }
        const ControlRef odd = *design.createElement(ControlKind::Label);
        design.setGeometry(odd, 16777215.0f, 300, 900, 300);
        design.setVisible(odd, true);
        refs.push_back(odd);
        GeometryOffset offset;
        offset.left = 0.5; // the odd one lands on the limit, and back a float further
        std::unique_ptr<ShiftCommand> step = ShiftCommand::make(design, refs, offset, QStringLiteral("Move"));
        QVERIFY(step);
        QCOMPARE(step->keptExactly(), size_t(1));
        GeometryChanges changes;
        for (const ControlRef &ref : refs)
            changes.push_back({ref, ControlGeometry::of(design.control(ref)), ControlGeometry::of(design.control(ref))});
        const GeometryCommand perControl(design, std::move(changes), QStringLiteral("Move"));
        QVERIFY(step->keptBytes() * 4 < perControl.keptBytes());
    }

    // Presses of an arrow key merge into one step; undoing it takes each
    // press back in turn, so every float comes back.
    void mergedStepsUndoInTurn()
    {
        Design design;
        const ControlRef a = *design.createElement(ControlKind::Button);
        const ControlRef b = *design.createElement(ControlKind::Button);
        design.setGeometry(a, 16777215.0f, 0.1f, 900, 300);
        design.setGeometry(b, 3.0f, -0.0f, 900, 300);
        design.setVisible(a, true);
        design.setVisible(b, true);
        const QString aBefore = bitsOf(ControlGeometry::of(design.control(a)));
        const QString bBefore = bitsOf(ControlGeometry::of(design.control(b)));
        QUndoStack stack;
        for (double d : {0.5, 1.0 / 3.0, -7.25}) {
            GeometryOffset offset;
            offset.left = d;
            offset.top = d;
            stack.push(ShiftCommand::make(design, {a, b}, offset, QStringLiteral("Move"), UndoMergeId::MoveRight).release());
        }
        QCOMPARE(stack.count(), 1);
        const QString aAfter = bitsOf(ControlGeometry::of(design.control(a)));
        stack.undo();
        QCOMPARE(bitsOf(ControlGeometry::of(design.control(a))), aBefore);
        QCOMPARE(bitsOf(ControlGeometry::of(design.control(b))), bBefore);
        stack.redo();
        QCOMPARE(bitsOf(ControlGeometry::of(design.control(a))), aAfter);
    }

    // The document's arrow keys, a drag's release and Centre in Window on a
    // whole large selection: one offset step, with the floats a per-control
    // step wrote, and undo and redo bit for bit.
    void documentStepsOnAWholeLargeSelection_data()
    {
        // ArrowStep, or -1 for a drag's release, -2 and -3 for Centre in
        // Window horizontally and vertically
        QTest::addColumn<int>("step");
        QTest::newRow("arrow") << int(ArrowStep::ToGrid);
        QTest::newRow("Ctrl+arrow") << int(ArrowStep::Pixel);
        QTest::newRow("Shift+arrow") << int(ArrowStep::ResizeToGrid);
        QTest::newRow("drag") << -1;
        QTest::newRow("Centre in Window horizontally") << -2;
        QTest::newRow("Centre in Window vertically") << -3;
    }
    void documentStepsOnAWholeLargeSelection()
    {
        QFETCH(int, step);
        Document document;
        document.setDesignMode(true);
        Design &design = document.design();
        for (int i = 0; i < 9000; ++i) {
            const ControlRef ref = *design.createElement(allControlKinds[size_t(i % 5)]);
            design.setGeometry(ref, float(i % 700) * 13.3f + 0.1f, float(i % 300) * 7.7f, 900, 300 + float(i % 7));
            design.setVisible(ref, true);
        }
        document.selectAll();
        const ControlRef framed = *document.selection().framed();
        const std::vector<ControlRef> selected = document.selection().controls();
        std::vector<QString> before;
        for (const ControlRef &ref : selected)
            before.push_back(bitsOf(ControlGeometry::of(design.control(ref))));
        const TwipScale scale;
        GeometryChanges expected;
        if (step <= -2) {
            const bool across = step == -2;
            const QSizeF client = document.clientTwips();
            expected = centreInWindow(design, selected, across ? Axis::Horizontal : Axis::Vertical,
                                      float(across ? client.width() : client.height()));
            QVERIFY(expected.size() > selected.size() / 2);
            document.arrange(across ? ArrangeCommand::CentreHorizontally : ArrangeCommand::CentreVertically);
        } else if (step < 0) {
            ControlGeometry to = ControlGeometry::of(design.control(framed));
            const ControlGeometry from = to;
            to.Left += 123.5f;
            to.Top -= 45.25f;
            for (const ControlRef &ref : selected) {
                const ControlGeometry g = ControlGeometry::of(design.control(ref));
                ControlGeometry after = g;
                after.Left = float(g.Left + (double(to.Left) - from.Left));
                after.Top = float(g.Top + (double(to.Top) - from.Top));
                expected.push_back({ref, g, ref == framed ? to : after});
            }
            document.commitDrag(framed, to, true);
        } else {
            const float grid = scale.pixelsToTwipsX(6);
            expected = step == int(ArrowStep::ToGrid) ? snapMove(design, framed, selected, ArrowKey::Right, grid)
                       : step == int(ArrowStep::Pixel) ? pixelMove(design, selected, ArrowKey::Right, scale.x)
                                                        : snapResize(design, framed, selected, ArrowKey::Right, grid, scale.x);
            QVERIFY(document.step(ArrowKey::Right, ArrowStep(step), scale, 6));
        }
        QCOMPARE(document.undoStack()->count(), 1);
        QVERIFY(dynamic_cast<const ShiftCommand *>(document.undoStack()->step(0)));
        for (const GeometryChange &change : expected)
            QCOMPARE(bitsOf(ControlGeometry::of(design.control(change.ref))), bitsOf(change.after));
        document.undoStack()->undo();
        for (size_t i = 0; i < selected.size(); ++i)
            QCOMPARE(bitsOf(ControlGeometry::of(design.control(selected[i]))), before[i]);
        document.undoStack()->redo();
        for (const GeometryChange &change : expected)
            QCOMPARE(bitsOf(ControlGeometry::of(design.control(change.ref))), bitsOf(change.after));
    }

    // Nothing to step: no control would change, one would leave the
    // geometry limits, or a resize would leave one below the least extent.
    void refusesWhatItMustNotDo()
    {
        Design design;
        const ControlRef a = *design.createElement(ControlKind::Button);
        design.setGeometry(a, 100, 100, 30, 300);
        design.setVisible(a, true);
        GeometryOffset none;
        none.left = 0.0;
        QVERIFY(!ShiftCommand::make(design, {a}, none, QStringLiteral("Move")));
        GeometryOffset far;
        far.left = double(std::numeric_limits<float>::max());
        QVERIFY(!ShiftCommand::make(design, {a}, far, QStringLiteral("Move")));
        GeometryOffset narrower;
        narrower.width = -20.0;
        QVERIFY(!ShiftCommand::make(design, {a}, narrower, QStringLiteral("Resize"), UndoMergeId::None, 15.0f));
        QVERIFY(ShiftCommand::make(design, {a}, narrower, QStringLiteral("Resize"), UndoMergeId::None, 5.0f));
    }

    // A selection is handed over as it stands: the controls it names that
    // are hidden, or were taken out of their pool, are left where they are
    // and out of the step.
    void passesOverControlsNotShown()
    {
        Design design;
        std::vector<ControlRef> refs;
        for (int i = 0; i < 4; ++i) {
            refs.push_back(*design.createElement(ControlKind::Label));
            design.setGeometry(refs.back(), float(100 * i), 50, 300, 200);
            design.setVisible(refs.back(), i != 1);
        }
        const ControlRef gone = refs.back();
        design.setVisible(gone, false);
        design.removeLastElement(ControlKind::Label);
        GeometryOffset offset;
        offset.left = 15.0;
        const std::unique_ptr<ShiftCommand> step = ShiftCommand::make(design, refs, offset, QStringLiteral("Move"));
        QVERIFY(step);
        QCOMPARE(step->controls(), (std::vector<ControlRef>{refs[0], refs[2]}));
        step->redo();
        QCOMPARE(design.control(refs[0]).Left, 15.0f);
        QCOMPARE(design.control(refs[1]).Left, 100.0f);
        QCOMPARE(design.control(refs[2]).Left, 215.0f);
        step->undo();
        QCOMPARE(design.control(refs[2]).Left, 200.0f);
        QVERIFY(!ShiftCommand::make(design, {refs[1], gone}, offset, QStringLiteral("Move")));
    }
};

QTEST_MAIN(ShiftCommandTest)
#include "ShiftCommandTest.moc"
