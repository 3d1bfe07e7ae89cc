/*
 * Checks the arithmetic behind the sizer's handles with data-driven Qt tests. Each *_data slot
 * builds a table of rows, and the slot of the same name fetches each row and compares one vantrel
 * function's result with the expected value. The functions cover snapping an edge to the grid,
 * which edges a handle moves, the band one drag step gives, a control's rectangle in whole twips,
 * putting a crossed band in order, and where each handle stands. SizerRect goes through the tables
 * as a registered metatype, and handles go through them as ints.
 */
#include "sizer/DragMath.h"
#include "sizer/HandlePlacement.h"

#include <QtTest>

using namespace vantrel;

// Needed before SizerRect can be a QTest column or be read back with QFETCH.
Q_DECLARE_METATYPE(vantrel::SizerRect)

namespace QTest {
// Lets a failing QCOMPARE print a SizerRect's four edges.
template <>
char *toString(const vantrel::SizerRect &r)
{
    return QTest::toString(QStringLiteral("(%1, %2, %3, %4)").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom));
}
} // namespace QTest

namespace {
// HandleId goes into the int column here and comes back by static_cast in each test, so the rows
// and the checks agree on the enum's values.
int h(HandleId id) { return static_cast<int>(id); }
SizerRect rect(qint32 l, qint32 t, qint32 r, qint32 b) { return SizerRect{l, t, r, b}; }
} // namespace

// The arithmetic of the handles and of dragging them, on the design surface's
// scale: 15 twips per pixel, a 6-pixel grid (90 twips), 8-pixel handles.
class SizerMathTest : public QObject {
    Q_OBJECT
private slots:
    // The rows fix the rule. The travel is subtracted from the edge, so a negative travel moves it
    // right, and the result is rounded half to even. It is then divided, truncating, by the pitch
    // rounded to a whole number, multiplied by the exact pitch and rounded. For example, 30 - 150
    // = -120, -120 div 90 = -1, and -1 × 90 = -90.
    void snappedEdge_data()
    {
        QTest::addColumn<int>("edge");
        QTest::addColumn<float>("travel");
        QTest::addColumn<float>("pitch");
        QTest::addColumn<int>("expected");
        QTest::newRow("no travel still snaps: 400 -> 360") << 400 << 0.f << 90.f << 360;
        QTest::newRow("6 px right of 400: 490 -> 450") << 400 << -90.f << 90.f << 450;
        QTest::newRow("6 px left of 400: 310 -> 270") << 400 << 90.f << 90.f << 270;
        QTest::newRow("10 px left of 30: -120 -> -90") << 30 << 150.f << 90.f << -90;
        QTest::newRow("5 px left of 30: -45 -> 0") << 30 << 75.f << 90.f << 0;
        QTest::newRow("89 -> 0") << 89 << 0.f << 90.f << 0;
        // Division truncates toward zero, so negative edges also snap toward zero: -89 goes to 0,
        // and -179 goes to -90.
        QTest::newRow("-89 -> 0") << -89 << 0.f << 90.f << 0;
        QTest::newRow("90 stays") << 90 << 0.f << 90.f << 90;
        QTest::newRow("-90 stays") << -90 << 0.f << 90.f << -90;
        QTest::newRow("-179 -> -90") << -179 << 0.f << 90.f << -90;
        QTest::newRow("half a pixel: 89.5 rounds to 90 first") << 82 << -7.5f << 90.f << 90;
        QTest::newRow("half a pixel: 88.5 rounds to 88 first") << 81 << -7.5f << 90.f << 0;
        // 100 DPI: 14.4 twips per pixel, a pitch of 86.4 divides as 86.
        QTest::newRow("fractional pitch: 400 div 86 x 86.4") << 400 << 0.f << 86.4f << 346;
        QTest::newRow("fractional pitch, negative") << -400 << 0.f << 86.4f << -346;
    }
    void snappedEdge()
    {
        QFETCH(int, edge);
        QFETCH(float, travel);
        QFETCH(float, pitch);
        QFETCH(int, expected);
        QCOMPARE(vantrel::snappedEdge(edge, travel, pitch), expected);
    }

