/*
 * Checks the arrangement commands (grid snapping by arrow keys, shrinking and growing, pixel
 * steps, aligning, same size, distributing, centring and restacking) against exact rectangles in
 * twips. labelsAt creates visible labels in a fresh Design, so the order of creation is also the
 * stacking order. Each command returns GeometryChanges, and applied writes them into the design
 * and reads back the rectangles in the order of the refs. The data-driven tests pair a _data slot
 * with the slot that fetches its columns. Distributing is also run turned onto the vertical axis,
 * and a large random case rebuilds the expected order itself with a stable sort.
 */
#include "core/ArrangeMath.h"
#include "core/NudgeMath.h"

#include "core/Rounding.h"

#include <QtTest>
#include <algorithm>
#include <numeric>
#include <random>

using namespace vantrel;

// Registers the enums so that QTest data columns can hold them.
Q_DECLARE_METATYPE(ArrowKey)
Q_DECLARE_METATYPE(AlignTo)
Q_DECLARE_METATYPE(Axis)

namespace {

using Rects = QList<QRectF>;

// Labels with the given places, created in this order (so also stacked in it).
std::vector<ControlRef> labelsAt(Design &design, const Rects &rects)
{
    std::vector<ControlRef> refs;
    for (const QRectF &r : rects) {
        const ControlRef ref = *design.createElement(ControlKind::Label);
        design.setGeometry(ref, float(r.x()), float(r.y()), float(r.width()), float(r.height()));
        // Each label is made visible after its geometry is set. hiddenControlsStay hides one again
        // afterwards.
        design.setVisible(ref, true);
        refs.push_back(ref);
    }
    return refs;
}

// The places after the changes are made, in the order of refs.
Rects applied(Design &design, const std::vector<ControlRef> &refs, const GeometryChanges &changes)
{
    // Changes are applied in the order given, so a later change to the same control would win.
    for (const GeometryChange &change : changes)
        design.applyGeometry(change.ref, change.after);
    Rects rects;
    for (const ControlRef &ref : refs)
        rects.append(Design::rectOf(design.control(ref)));
    return rects;
}

} // namespace

