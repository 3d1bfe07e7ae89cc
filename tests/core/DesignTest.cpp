/*
 * Exercises Design and the free functions addControl, alignChanges and isConsistent through Qt
 * Test. Each private slot builds a fresh Design and drives it through adds, geometry writes,
 * visibility, stacking, batches and state replacement, then checks controls, counters and emitted
 * signals. Each `_data` slot feeds rows to its twin, which reads them back with QFETCH. QSignalSpy
 * and extra connected lambdas observe the signals, so the tests can check what order stateReplaced
 * and controlsChanged come in and what the design holds when they are emitted. Almost every add
 * passes the 6765 x 4200 start-up area as the scale size.
 */
#include "core/DesignCommands.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <optional>
#include <type_traits>

using namespace vantrel;

// Registers the edit type with Qt's meta-type system, so changeCounters_data can store lambdas in
// a QTest column and QFETCH can read them back.
Q_DECLARE_METATYPE(std::function<void(vantrel::Design &)>)

class DesignTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a kind, a scale area and the expected top-left corner. The numbers fit one
    // rule: round the difference between area and template size half to even, then halve it,
    // dropping any remainder toward zero. For a label of 480 x 195 (the size the oldRect checks
    // below show): 6765 − 480 = 6285 gives 3142, and 4200 − 195 = 4005 gives 2002.
    void addPositions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<float>("scaleWidth");
        QTest::addColumn<float>("scaleHeight");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        // The kind column is int, so kinds are cast here and cast back in addPositions.
        const auto k = [](ControlKind kind) { return static_cast<int>(kind); };
        // Start-up client area 6765 x 4200 twips.
        QTest::newRow("label") << k(ControlKind::Label) << 6765.f << 4200.f << 3142.f << 2002.f;
        QTest::newRow("text box") << k(ControlKind::TextBox) << 6765.f << 4200.f << 2205.f << 1927.f;
        QTest::newRow("check box") << k(ControlKind::CheckBox) << 6765.f << 4200.f << 2205.f << 1942.f;
        QTest::newRow("option") << k(ControlKind::OptionButton) << 6765.f << 4200.f << 2145.f << 1942.f;
        QTest::newRow("button") << k(ControlKind::Button) << 6765.f << 4200.f << 2715.f << 1912.f;
        // 145 − 480 = −335, and halving toward zero gives −167 rather than −168. A control wider
        // than the area ends up partly to the left of it.
        QTest::newRow("narrower than control") << k(ControlKind::Label) << 145.f << 195.f << -167.f << 0.f;
        // 890.5 − 480 = 410.5 rounds to the even 410, and halving gives 205.
        QTest::newRow("half rounds to even (410.5)") << k(ControlKind::Label) << 890.5f << 195.f << 205.f << 0.f;
        // 891.5 − 480 = 411.5 rounds to the even 412, and halving gives 206.
        QTest::newRow("half rounds to even (411.5)") << k(ControlKind::Label) << 891.5f << 195.f << 206.f << 0.f;
    }
    // A new control keeps its kind's template size, is visible, and goes on top of the stacking
    // order, as the last entry.
    void addPositions()
    {
        QFETCH(int, kind);
        QFETCH(float, scaleWidth);
        QFETCH(float, scaleHeight);
        QFETCH(float, left);
        QFETCH(float, top);
        Design design;
        // addControl returns an optional ref, and an empty one means nothing was added.
        const auto ref = addControl(design, static_cast<ControlKind>(kind), scaleWidth, scaleHeight);
        QVERIFY(ref);
        const DesignControl &c = design.control(*ref);
        QCOMPARE(c.Left, left);
        QCOMPARE(c.Top, top);
        QCOMPARE(c.Width, kindInfo(c.kind).templateWidth);
        QCOMPARE(c.Height, kindInfo(c.kind).templateHeight);
        QVERIFY(c.visible);
        QCOMPARE(design.stacking().back(), *ref);
    }

    // Numbering is per kind: the check box added between the two buttons does not push the second
    // button to 3. Each caption is a kind word plus that kind's counter.
    void eachKindCountsOnItsOwn()
    {
        Design design;
        addControl(design, ControlKind::Button, 6765, 4200);
        addControl(design, ControlKind::CheckBox, 6765, 4200);
        addControl(design, ControlKind::Button, 6765, 4200);
        QCOMPARE(design.control({ControlKind::Button, 1}).words, QStringLiteral("Button 1"));
        QCOMPARE(design.control({ControlKind::Button, 2}).words, QStringLiteral("Button 2"));
        QCOMPARE(design.control({ControlKind::CheckBox, 1}).words, QStringLiteral("Check 1"));
        QCOMPARE(design.counter(ControlKind::Button), qint16(2));
        QCOMPARE(design.counter(ControlKind::Label), qint16(0));
        // The template is never touched.
        QCOMPARE(design.pool(ControlKind::Button).templateElement().words, QStringLiteral("Command1"));
        QVERIFY(!design.pool(ControlKind::Button).templateElement().visible);
    }

    void poolsAreReadOnlyFromOutside()
    {
        // A pool written behind the design's back would change controls
        // unseen by the views and out of step with the stacking order.
        static_assert(std::is_same_v<decltype(std::declval<Design &>().pool(ControlKind::Label)), const ControlPool &>);
        Design design;
        // Unlike addControl, createElement leaves the element hidden (the batch test relies on
        // this), yet it still enters the stacking order.
        const std::optional<ControlRef> ref = design.createElement(ControlKind::Label);
        QVERIFY(ref);
        // The pool holds one element more than the counter: the template plus each created
        // element.
        QCOMPARE(design.pool(ControlKind::Label).elementCount(), design.counter(ControlKind::Label) + 1);
        QCOMPARE(design.stacking(), std::vector<ControlRef>{*ref});
    }

    // Hiding a control does not free its index. The counter only grows, so the next label gets
    // index 3 and the caption "Label 3".
    void deletedIndexIsNotGivenOutAgain()
    {
        Design design;
        addControl(design, ControlKind::Label, 6765, 4200);
        const auto second = addControl(design, ControlKind::Label, 6765, 4200);
        design.setVisible(*second, false);
        const auto third = addControl(design, ControlKind::Label, 6765, 4200);
        QCOMPARE(third->index, qint16(3));
        QCOMPARE(design.control(*third).words, QStringLiteral("Label 3"));
    }

    // EditBox has no add command: addControl returns empty and the counter stays at 0.
    void noEditBoxAddCommand()
    {
        Design design;
        QVERIFY(!addControl(design, ControlKind::EditBox, 6765, 4200));
        QCOMPARE(design.counter(ControlKind::EditBox), qint16(0));
    }

    // The counter is a qint16, so 32767 elements fill an OptionButton pool. One more add returns
    // empty and changes neither the counter nor the pool's 32768 elements, the template included.
    void fullPoolCreatesNothing()
    {
        Design design;
        for (int i = 0; i < 32767; ++i)
            QVERIFY(design.createElement(ControlKind::OptionButton));
        QCOMPARE(design.counter(ControlKind::OptionButton), qint16(32767));
        QVERIFY(!addControl(design, ControlKind::OptionButton, 6765, 4200));
        QCOMPARE(design.counter(ControlKind::OptionButton), qint16(32767));
        QCOMPARE(design.pool(ControlKind::OptionButton).elementCount(), 32768);
    }

    // The expected values fit snapping to a 100-twip grid with halves rounded to even. For
    // example, 150 gives 200 (1.5 → 2), 250 gives 200 (2.5 → 2), −150 gives −200, and 3142 gives
    // 3100.
    void align_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("expected");
        QTest::newRow("149") << 149.f << 100.f;
        QTest::newRow("150") << 150.f << 200.f;
        QTest::newRow("250") << 250.f << 200.f;
        QTest::newRow("350") << 350.f << 400.f;
        QTest::newRow("-50") << -50.f << 0.f;
        QTest::newRow("50") << 50.f << 0.f;
        QTest::newRow("-150") << -150.f << -200.f;
        QTest::newRow("3142") << 3142.f << 3100.f;
    }
    // alignChanges only proposes changes, and the lambda applies them. Left and Top snap while
    // Width stays 333, and the hidden label is left where it was.
    void align()
    {
        QFETCH(float, value);
        QFETCH(float, expected);
        Design design;
        const auto shown = addControl(design, ControlKind::Label, 6765, 4200);
        const auto hidden = addControl(design, ControlKind::Label, 6765, 4200);
        design.setGeometry(*shown, value, value, 333, 222);
        design.setGeometry(*hidden, value, value, 333, 222);
        design.setVisible(*hidden, false);
        const auto align = [&design] {
            for (const GeometryChange &change : alignChanges(design))
                design.applyGeometry(change.ref, change.after);
        };
        align();
        QCOMPARE(design.control(*shown).Left, expected);
        QCOMPARE(design.control(*shown).Top, expected);
        QCOMPARE(design.control(*shown).Width, 333.f);
        QCOMPARE(design.control(*hidden).Left, value);
        QVERIFY(alignChanges(design).empty()); // a second Align changes nothing
    }

    // controlsChanged carries ControlChanges whose oldRect is the place before the write, here the
    // label's start-up rect 3142, 2002, 480 x 195.
    void changesAreSignalledWithTheOldPlace()
    {
        Design design;
        const auto ref = addControl(design, ControlKind::Label, 6765, 4200);
        QSignalSpy spy(&design, &Design::controlsChanged);
        design.setLeft(*ref, 10);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<ControlChanges>().at(0).oldRect(), QRectF(3142, 2002, 480, 195));
        // Changing a hidden control tells nobody.
        const auto hidden = design.createElement(ControlKind::Label);
        design.setLeft(*hidden, 5);
        QCOMPARE(spy.count(), 1);
    }
    // A batch tells views once, when its outermost scope ends, of every
    // control that changed, with where it stood before the first write;
    // the writes themselves are made at once and in order.
    void batchTellsOnceWithThePlacesBefore()
    {
        Design design;
        const auto first = addControl(design, ControlKind::Label, 6765, 4200);
        const auto second = addControl(design, ControlKind::Button, 6765, 4200);
        const auto hidden = design.createElement(ControlKind::Label);
        QSignalSpy batched(&design, &Design::controlsChanged);
        std::vector<float> seen;
        // This lambda runs while the signal is being emitted, so it reads the current Left. That
        // is 30 for first, after both of its writes, and 2715 for second, whose Left was never
        // written.
        connect(&design, &Design::controlsChanged, this, [&](const ControlChanges &changes) {
            for (const ControlChange &c : changes)
                seen.push_back(design.control(c.ref).Left); // every write is made before views hear of any
        });
        {
            const Design::Batch batch(design);
            design.setLeft(*first, 10);
            QCOMPARE(design.control(*first).Left, 10.f);
            {
                // Batches nest, and only the end of the outer one emits.
                const Design::Batch inner(design);
                design.setTop(*second, 20);
                design.setLeft(*first, 30);
            }
            design.setLeft(*hidden, 5); // hidden before and after: nobody is told
            QCOMPARE(batched.count(), 0);
        }
        QCOMPARE(batched.count(), 1);
        const auto changes = batched.at(0).at(0).value<ControlChanges>();
        // There are two changes, in order of first write: first, then second. hidden is absent
        // because it stayed hidden throughout.
        QCOMPARE(changes.size(), size_t(2));
        QCOMPARE(changes[0].ref, *first);
        QCOMPARE(changes[0].oldRect(), QRectF(3142, 2002, 480, 195));
        QCOMPARE(changes[1].ref, *second);
        QCOMPARE(changes[1].oldRect(), QRectF(2715, 1912, 1335, 375));
        QCOMPARE(seen, (std::vector<float>{30, 2715}));
        // A control written in a later batch is told again.
        design.setLeft(*first, 40);
        QCOMPARE(batched.count(), 2);
        QCOMPARE(batched.at(1).at(0).value<ControlChanges>()[0].oldRect().left(), 30.);
    }

    // An undone add takes its control out of the pool within the batch: it
    // is told once as changed, and views find it no longer exists.
    void batchWithAnElementTakenOut()
    {
        Design design;
        const auto added = addControl(design, ControlKind::Label, 6765, 4200);
        QSignalSpy batched(&design, &Design::controlsChanged);
        {
            const Design::Batch batch(design);
            // The control is hidden before it is taken out, as with every removal in these tests.
            design.setVisible(*added, false);
            design.removeLastElement(ControlKind::Label);
        }
        QCOMPARE(batched.count(), 1);
        // The change names a ref whose element is already gone, so a view handling it has to ask
        // exists first.
        QCOMPARE(batched.at(0).at(0).value<ControlChanges>()[0].ref, *added);
        QVERIFY(!design.exists(*added));
    }

    // A design replaced within a batch is told as replaced, after what came
    // before it is dropped, and changes made after it follow.
    void batchWithTheDesignReplaced()
    {
        Design design;
        const auto label = addControl(design, ControlKind::Label, 6765, 4200);
        // The state is captured before setLeft, so replacing with it brings back Left 3142 and Top
        // 2002.
        const DesignState state = design.state();
        QSignalSpy batched(&design, &Design::controlsChanged);
        QSignalSpy replaced(&design, &Design::stateReplaced);
        QStringList order;
        connect(&design, &Design::stateReplaced, this, [&] { order << "replaced"; });
        connect(&design, &Design::controlsChanged, this, [&] { order << "changed"; });
        {
            const Design::Batch batch(design);
            design.setLeft(*label, 1);
            // Inside a batch, replaceState holds stateReplaced back until the batch ends.
            design.replaceState(state);
            QCOMPARE(replaced.count(), 0);
            design.setTop(*label, 2);
        }
        QCOMPARE(order, (QStringList{"replaced", "changed"}));
        const auto changes = batched.at(0).at(0).value<ControlChanges>();
        // The setLeft made before the replacement is dropped. Only the setTop made after it
        // remains, with the old top 2002 that the replacing state held.
        QCOMPARE(changes.size(), size_t(1));
        QCOMPARE(changes[0].oldRect().top(), 2002.); // as the replacing state had it
    }

    // Where each element stands in the stacking order, through every change of it.
    void stackingPositions()
    {
        Design design;
        for (int i = 0; i < 4; ++i)
            addControl(design, allControlKinds[size_t(i)], 6765, 4200);
        // Checks that stackingPosition is the inverse of the stacking vector after each kind of
        // stacking edit: front, add, a whole new order and a removal.
        const auto verify = [&design] {
            for (size_t i = 0; i < design.stacking().size(); ++i)
                QCOMPARE(design.stackingPosition(design.stacking()[i]), qsizetype(i));
        };
        verify();
        design.bringToFront(design.stacking().front());
        verify();
        addControl(design, ControlKind::Label, 6765, 4200);
        verify();
        // Builds the reverse of the current stacking order.
        std::vector<ControlRef> order(design.stacking().rbegin(), design.stacking().rend());
        design.setStacking(order, order);
        verify();
        // The newest label is the one removeLastElement takes out, and its index equals the label
        // counter.
        const ControlRef last{ControlKind::Label, design.counter(ControlKind::Label)};
        design.setVisible(last, false);
        design.removeLastElement(ControlKind::Label);
        verify();
    }

    // What each edit tells the counters views rely on to skip their work:
    // the stacking order changed, a control was shown or hidden, one hidden.
    void changeCounters_data()
    {
        using Edit = std::function<void(Design &)>;
        // Each row says whether the stacking counter, the shown-or-hidden counter and the hidings
        // counter must move.
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("restacked");
        QTest::addColumn<bool>("shownOrHidden");
        QTest::addColumn<bool>("hidden");
        const ControlRef first{ControlKind::Label, 1};
        const ControlRef top{ControlKind::Button, 1};
        QTest::newRow("move and resize") << Edit([first](Design &d) {
            d.setGeometry(first, 10, 20, 30, 40);
            d.applyGeometry(first, {1, 2, 3, 4});
        }) << false << false << false;
        QTest::newRow("words") << Edit([first](Design &d) { d.setWords(first, "x"); }) << false << false << false;
        // Showing an already visible control moves no counter.
        QTest::newRow("shown again") << Edit([first](Design &d) { d.setVisible(first, true); }) << false << false
                                     << false;
        QTest::newRow("hide") << Edit([first](Design &d) { d.setVisible(first, false); }) << false << true << true;
        // Hiding and then showing still moves both visibility counters, even though the design
        // ends as it began.
        QTest::newRow("hide and show")
            << Edit([first](Design &d) {
                   d.setVisible(first, false);
                   d.setVisible(first, true);
               })
            << false << true << true;
        // The button was added last and is already on top, so bringing it to front does not count
        // as a restack.
        QTest::newRow("bring the top one to front") << Edit([top](Design &d) { d.bringToFront(top); }) << false
                                                    << false << false;
        QTest::newRow("bring to front") << Edit([first](Design &d) { d.bringToFront(first); }) << true << false
                                        << false;
        QTest::newRow("a new order") << Edit([](Design &d) {
            std::vector<ControlRef> order(d.stacking().rbegin(), d.stacking().rend());
            d.setStacking(order, order);
        }) << true << false << false;
        QTest::newRow("create") << Edit([](Design &d) { d.createElement(ControlKind::CheckBox); }) << true << false
                                << false;
        QTest::newRow("take the top one out") << Edit([top](Design &d) {
            d.setVisible(top, false);
            d.removeLastElement(ControlKind::Button);
        }) << true << true << true;
        QTest::newRow("take one out from under others") << Edit([first](Design &d) {
            d.setVisible(first, false);
            d.removeLastElement(ControlKind::Label);
        }) << true << true << true;
        // Replacing the state with an equal one still moves all three counters.
        QTest::newRow("the same design again") << Edit([](Design &d) { d.replaceState(d.state()); }) << true << true
                                               << true;
    }
    void changeCounters()
    {
        using Edit = std::function<void(Design &)>;
        QFETCH(Edit, edit);
        QFETCH(bool, restacked);
        QFETCH(bool, shownOrHidden);
        QFETCH(bool, hidden);
        Design design;
        // The label is added first and so sits below the button, which the rows' first and top
        // refs rely on.
        addControl(design, ControlKind::Label, 6765, 4200);
        addControl(design, ControlKind::Button, 6765, 4200);
        // The counters are only compared for inequality, so only whether each one moved matters,
        // not by how much.
        const quint64 stacking = design.stackingChanges();
        const quint64 visibility = design.visibilityChanges();
        const quint64 hidings = design.hidings();
        edit(design);
        QCOMPARE(design.stackingChanges() != stacking, restacked);
        QCOMPARE(design.visibilityChanges() != visibility, shownOrHidden);
        QCOMPARE(design.hidings() != hidings, hidden);
    }

    // Taking the state and putting it back gives the same design, and the
    // design goes on numbering exactly as before.
    void stateRoundTrip()
    {
        Design design;
        addControl(design, ControlKind::Label, 6765, 4200);
        const auto button = addControl(design, ControlKind::Button, 6765, 4200);
        const auto second = addControl(design, ControlKind::Label, 6765, 4200);
        // Fractional and tiny geometry must survive the trip through the state unchanged.
        design.setGeometry(*second, 0.5625f, -90.25f, 12.75f, 1e-3f);
        design.setVisible(*button, false);
        design.bringToFront({ControlKind::Label, 1});
        const DesignState state = design.state();
        QVERIFY(isConsistent(state));

        Design other;
        // other's own check box must not survive the replacement: its counter drops back to 0.
        addControl(other, ControlKind::CheckBox, 6765, 4200);
        QSignalSpy replaced(&other, &Design::stateReplaced);
        other.replaceState(state);
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(other.state(), state);
        QCOMPARE(other.counter(ControlKind::CheckBox), qint16(0));
        // The counters come from the state: labels go on from 2 and buttons from 1.
        QCOMPARE(addControl(other, ControlKind::Label, 6765, 4200)->index, qint16(3));
        QCOMPARE(addControl(other, ControlKind::Button, 6765, 4200)->index, qint16(2));
    }

    // Undoing an add takes the last element out and lowers the counter; redoing
    // it brings back the very same element on top.
    void lastElementOutAndBackIn()
    {
        Design design;
        addControl(design, ControlKind::Label, 6765, 4200);
        const DesignState before = design.state();
        const auto added = addControl(design, ControlKind::Label, 6765, 4200);
        // Keeps a copy of the element to put back later.
        DesignControl element = design.control(*added);
        const DesignState after = design.state();

        design.setVisible(*added, false);
        design.removeLastElement(ControlKind::Label);
        // Taking the element out restores the earlier state and brings the counter back to 1.
        QCOMPARE(design.state(), before);
        QCOMPARE(design.counter(ControlKind::Label), qint16(1));

        // The copy is appended hidden and then shown through setVisible, the reverse of how it was
        // taken out.
        element.visible = false;
        design.appendElement(element);
        design.setVisible(*added, true);
        QCOMPARE(design.state(), after);
    }

    // Each nonzero fault breaks a state that otherwise passes isConsistent.
    void consistency_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("consistent") << 0;
        QTest::newRow("index out of order") << 1;
        QTest::newRow("element of another kind") << 2;
        QTest::newRow("stacked twice") << 3;
        QTest::newRow("missing from the stacking") << 4;
        QTest::newRow("stacked but never created") << 5;
    }
    void consistency()
    {
        QFETCH(int, fault);
        Design design;
        addControl(design, ControlKind::Label, 6765, 4200);
        addControl(design, ControlKind::Label, 6765, 4200);
        addControl(design, ControlKind::Button, 6765, 4200);
        DesignState s = design.state();
        // These are the label elements of the state copy, so the faults leave the design itself
        // untouched.
        auto &labels = s.elements[kindSlot(ControlKind::Label)];
        switch (fault) {
        case 1: std::swap(labels[0], labels[1]); break;
        case 2: labels[1].kind = ControlKind::Button; break;
        // The second stacking entry repeats the first, so one control appears twice and another is
        // left out.
        case 3: s.stacking[1] = s.stacking[0]; break;
        case 4: s.stacking.pop_back(); break;
        // Only one button was added, so Button 2 was never created.
        case 5: s.stacking.back() = {ControlKind::Button, 2}; break;
        default: break;
        }
        QCOMPARE(isConsistent(s), fault == 0);
    }
};

// QTEST_APPLESS_MAIN runs the tests without creating an application object, and Design and its
// signals are used without one.
QTEST_APPLESS_MAIN(DesignTest)
#include "DesignTest.moc"