    // The order of the list is compared too. Left or Right comes before Top or Bottom, and pM
    // reports the same Left and Top as pTL.
    void movedEdges_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QList<int>>("edges");
        const auto e = [](std::initializer_list<Edge> list) {
            QList<int> out;
            for (Edge x : list)
                out << static_cast<int>(x);
            return out;
        };
        QTest::newRow("pTL") << h(HandleId::TL) << e({Edge::Left, Edge::Top});
        QTest::newRow("pT") << h(HandleId::T) << e({Edge::Top});
        QTest::newRow("pTR") << h(HandleId::TR) << e({Edge::Right, Edge::Top});
        QTest::newRow("pL") << h(HandleId::L) << e({Edge::Left});
        QTest::newRow("pR") << h(HandleId::R) << e({Edge::Right});
        QTest::newRow("pBL") << h(HandleId::BL) << e({Edge::Left, Edge::Bottom});
        QTest::newRow("pB") << h(HandleId::B) << e({Edge::Bottom});
        QTest::newRow("pBR") << h(HandleId::BR) << e({Edge::Right, Edge::Bottom});
        QTest::newRow("pM") << h(HandleId::M) << e({Edge::Left, Edge::Top});
    }
    void movedEdges()
    {
        QFETCH(int, handle);
        QFETCH(QList<int>, edges);
        // Collects the edges in the order they are returned, so a reordered list fails the
        // comparison.
        QList<int> got;
        for (Edge x : vantrel::movedEdges(static_cast<HandleId>(handle)))
            got << static_cast<int>(x);
        QCOMPARE(got, edges);
    }

    // The band that one move gives. The handle's own edges come from the
    // control's rectangle; every other edge is whatever the band had (here a
    // marker rectangle, to show that nothing else is touched).
    void dragStep_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<SizerRect>("control");
        QTest::addColumn<QPoint>("travelPixels");
        QTest::addColumn<SizerRect>("expected");
        // At 15 twips per pixel, a 6-pixel move is 90 twips. Left 400 + 90 = 490 snaps to 450 and
        // Top 300 + 90 = 390 to 360. Right 735 + 90 = 825 snaps to 810 and Bottom 495 + 90 = 585
        // to 540.
        const SizerRect c = rect(400, 300, 735, 495); // 335 x 195 at (400, 300)
        const QPoint rightDown(6, 6);
        QTest::newRow("pTL right down") << h(HandleId::TL) << c << rightDown << rect(450, 360, 3, 4);
        QTest::newRow("pT right down") << h(HandleId::T) << c << rightDown << rect(1, 360, 3, 4);
        QTest::newRow("pTR right down") << h(HandleId::TR) << c << rightDown << rect(1, 360, 810, 4);
        QTest::newRow("pL right down") << h(HandleId::L) << c << rightDown << rect(450, 2, 3, 4);
        QTest::newRow("pR right down") << h(HandleId::R) << c << rightDown << rect(1, 2, 810, 4);
        QTest::newRow("pBL right down") << h(HandleId::BL) << c << rightDown << rect(450, 2, 3, 540);
        QTest::newRow("pB right down") << h(HandleId::B) << c << rightDown << rect(1, 2, 3, 540);
        QTest::newRow("pBR right down") << h(HandleId::BR) << c << rightDown << rect(1, 2, 810, 540);
        // The move handle snaps Left and Top and keeps the control's 335 x 195.
        QTest::newRow("pM right down") << h(HandleId::M) << c << rightDown << rect(450, 360, 785, 555);

        // Near the form's top-left corner, 10 pixels left and up: past the edge.
        const SizerRect n = rect(30, 45, 510, 240);
        // Ten pixels left and up is minus 150 twips. Left 30 - 150 = -120 and Top 45 - 150 = -105
        // both truncate to -90. Right 360 and Bottom 90 already lie on the grid, and pM adds the
        // 480 × 195 size to (-90, -90).
        const QPoint leftUp(-10, -10);
        QTest::newRow("pTL past the corner") << h(HandleId::TL) << n << leftUp << rect(-90, -90, 3, 4);
        QTest::newRow("pT past the top") << h(HandleId::T) << n << leftUp << rect(1, -90, 3, 4);
        QTest::newRow("pTR past the top") << h(HandleId::TR) << n << leftUp << rect(1, -90, 360, 4);
        QTest::newRow("pL past the left") << h(HandleId::L) << n << leftUp << rect(-90, 2, 3, 4);
        QTest::newRow("pR left") << h(HandleId::R) << n << leftUp << rect(1, 2, 360, 4);
        QTest::newRow("pBL past the left") << h(HandleId::BL) << n << leftUp << rect(-90, 2, 3, 90);
        QTest::newRow("pB up") << h(HandleId::B) << n << leftUp << rect(1, 2, 3, 90);
        QTest::newRow("pBR left up") << h(HandleId::BR) << n << leftUp << rect(1, 2, 360, 90);
        QTest::newRow("pM past the corner") << h(HandleId::M) << n << leftUp << rect(-90, -90, 390, 105);
        // 5 pixels left of 30 is -45, which snaps to 0, not to -90.
        QTest::newRow("pL just past the left") << h(HandleId::L) << n << QPoint(-5, 0) << rect(0, 2, 3, 4);
        // The right edge dragged left past the left edge: the band is crossed.
        QTest::newRow("pR past the left edge") << h(HandleId::R) << c << QPoint(-30, 0) << rect(1, 2, 270, 4);
    }
    // The pointer starts at (4, 3), so only its difference from the current position counts. The
    // band starts as the marker (1, 2, 3, 4), so any edge the handle leaves alone comes out as 1,
    // 2, 3 or 4. TwipScale{} with a grid of 6 gives the 90-twip pitch, and the width and height
    // passed in are the control's own 335 × 195.
    void dragStep()
    {
        QFETCH(int, handle);
        QFETCH(SizerRect, control);
        QFETCH(QPoint, travelPixels);
        QFETCH(SizerRect, expected);
        const SizerRect marker = rect(1, 2, 3, 4);
        DragPointer pointer;
        pointer.startX = 4;
        pointer.startY = 3;
        pointer.x = pointer.startX + travelPixels.x();
        pointer.y = pointer.startY + travelPixels.y();
        const float width = float(control.Right - control.Left);
        const float height = float(control.Bottom - control.Top);
        QCOMPARE(vantrel::dragStep(static_cast<HandleId>(handle), control, marker, pointer, TwipScale{}, 6, width,
                                   height),
                 expected);
    }

    // The rectangle given here is 335 × 196, but the size passed in is 334.5 × 195.5. The result's
    // Right of 784 fits the 334.5 and not the 335, so the move handle takes its size from those
    // arguments and not from the rectangle.
    void moveHandleKeepsTheControlsOwnSize()
    {
        // A fractional size is added to the snapped Left and Top, then rounded.
        DragPointer pointer{0, 0, 6, 6};
        const SizerRect r = vantrel::dragStep(HandleId::M, rect(400, 300, 735, 496), rect(400, 300, 735, 496), pointer,
                                              TwipScale{}, 6, 334.5f, 195.5f);
        QCOMPARE(r, rect(450, 360, 784, 556)); // 784.5 and 555.5 to even
    }

    // Left and Top are rounded half to even. Right and Bottom add the size to the already rounded
    // Left and Top and then round. In "odd halves", 401.5 goes to 402, and 402 + 10.5 = 412.5 goes
    // to 412. Likewise 300.25 goes to 300, and 300 + 20.5 = 320.5 goes to 320.
    void controlRectOf_data()
    {
        QTest::addColumn<QRectF>("control");
        QTest::addColumn<SizerRect>("expected");
        QTest::newRow("whole twips") << QRectF(400, 300, 335, 195) << rect(400, 300, 735, 495);
        // Left 400.5 -> 400; Right = 334.5 + 400 = 734.5 -> 734; Bottom = 195.5 + 300 = 495.5 -> 496.
        QTest::newRow("halves to even") << QRectF(400.5, 299.5, 334.5, 195.5) << rect(400, 300, 734, 496);
        QTest::newRow("odd halves") << QRectF(401.5, 300.25, 10.5, 20.5) << rect(402, 300, 412, 320);
        // Rounding half to even holds for negatives too: -2.5 goes to -2 and -3.5 to -4, giving -2
        // + 100 = 98 and -4 + 100 = 96.
        QTest::newRow("negative") << QRectF(-2.5, -3.5, 100, 100) << rect(-2, -4, 98, 96);
    }
    void controlRectOf()
    {
        QFETCH(QRectF, control);
        QFETCH(SizerRect, expected);
        QCOMPARE(vantrel::controlRectOf(float(control.left()), float(control.top()), float(control.width()),
                                        float(control.height())),
                 expected);
    }

    // Crossed edges are swapped, so Left ≤ Right and Top ≤ Bottom. Where a pair coincides, Right
    // or Bottom becomes one twip past Left or Top, so every row's result is at least one twip wide
    // and high.
    void orderedForApply_data()
    {
        QTest::addColumn<SizerRect>("dragged");
        QTest::addColumn<SizerRect>("expected");
        QTest::newRow("in order") << rect(450, 360, 785, 555) << rect(450, 360, 785, 555);
        QTest::newRow("right crossed left") << rect(400, 300, 270, 495) << rect(270, 300, 400, 495);
        QTest::newRow("bottom crossed top") << rect(400, 300, 735, 0) << rect(400, 0, 735, 300);
        QTest::newRow("both crossed") << rect(400, 300, -90, -90) << rect(-90, -90, 400, 300);
        QTest::newRow("no width: 1 twip") << rect(360, 300, 360, 495) << rect(360, 300, 361, 495);
        QTest::newRow("no height: 1 twip") << rect(400, 270, 735, 270) << rect(400, 270, 735, 271);
        QTest::newRow("a point: 1 x 1") << rect(-90, 0, -90, 0) << rect(-90, 0, -89, 1);
    }
    void orderedForApply()
    {
        QFETCH(SizerRect, dragged);
        QFETCH(SizerRect, expected);
        QCOMPARE(vantrel::orderedForApply(dragged), expected);
    }

    // Where each handle stands around a control: 120-twip handles, a 240-twip
    // move handle and a 45-twip gap.
    void handlePosition_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QRectF>("control");
        QTest::addColumn<QPointF>("expected");
        // Handles beside the control stand 165 twips (120 + 45) outside it: TL at (-165, -165), TR
        // at x = 480 + 45 = 525, and BL at y = 195 + 45 = 240. Middle handles are offset by half
        // the size minus the handle: T at (480 - 120) / 2 = 180, and L at (195 - 120) / 2 = 37.5,
        // which goes to 37. pM centres its 240 twips in the same way.
        const QRectF label(0, 0, 480, 195); // at the form's corner
        QTest::newRow("pTL at the corner: negative") << h(HandleId::TL) << label << QPointF(-165, -165);
        QTest::newRow("pT at the corner") << h(HandleId::T) << label << QPointF(180, -165);
        QTest::newRow("pTR at the corner") << h(HandleId::TR) << label << QPointF(525, -165);
        QTest::newRow("pL at the corner") << h(HandleId::L) << label << QPointF(-165, 37);
        QTest::newRow("pR at the corner") << h(HandleId::R) << label << QPointF(525, 37);
        QTest::newRow("pBL at the corner") << h(HandleId::BL) << label << QPointF(-165, 240);
        QTest::newRow("pB at the corner") << h(HandleId::B) << label << QPointF(180, 240);
        QTest::newRow("pBR at the corner") << h(HandleId::BR) << label << QPointF(525, 240);
        QTest::newRow("pM at the corner: (195 - 240) div 2 = -22") << h(HandleId::M) << label << QPointF(120, -22);

        // The difference is rounded half to even and then halved toward zero. So -20 gives -10,
        // 215 gives 107, 214.5 gives 214 and then 107, and 215.5 gives 216 and then 108.
        QTest::newRow("narrower than a handle: W 100 -> L - 10")
            << h(HandleId::T) << QRectF(1000, 600, 100, 195) << QPointF(990, 435);
        QTest::newRow("pB narrower than a handle") << h(HandleId::B) << QRectF(1000, 600, 100, 195)
                                                   << QPointF(990, 840);
        QTest::newRow("odd difference: W 335 -> L + 107")
            << h(HandleId::T) << QRectF(1000, 600, 335, 195) << QPointF(1107, 435);
        QTest::newRow("W - w = 214.5 -> 214 -> 107")
            << h(HandleId::T) << QRectF(1000, 600, 334.5, 195) << QPointF(1107, 435);
        QTest::newRow("W - w = 215.5 -> 216 -> 108")
            << h(HandleId::B) << QRectF(1000, 600, 335.5, 195) << QPointF(1108, 840);
        QTest::newRow("pL shorter than a handle: H 100 -> T - 10")
            << h(HandleId::L) << QRectF(1000, 600, 335, 100) << QPointF(835, 590);
        // Only the offset is whole. 1000.5 + 335.25 + 45 = 1380.75 and 600.5 + 37 = 637.5 keep the
        // control's fractions.
        QTest::newRow("pR of a fractional control") << h(HandleId::R) << QRectF(1000.5, 600.5, 335.25, 195)
                                                    << QPointF(1380.75, 637.5);
        // 1000 + (335 - 240) / 2 = 1047, and 600 + (195 - 240) / 2 = 600 - 22 = 578.
        QTest::newRow("pM over the centre") << h(HandleId::M) << QRectF(1000, 600, 335, 195) << QPointF(1047, 578);
    }
    void handlePosition()
    {
        QFETCH(int, handle);
        QFETCH(QRectF, control);
        QFETCH(QPointF, expected);
        const QPointF got = vantrel::handlePosition(static_cast<HandleId>(handle), float(control.left()),
                                                    float(control.top()), float(control.width()),
                                                    float(control.height()), HandleGeometry{});
        QCOMPARE(got, expected);
    }
};

// Builds main without an application object, since every test here calls only the math functions.
QTEST_APPLESS_MAIN(SizerMathTest)
#include "SizerMathTest.moc"