class ArrangeMathTest : public QObject {
    Q_OBJECT
private slots:
    void nextGridLine_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("direction");
        QTest::addColumn<double>("expected");
        QTest::newRow("240 left") << 240.0 << -1 << 180.0;
        QTest::newRow("240 right") << 240.0 << 1 << 270.0;
        // A value already on a line moves a whole step: 180 goes to 90 or to 270.
        QTest::newRow("on the grid, left") << 180.0 << -1 << 90.0;
        QTest::newRow("on the grid, right") << 180.0 << 1 << 270.0;
        // Lines are multiples of 90 on the negative side too: -30 goes to -90 on the left and to 0
        // on the right.
        QTest::newRow("-30 left") << -30.0 << -1 << -90.0;
        QTest::newRow("-30 right") << -30.0 << 1 << 0.0;
        QTest::newRow("-90 left") << -90.0 << -1 << -180.0;
        QTest::newRow("0 right") << 0.0 << 1 << 90.0;
        QTest::newRow("fraction") << 89.5 << 1 << 90.0;
    }
    void nextGridLine()
    {
        QFETCH(double, value);
        QFETCH(int, direction);
        QFETCH(double, expected);
        QCOMPARE(vantrel::nextGridLine(value, 90, direction), expected);
    }

    // The framed control goes to the grid line; the others follow by the
    // same amount, so the arrangement is kept.
    void arrowKeys_data()
    {
        QTest::addColumn<ArrowKey>("key");
        QTest::addColumn<bool>("resize");
        QTest::addColumn<Rects>("expected");
        const QRectF other(1000, 500, 300, 200);
        // The framed label goes from 240 to 180, a shift of -60, and the other moves by the same
        // amount: 1000 - 60 = 940.
        QTest::newRow("left") << ArrowKey::Left << false << Rects{{180, 100, 400, 195}, {940, 500, 300, 200}};
        // 240 goes to 270, a shift of +30, so the other goes to 1030. Vertically, 100 goes to 90
        // or 180, moving the other to 490 or 580.
        QTest::newRow("right") << ArrowKey::Right << false << Rects{{270, 100, 400, 195}, {1030, 500, 300, 200}};
        QTest::newRow("up") << ArrowKey::Up << false << Rects{{240, 90, 400, 195}, {1000, 490, 300, 200}};
        QTest::newRow("down") << ArrowKey::Down << false << Rects{{240, 180, 400, 195}, {1000, 580, 300, 200}};
        // The right edge at 640 goes to 630 or 720; the bottom at 295 to 270 or 360.
        QTest::newRow("shift left") << ArrowKey::Left << true << Rects{{240, 100, 390, 195}, {1000, 500, 290, 200}};
        // The framed control's change in width or height is added to every other control, which is
        // not snapped itself: the other one also loses 10, gains 80, loses 25 or gains 65.
        QTest::newRow("shift right") << ArrowKey::Right << true << Rects{{240, 100, 480, 195}, {1000, 500, 380, 200}};
        QTest::newRow("shift up") << ArrowKey::Up << true << Rects{{240, 100, 400, 170}, {1000, 500, 300, 175}};
        QTest::newRow("shift down") << ArrowKey::Down << true << Rects{{240, 100, 400, 260}, {1000, 500, 300, 265}};
    }
    void arrowKeys()
    {
        QFETCH(ArrowKey, key);
        QFETCH(bool, resize);
        QFETCH(Rects, expected);
        Design design;
        const auto refs = labelsAt(design, {{240, 100, 400, 195}, {1000, 500, 300, 200}});
        // 90 is the grid step. 15 is the smallest width or height a shrink may leave.
        const GeometryChanges changes = resize ? snapResize(design, refs[0], refs, key, 90, 15)
                                               : snapMove(design, refs[0], refs, key, 90);
        QCOMPARE(applied(design, refs, changes), expected);
    }

    // Shift+Left and Shift+Up never leave a control narrower or lower than
    // one pixel of the surface (15 twips at 96 DPI, 12 at 120): below that
    // it vanishes under its handles. Such a step changes nothing at all.
    void resizeKeepsOnePixel_data()
    {
        QTest::addColumn<ArrowKey>("key");
        QTest::addColumn<QRectF>("framed");
        QTest::addColumn<QRectF>("other");
        QTest::addColumn<float>("pixel");
        QTest::addColumn<bool>("changes");
        const QRectF roomy(0, 0, 500, 500);
        // The right edge at 90 is already on a line, so a shrink would take it to 0 and leave no
        // width at all.
        QTest::newRow("framed would vanish") << ArrowKey::Left << QRectF(60, 0, 30, 100) << roomy << 15.f << false;
        // The right edge at 91 goes to 90, leaving a width of 90.
        QTest::newRow("framed keeps 90 twips") << ArrowKey::Left << QRectF(0, 0, 91, 100) << roomy << 15.f << true;
        // The framed label loses 50 twips (500 to 450), which would leave the 40-wide other label
        // at -10.
        QTest::newRow("other would vanish") << ArrowKey::Left << QRectF(0, 0, 500, 100) << QRectF(0, 0, 40, 500)
                                            << 15.f << false;
        // The right edge at 180 goes to 90, leaving 8 twips: half a pixel.
        QTest::newRow("framed would be 8 twips wide")
            << ArrowKey::Left << QRectF(82, 0, 98, 100) << roomy << 15.f << false;
        QTest::newRow("framed would be 8 twips high")
            << ArrowKey::Up << QRectF(0, 82, 100, 98) << roomy << 15.f << false;
        // The right edge at 180 goes to 90, leaving exactly 15 twips.
        QTest::newRow("framed keeps one pixel exactly")
            << ArrowKey::Left << QRectF(75, 0, 105, 100) << roomy << 15.f << true;
        // The bottom at 180 goes to 90, leaving 12 twips, which is one pixel at this scale.
        QTest::newRow("framed keeps one pixel at 120 DPI")
            << ArrowKey::Up << QRectF(0, 78, 100, 102) << roomy << 12.f << true;
        // The same 15 twips fall short of a 20-twip pixel, so nothing changes.
        QTest::newRow("framed under one pixel at a coarser scale")
            << ArrowKey::Left << QRectF(75, 0, 105, 100) << roomy << 20.f << false;
        // The framed one loses 50 twips; the other, 60 wide, would keep 10.
        QTest::newRow("other would be under a pixel")
            << ArrowKey::Left << QRectF(0, 0, 500, 100) << QRectF(0, 0, 60, 500) << 15.f << false;
        // 65 - 50 leaves 15 twips, exactly one pixel.
        QTest::newRow("other keeps one pixel")
            << ArrowKey::Left << QRectF(0, 0, 500, 100) << QRectF(0, 0, 65, 500) << 15.f << true;
        // Growing is always allowed, even a control still under a pixel.
        QTest::newRow("growing a thin control")
            << ArrowKey::Right << QRectF(0, 0, 5, 100) << QRectF(0, 0, 4, 500) << 15.f << true;
    }
    void resizeKeepsOnePixel()
    {
        QFETCH(ArrowKey, key);
        QFETCH(QRectF, framed);
        QFETCH(QRectF, other);
        QFETCH(float, pixel);
        QFETCH(bool, changes);
        Design design;
        const auto refs = labelsAt(design, {framed, other});
        const Rects before{framed, other};
        const Rects after = applied(design, refs, snapResize(design, refs[0], refs, key, 90, pixel));
        QCOMPARE(after != before, changes);
        const bool horizontal = key == ArrowKey::Left || key == ArrowKey::Right;
        const bool shrinks = key == ArrowKey::Left || key == ArrowKey::Up;
        // After an allowed shrink, every control, framed or not, keeps at least a pixel. Rows that
        // grow are not held to this.
        if (changes && shrinks)
            for (const QRectF &r : after)
                QVERIFY((horizontal ? r.width() : r.height()) >= pixel);
    }

    void pixelSteps()
    {
        Design design;
        // Pixel steps ignore the grid: everything moves exactly 15 twips, so 240.5 keeps its half
        // twip and -30 goes to -15.
        const auto refs = labelsAt(design, {{240.5, -30, 400, 195}, {1000, 500, 300, 200}});
        QCOMPARE(applied(design, refs, pixelMove(design, refs, ArrowKey::Left, 15)),
                 (Rects{{225.5, -30, 400, 195}, {985, 500, 300, 200}}));
        QCOMPARE(applied(design, refs, pixelMove(design, refs, ArrowKey::Down, 15)),
                 (Rects{{225.5, -15, 400, 195}, {985, 515, 300, 200}}));
    }

    void hiddenControlsStay()
    {
        Design design;
        const auto refs = labelsAt(design, {{240, 100, 400, 195}, {1000, 500, 300, 200}, {7, 7, 7, 7}});
        // The third label is hidden after creation. It must not follow the move, and aligning the
        // reference with it alone gives no change.
        design.setVisible(refs[2], false);
        const Rects after = applied(design, refs, snapMove(design, refs[0], refs, ArrowKey::Right, 90));
        QCOMPARE(after[2], QRectF(7, 7, 7, 7));
        QVERIFY(alignToReference(design, refs[0], {refs[0], refs[2]}, AlignTo::Lefts).empty());
    }

    void align_data()
    {
        QTest::addColumn<AlignTo>("edge");
        QTest::addColumn<QRectF>("expected");
        // Reference (100, 200, 335, 195); the other control is 500 x 100.
        QTest::newRow("lefts") << AlignTo::Lefts << QRectF(100, 900, 500, 100);
        // The reference's right edge is 435, so the 500-wide label goes to 435 - 500 = -65.
        QTest::newRow("rights") << AlignTo::Rights << QRectF(-65, 900, 500, 100);
        // The reference's centre 267.5 rounds to 268 (half to even).
        QTest::newRow("centres") << AlignTo::Centres << QRectF(18, 900, 500, 100);
        QTest::newRow("tops") << AlignTo::Tops << QRectF(1000, 200, 500, 100);
        // The reference's bottom is 395, so the 100-high label goes to 295.
        QTest::newRow("bottoms") << AlignTo::Bottoms << QRectF(1000, 295, 500, 100);
        // 200 + 97.5 = 297.5 rounds to 298; the other's centre is then 298 too.
        QTest::newRow("middles") << AlignTo::Middles << QRectF(1000, 248, 500, 100);
    }
    void align()
    {
        QFETCH(AlignTo, edge);
        QFETCH(QRectF, expected);
        Design design;
        const auto refs = labelsAt(design, {{100, 200, 335, 195}, {1000, 900, 500, 100}});
        const Rects after = applied(design, refs, alignToReference(design, refs[0], refs, edge));
        QCOMPARE(after[0], QRectF(100, 200, 335, 195));
        QCOMPARE(after[1], expected);
        // This relies on AlignTo listing the horizontal kinds first, up to Rights.
        const Axis axis = edge <= AlignTo::Rights ? Axis::Horizontal : Axis::Vertical;
        if (edge == AlignTo::Centres || edge == AlignTo::Middles)
            QCOMPARE(centreOf(design.control(refs[1]), axis), axis == Axis::Horizontal ? 268.0 : 298.0);
    }

    void oddCentreKeepsTheRoundedCentre()
    {
        Design design;
        // A zero-wide reference at 1001 has the whole number 1001 as its centre. The 335-wide
        // label gets Left 833.5, so its own centre is exactly 1001 and not rounded away from it.
        const auto refs = labelsAt(design, {{1001, 0, 0, 10}, {0, 0, 335, 10}});
        applied(design, refs, alignToReference(design, refs[0], refs, AlignTo::Centres));
        QCOMPARE(design.control(refs[1]).Left, 833.5f);
        QCOMPARE(centreOf(design.control(refs[1]), Axis::Horizontal), 1001.0);
    }

    void sameSize()
    {
        Design design;
        const auto refs = labelsAt(design, {{0, 0, 335, 195}, {10, 10, 20, 30}, {50, 50, 60, 70}});
        // A second design with the same labels, so Width and Both each start from the same
        // rectangles. The refs of the first design are used on the second, which made its labels
        // in the same order.
        Design copy;
        labelsAt(copy, {{0, 0, 335, 195}, {10, 10, 20, 30}, {50, 50, 60, 70}});
        QCOMPARE(applied(copy, refs, makeSameSize(copy, refs[0], refs, SameSize::Width)),
                 (Rects{{0, 0, 335, 195}, {10, 10, 335, 30}, {50, 50, 335, 70}}));
        QCOMPARE(applied(design, refs, makeSameSize(design, refs[0], refs, SameSize::Both)),
                 (Rects{{0, 0, 335, 195}, {10, 10, 335, 195}, {50, 50, 335, 195}}));
        QVERIFY(makeSameSize(design, refs[0], {refs[0]}, SameSize::Height).empty()); // one control too few
    }

    void distribute_data()
    {
        QTest::addColumn<Rects>("before");
        QTest::addColumn<Rects>("after");
        // Span 1100 minus widths 300 leaves 800, which is two gaps of 400, so the middle label
        // goes to 100 + 400 = 500.
        QTest::newRow("even gaps")
            << Rects{{0, 0, 100, 10}, {150, 0, 100, 10}, {1000, 0, 100, 10}}
            << Rects{{0, 0, 100, 10}, {500, 0, 100, 10}, {1000, 0, 100, 10}};
        // Gaps of (701 - 250) / 2 = 225.5 and (699 - 250) / 2 = 224.5: the middle
        // control lands on 325.5 and 324.5, which round to the even neighbour.
        QTest::newRow("half rounds up to even")
            << Rects{{0, 0, 100, 10}, {5, 0, 50, 10}, {601, 0, 100, 10}}
            << Rects{{0, 0, 100, 10}, {326, 0, 50, 10}, {601, 0, 100, 10}};
        QTest::newRow("half rounds down to even")
            << Rects{{0, 0, 100, 10}, {5, 0, 50, 10}, {599, 0, 100, 10}}
            << Rects{{0, 0, 100, 10}, {324, 0, 50, 10}, {599, 0, 100, 10}};
        // Span 1001 minus widths 310 is 691, which gives three gaps of 230.33. The inner labels
        // land on 330.33 and 620.67, which round to 330 and 621.
        QTest::newRow("four controls")
            << Rects{{0, 0, 100, 10}, {5, 0, 60, 10}, {20, 0, 50, 10}, {901, 0, 100, 10}}
            << Rects{{0, 0, 100, 10}, {330, 0, 60, 10}, {621, 0, 50, 10}, {901, 0, 100, 10}};
        // Equal Lefts go by stacking order: the first created stays first.
        QTest::newRow("ties by stacking order")
            << Rects{{0, 0, 100, 10}, {0, 0, 50, 10}, {600, 0, 100, 10}}
            << Rects{{0, 0, 100, 10}, {325, 0, 50, 10}, {600, 0, 100, 10}};
        // Places left of the window go before those right of it, and -0 ties
        // with 0 (the later created, narrower one goes second): gaps of
        // (1300 - 370) / 4 = 232.5, so -267.5 and 347.5 round to even.
        QTest::newRow("negative places, -0 ties with 0")
            << Rects{{-600, 0, 100, 10}, {0, 0, 50, 10}, {-0.0, 0, 20, 10}, {-300, 0, 100, 10}, {600, 0, 100, 10}}
            << Rects{{-600, 0, 100, 10}, {65, 0, 50, 10}, {348, 0, 20, 10}, {-268, 0, 100, 10}, {600, 0, 100, 10}};
        // With two controls there is nothing in between to move, so the result equals the input.
        QTest::newRow("two are too few") << Rects{{0, 0, 10, 10}, {50, 0, 10, 10}}
                                         << Rects{{0, 0, 10, 10}, {50, 0, 10, 10}};
    }
    void distribute()
    {
        QFETCH(Rects, before);
        QFETCH(Rects, after);
        Design design;
        const auto refs = labelsAt(design, before);
        QCOMPARE(applied(design, refs, vantrel::distribute(design, refs, Axis::Horizontal)), after);

        // The same, turned on its side.
        Design vertical;
        Rects turned, turnedAfter;
        // transposed swaps width and height, and the translation swaps x and y. Together they
        // mirror each rectangle across the diagonal.
        for (const QRectF &r : before)
            turned.append(r.transposed().translated(r.y() - r.x(), r.x() - r.y()));
        for (const QRectF &r : after)
            turnedAfter.append(r.transposed().translated(r.y() - r.x(), r.x() - r.y()));
        const auto verticalRefs = labelsAt(vertical, turned);
        QCOMPARE(applied(vertical, verticalRefs, vantrel::distribute(vertical, verticalRefs, Axis::Vertical)),
                 turnedAfter);
    }

    // Thousands of controls are put in order another way than a few: by
    // place, ties (-0 with 0 among them) by stacking order, as the few are.
    void distributeManyInTheSameOrder_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("placesApart"); // the number of different places, for ties
        QTest::addColumn<bool>("quarters");
        // The selection given in another order than the stacking order, as
        // controls picked one by one are.
        QTest::addColumn<bool>("shuffled");
        QTest::newRow("whole twips, many ties") << 5000 << 300 << false << false;
        QTest::newRow("whole twips, many ties, picked in any order") << 5000 << 300 << false << true;
        QTest::newRow("quarters of twips, negatives and -0") << 4000 << 4000 << true << false;
        QTest::newRow("quarters of twips, picked in any order") << 4000 << 4000 << true << true;
        QTest::newRow("all but two tied") << 3000 << 1 << false << false;
        QTest::newRow("all but two tied, picked in any order") << 3000 << 1 << false << true;
    }
    void distributeManyInTheSameOrder()
    {
        QFETCH(int, count);
        QFETCH(int, placesApart);
        QFETCH(bool, quarters);
        QFETCH(bool, shuffled);
        // A fixed seed makes every run draw the same places, sizes and shuffle.
        std::mt19937 random(20261213);
        const auto any = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
            Rects before;
            for (int i = 0; i < count; ++i) {
                // Places are multiples of 7, divided by 4 for the quarter rows. In those rows
                // every 17th label is put at 0, alternating with -0.
                double place = any(-placesApart / 2, placesApart / 2) * 7;
                if (quarters)
                    place = place / 4;
                if (quarters && i % 17 == 0)
                    place = i % 34 == 0 ? -0.0 : 0.0;
                const double extent = any(10, 400);
                before.append(axis == Axis::Horizontal ? QRectF(place, 10, extent, 50) : QRectF(10, place, 50, extent));
            }
            // With placesApart 1 every label is drawn at 0. The first and last are moved to -5000
            // and 9000, so all the others are tied between them.
            if (placesApart == 1) {
                before.first().moveLeft(axis == Axis::Horizontal ? -5000 : 10);
                before.first().moveTop(axis == Axis::Horizontal ? 10 : -5000);
                before.last().moveLeft(axis == Axis::Horizontal ? 9000 : 10);
                before.last().moveTop(axis == Axis::Horizontal ? 10 : 9000);
            }
            Design design;
            const auto refs = labelsAt(design, before);
            const auto startOf = [axis](const QRectF &r) { return axis == Axis::Horizontal ? r.x() : r.y(); };
            const auto extentOf = [axis](const QRectF &r) { return axis == Axis::Horizontal ? r.width() : r.height(); };
            // Created in this order, so stacked in it: a stable sort by place
            // leaves ties in stacking order.
            std::vector<int> order(static_cast<size_t>(count));
            std::iota(order.begin(), order.end(), 0);
            // A stable sort keeps tied labels in creation order, which is their stacking order. -0
            // < 0 is false, so -0 and 0 tie too.
            std::stable_sort(order.begin(), order.end(),
                             [&](int a, int b) { return startOf(before[a]) < startOf(before[b]); });
            double extents = 0;
            // The sums use the float values the design holds, widened to double, so the expected
            // result starts from the same values the design has.
            for (const QRectF &r : before)
                extents += float(extentOf(r));
            const QRectF &first = before[order.front()];
            const QRectF &last = before[order.back()];
            // The gap is the space from the first label's start to the last label's end, minus all
            // extents, divided among count - 1 gaps.
            const double gap = (double(float(startOf(last))) + float(extentOf(last)) - float(startOf(first)) - extents) /
                               double(count - 1);
            Rects expected = before;
            double start = float(startOf(first));
            // The first and last labels stay where they are. Each one in between lands on the
            // running start, rounded half to even.
            for (size_t i = 0; i + 1 < order.size(); ++i) {
                if (i > 0) {
                    QRectF &r = expected[order[i]];
                    const float place = float(roundHalfEven(start));
                    axis == Axis::Horizontal ? r.moveLeft(place) : r.moveTop(place);
                }
                start += double(float(extentOf(before[order[i]]))) + gap;
            }
            std::vector<ControlRef> picked = refs;
            // A shuffled selection must give the same result, so the order comes from place and
            // stacking, not from the order of selection.
            if (shuffled)
                std::shuffle(picked.begin(), picked.end(), random);
            QCOMPARE(applied(design, refs, vantrel::distribute(design, picked, axis)), expected);
        }
    }

    // The selection moves as one block, its bounding box centred as the add
    // command centres a control of the box's size; one control alone is
    // centred as such a control. The client area is 6765 x 4200 twips.
    void centreInWindow_data()
    {
        QTest::addColumn<Axis>("axis");
        QTest::addColumn<Rects>("before");
        QTest::addColumn<int>("hidden"); // the one hidden control, or -1
        QTest::addColumn<Rects>("after");
        const Axis h = Axis::Horizontal;
        const Axis v = Axis::Vertical;
        // (6765 - 480) = 6285 div 2 = 3142; (4200 - 195) = 4005 div 2 = 2002.
        QTest::newRow("one control, horizontally") << h << Rects{{0, 0, 480, 195}} << -1 << Rects{{3142, 0, 480, 195}};
        QTest::newRow("one control, vertically") << v << Rects{{0, 0, 480, 195}} << -1 << Rects{{0, 2002, 480, 195}};
        // (6765 - 335) = 6430, and 6430 div 2 = 3215, so the Left becomes whole. The Top,
        // untouched, keeps its quarter.
        QTest::newRow("one control off the twip grid")
            << h << Rects{{10.5, 7.25, 335, 100}} << -1 << Rects{{3215, 7.25, 335, 100}};
        // (6765 - 8000) = -1235 div 2 = -617: the quotient goes toward zero.
        QTest::newRow("one control wider than the window")
            << h << Rects{{40, 0, 8000, 195}} << -1 << Rects{{-617, 0, 8000, 195}};
        // The box 100..1335 is 1235 wide: (6765 - 1235) div 2 = 2765, so
        // every control moves 2665 to the right.
        QTest::newRow("two keep their spacing, horizontally")
            << h << Rects{{100, 0, 480, 195}, {1000, 20, 335, 100}} << -1
            << Rects{{2765, 0, 480, 195}, {3665, 20, 335, 100}};
        // The box 100..1100 is 1000 high: (4200 - 1000) div 2 = 1600.
        QTest::newRow("two keep their spacing, vertically")
            << v << Rects{{0, 100, 480, 195}, {10, 1000, 335, 100}} << -1
            << Rects{{0, 1600, 480, 195}, {10, 2500, 335, 100}};
        // The box 0..1234: (6765 - 1234) = 5531 div 2 = 2765.
        QTest::newRow("odd free space, as the add command rounds")
            << h << Rects{{0, 0, 100, 10}, {1000.5, 50, 233.5, 10}, {300, 90, 50, 10}} << -1
            << Rects{{2765, 0, 100, 10}, {3765.5, 50, 233.5, 10}, {3065, 90, 50, 10}};
        // The one that stretches the box the most is hidden: it is left out
        // of the box, and stays where it is.
        QTest::newRow("a hidden control stays out of it")
            << h << Rects{{0, 0, 480, 195}, {5000, 0, 1000, 195}} << 1
            << Rects{{3142, 0, 480, 195}, {5000, 0, 1000, 195}};
        // Already centred: the command must return no change at all, which the test checks through
        // changes.empty().
        QTest::newRow("already centred") << h << Rects{{2765, 0, 480, 195}, {3665, 20, 335, 100}} << -1
                                         << Rects{{2765, 0, 480, 195}, {3665, 20, 335, 100}};
    }
    void centreInWindow()
    {
        QFETCH(Axis, axis);
        QFETCH(Rects, before);
        QFETCH(int, hidden);
        QFETCH(Rects, after);
        Design design;
        const auto refs = labelsAt(design, before);
        if (hidden >= 0)
            design.setVisible(refs[size_t(hidden)], false);
        const GeometryChanges changes =
            vantrel::centreInWindow(design, refs, axis, axis == Axis::Horizontal ? 6765 : 4200);
        // The change list is empty exactly when nothing should move. Commands report no change
        // that would leave a control where it is.
        QCOMPARE(changes.empty(), before == after);
        QCOMPARE(applied(design, refs, changes), after);
    }

    void restacking()
    {
        Design design;
        const auto r = labelsAt(design, {{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}});
        const std::vector<ControlRef> stacking = design.stacking();
        // Passing true puts the given ones at the end of the stacking list, and false puts them at
        // the start. Either way they keep their order in the stacking list, whatever order they
        // are given in, so r[0] stays before r[2] and r[1] before r[3].
        QCOMPARE(restacked(stacking, {r[2], r[0]}, true), (std::vector<ControlRef>{r[1], r[3], r[0], r[2]}));
        QCOMPARE(restacked(stacking, {r[3], r[1]}, false), (std::vector<ControlRef>{r[1], r[3], r[0], r[2]}));
        // An empty selection leaves the stacking order as it was.
        QCOMPARE(restacked(stacking, {}, true), stacking);
    }
};

// No application object is created; the tests run their slots without one.
QTEST_APPLESS_MAIN(ArrangeMathTest)
#include "ArrangeMathTest.moc"
