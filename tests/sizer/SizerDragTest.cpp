#include "sizer/ControlSizer.h"
#include "sizer/DragMath.h"
#include "sizer/HandlePlacement.h"
#include "sizer/RubberBand.h"
#include "sizer/SizerHandle.h"
#include "support/FakePrompts.h"
#include "support/SurfaceRender.h"
#include "support/WhenShown.h"
#include "surface/DesignSurface.h"
#include "surface/SurfaceGesture.h"
#include "surface/PositionReadout.h"

#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QtTest>
#include <memory>

using namespace vantrel;
using vantrel::test::FakePrompts;

namespace {

int h(HandleId id) { return static_cast<int>(id); }

// Records every region the surface paints.
class PaintRecorder : public QObject {
public:
    QRegion painted;
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent *>(event)->region();
            ++paints;
        }
        return false;
    }
};

QImage inverted(QImage image, const QRegion &region)
{
    for (const QRect &r : region) {
        const QRect clipped = r & image.rect();
        for (int y = clipped.top(); y <= clipped.bottom(); ++y)
            for (int x = clipped.left(); x <= clipped.right(); ++x)
                image.setPixel(x, y, image.pixel(x, y) ^ 0x00ffffff);
    }
    return image;
}

} // namespace

// Dragging the handles with the mouse, as a user does: a press on a handle,
// moves and a release sent to the surface's window, so Qt routes them the way
// it routes the real ones. 15 twips per pixel, a 6-pixel grid of 90 twips.
class SizerDragTest : public QObject {
    Q_OBJECT

    FakePrompts prompts;
    std::unique_ptr<DesignSurface> surface;
    ControlRef label;

    ControlSizer &sizer() { return *surface->sizer(); }
    Design &design() { return surface->document().design(); }
    QWindow *window() { return surface->windowHandle(); }
    SizerHandle *handle(HandleId id) { return sizer().handle(id); }
    // The press point: 3 pixels into the handle on both axes.
    QPoint handlePoint(HandleId id) { return handle(id)->pos() + QPoint(3, 3); }
    QRectF geometry(ControlRef ref)
    {
        const DesignControl &c = design().control(ref);
        return QRectF(c.Left, c.Top, c.Width, c.Height);
    }

    void place(ControlRef ref, const QRectF &r)
    {
        design().setGeometry(ref, float(r.left()), float(r.top()), float(r.width()), float(r.height()));
    }
    void select(ControlRef ref)
    {
        const QPoint inside = surface->pixelRectOf(ref).topLeft() + QPoint(2, 2);
        QTest::mouseClick(window(), Qt::LeftButton, {}, inside);
        QCOMPARE(sizer().sizedControl(), std::optional<ControlRef>(ref));
    }
    // A press on the handle, moves in three steps to the travel, then the
    // release. The first step is off the straight path, so even a drag that
    // ends where it started has a move there (Qt drops a move that goes nowhere).
    void drag(HandleId id, QPoint travel)
    {
        const QPoint start = handlePoint(id);
        QTest::mousePress(window(), Qt::LeftButton, {}, start);
        QTest::mouseMove(window(), start + travel / 3 + QPoint(1, 1));
        QTest::mouseMove(window(), start + travel * 2 / 3);
        QTest::mouseMove(window(), start + travel);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, start + travel);
    }

    // What the window shows, as flushed to the screen.
    static QImage screenPixels(QWidget &w)
    {
        QCoreApplication::processEvents();
        return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // A new surface with the same design, drawn from scratch.
    QImage freshRender() { return test::freshRender(*surface, prompts); }
    QImage freshRenderWithHandles() { return test::freshRenderWithHandles(*surface, prompts); }
    QRegion bandPixels(const SizerRect &r) { return outlineRegion(rubberBandPixels(r, surface->twipScale())); }
    // The picture with the position readout over it, where it stands.
    QImage withReadout(QImage image)
    {
        PositionReadout *readout = surface->readout();
        if (readout->isVisible()) {
            QPainter p(&image);
            p.drawPixmap(readout->pos(), readout->grab());
        }
        return image;
    }

    // All nine handles shown, each where it stands around the rectangle.
    void verifyHandlesAround(const QRectF &r)
    {
        const HandleGeometry g = sizer().handleGeometry();
        for (HandleId each : allHandles) {
            QVERIFY(handle(each)->isVisible());
            QCOMPARE(handle(each)->formPosition(), handlePosition(each, float(r.left()), float(r.top()),
                                                                  float(r.width()), float(r.height()), g));
        }
    }

private slots:
    void init()
    {
        surface = std::make_unique<DesignSurface>(prompts);
        surface->document().setDesignMode(true);
        surface->move(100, 100);
        surface->show();
        QVERIFY(QTest::qWaitForWindowExposed(surface.get()));
        QCOMPARE(surface->twipScale().x, 15.f);
        surface->document().addControl(ControlKind::Label);
        label = ControlRef{ControlKind::Label, 1};
        place(label, QRectF(400, 300, 335, 195));
    }
    void cleanup()
    {
        surface.reset();
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    void rubberBandGeometry_data()
    {
        QTest::addColumn<QRect>("formRect"); // Left, Top, Right, Bottom in twips, as x, y, x2, y2
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<int>("pixelCount");
        // 450..785 x 360..555 twips: pixel edges 30, 52 (52.33), 24, 37; a pen
        // of 2 centred on each edge.
        QTest::newRow("in order") << QRect(QPoint(450, 360), QPoint(785, 555)) << QRect(29, 23, 24, 15)
                                  << (24 * 15 - 20 * 11);
        QTest::newRow("crossed edges") << QRect(QPoint(785, 555), QPoint(450, 360)) << QRect(29, 23, 24, 15)
                                       << (24 * 15 - 20 * 11);
        QTest::newRow("no width: a 2-pixel line") << QRect(QPoint(360, 300), QPoint(360, 495))
                                                  << QRect(23, 19, 2, 15) << 30;
        QTest::newRow("past the form's corner") << QRect(QPoint(-90, -90), QPoint(390, 105))
                                                << QRect(-7, -7, 34, 15) << (34 * 15 - 30 * 11);
    }
    void rubberBandGeometry()
    {
        QFETCH(QRect, formRect);
        QFETCH(QRect, outer);
        QFETCH(int, pixelCount);
        const SizerRect r{formRect.left(), formRect.top(), formRect.right(), formRect.bottom()};
        QCOMPARE(vantrel::rubberBandPixels(r, TwipScale{}), outer);
        int count = 0;
        for (const QRect &part : outlineRegion(outer))
            count += part.width() * part.height();
        QCOMPARE(count, pixelCount);
    }

    void dragEachHandle_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QRectF>("control");
        QTest::addColumn<QPoint>("travel"); // pixels
        QTest::addColumn<QRectF>("expected");
        const QRectF c(400, 300, 335, 195); // right edge 735, bottom 495
        QTest::newRow("pTL right down") << h(HandleId::TL) << c << QPoint(6, 6) << QRectF(450, 360, 285, 135);
        QTest::newRow("pT up") << h(HandleId::T) << c << QPoint(0, -6) << QRectF(400, 180, 335, 315);
        QTest::newRow("pTR right up") << h(HandleId::TR) << c << QPoint(6, -6) << QRectF(400, 180, 410, 315);
        QTest::newRow("pL left") << h(HandleId::L) << c << QPoint(-6, 0) << QRectF(270, 300, 465, 195);
        QTest::newRow("pR right") << h(HandleId::R) << c << QPoint(12, 0) << QRectF(400, 300, 500, 195);
        QTest::newRow("pBL left down") << h(HandleId::BL) << c << QPoint(-6, 6) << QRectF(270, 300, 465, 240);
        QTest::newRow("pB down") << h(HandleId::B) << c << QPoint(0, 6) << QRectF(400, 300, 335, 240);
        QTest::newRow("pBR right down") << h(HandleId::BR) << c << QPoint(6, 6) << QRectF(400, 300, 410, 240);
        QTest::newRow("pM right down keeps the size") << h(HandleId::M) << c << QPoint(6, 6)
                                                      << QRectF(450, 360, 335, 195);
        QTest::newRow("pM travel along one axis still snaps the other") << h(HandleId::M) << c << QPoint(0, 12)
                                                                        << QRectF(360, 450, 335, 195);
        // Past the opposite edge: the crossed edges are exchanged at the release.
        QTest::newRow("pR past the left edge") << h(HandleId::R) << c << QPoint(-30, 0) << QRectF(270, 300, 130, 195);
        QTest::newRow("pB past the top edge") << h(HandleId::B) << c << QPoint(0, -30) << QRectF(400, 0, 335, 300);
        QTest::newRow("pR onto the left edge: 1 twip wide") << h(HandleId::R) << QRectF(360, 300, 335, 195)
                                                            << QPoint(-20, 0) << QRectF(360, 300, 1, 195);
        QTest::newRow("pB onto the top edge: 1 twip high") << h(HandleId::B) << QRectF(400, 270, 335, 195)
                                                           << QPoint(0, -13) << QRectF(400, 270, 335, 1);
        // The pointer leaves the window; the drag still follows it.
        QTest::newRow("pL past the form's left edge") << h(HandleId::L) << QRectF(180, 300, 335, 195)
                                                      << QPoint(-20, 0) << QRectF(-90, 300, 605, 195);
        QTest::newRow("pL to -45 snaps to 0") << h(HandleId::L) << QRectF(180, 300, 335, 195) << QPoint(-15, 0)
                                              << QRectF(0, 300, 515, 195);
        QTest::newRow("pTL past the form's corner") << h(HandleId::TL) << QRectF(180, 180, 335, 195)
                                                    << QPoint(-20, -20) << QRectF(-90, -90, 605, 465);
        // A move with no travel still snaps: 400 goes to 360.
        QTest::newRow("pL without travel") << h(HandleId::L) << c << QPoint(0, 0) << QRectF(360, 300, 375, 195);
    }
    void dragEachHandle()
    {
        QFETCH(int, handle);
        QFETCH(QRectF, control);
        QFETCH(QPoint, travel);
        QFETCH(QRectF, expected);
        place(label, control);
        select(label);
        const auto id = static_cast<HandleId>(handle);
        drag(id, travel);
        QCOMPARE(geometry(label), expected);
        // The handles are back, around the control's new rectangle.
        QVERIFY(!sizer().dragging());
        QVERIFY(!sizer().dragRectShown());
        QCOMPARE(surface->gesture().pointerCapture(), std::nullopt);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        verifyHandlesAround(expected);
    }

    // Each move recomputes from the press point: the path the pointer took
    // does not matter, only where it is.
    void theBandFollowsThePointerNotItsPath()
    {
        select(label);
        const QPoint start = handlePoint(HandleId::BR);
        QTest::mousePress(window(), Qt::LeftButton, {}, start);
        QTest::mouseMove(window(), start + QPoint(40, 40));
        QCOMPARE(sizer().dragRect(), (SizerRect{400, 300, 1260, 1080}));
        QTest::mouseMove(window(), start + QPoint(-3, 2));
        QCOMPARE(sizer().dragRect(), (SizerRect{400, 300, 630, 450}));
        QCOMPARE(geometry(label), QRectF(400, 300, 335, 195)); // written only at the release
        QTest::mouseRelease(window(), Qt::LeftButton, {}, start + QPoint(-3, 2));
        QCOMPARE(geometry(label), QRectF(400, 300, 230, 150));
    }

    void pressAndReleaseWithoutMove_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QRectF>("control");
        QTest::addColumn<QRectF>("expected");
        // Left 400.5 -> 400, Top 299.5 -> 300, Right 734.5 -> 734, Bottom 495.5 -> 496.
        QTest::newRow("pM, halves to even") << h(HandleId::M) << QRectF(400.5, 299.5, 334.5, 195.5)
                                            << QRectF(400, 300, 334, 196);
        // Left 401.5 -> 402, Right 742.5 -> 742, Bottom 500.5 -> 500.
        QTest::newRow("pBR, odd halves") << h(HandleId::BR) << QRectF(401.5, 300.25, 340.5, 200.5)
                                         << QRectF(402, 300, 340, 200);
        QTest::newRow("pTL, whole twips stay") << h(HandleId::TL) << QRectF(400, 300, 335, 195)
                                               << QRectF(400, 300, 335, 195);
    }
    void pressAndReleaseWithoutMove()
    {
        QFETCH(int, handle);
        QFETCH(QRectF, control);
        QFETCH(QRectF, expected);
        place(label, control);
        select(label);
        const auto id = static_cast<HandleId>(handle);
        QTest::mouseClick(window(), Qt::LeftButton, {}, handlePoint(id));
        QCOMPARE(geometry(label), expected);
        // The handles come back around the control, now in whole twips.
        verifyHandlesAround(expected);
    }

    // A release on a handle that no press on it preceded writes the rectangle
    // of the last drag again and shows the handles around it.
    void releaseWithoutPressWritesTheLastDragAgain()
    {
        select(label);
        drag(HandleId::M, QPoint(6, 6));
        QCOMPARE(geometry(label), QRectF(450, 360, 335, 195));
        place(label, QRectF(1000, 900, 100, 100));
        sizer().AttachControl(label);
        QTest::mouseRelease(handle(HandleId::BR), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(geometry(label), QRectF(450, 360, 335, 195));
        QVERIFY(!sizer().dragRectShown());
        QCOMPARE(handle(HandleId::TL)->formPosition(), QPointF(285, 195));
        QVERIFY(handle(HandleId::TL)->isVisible());
    }

    // The press hides every handle, the pressed one too; the window keeps the
    // pointer for it, so the moves and the release still reach the drag.
    void theWindowHoldsThePointerForTheHiddenHandle()
    {
        select(label);
        const QPoint start = handlePoint(HandleId::R);
        QTest::mousePress(window(), Qt::LeftButton, {}, start);
        QVERIFY(!handle(HandleId::R)->isVisible());
        QVERIFY(!sizer().handlesVisible());
        QCOMPARE(QWidget::mouseGrabber(), surface.get());
        QCOMPARE(surface->gesture().pointerCapture(), std::optional<HandleId>(HandleId::R));
        // Over another spot of the surface, then outside the window altogether.
        QCOMPARE(start, QPoint(55, 25));
        QTest::mouseMove(window(), QPoint(200, 200));
        QCOMPARE(sizer().dragRect().Right, 2880); // 735 + 145 x 15 = 2910, snapped down
        const QPoint outside = start + QPoint(420, -150);
        QTest::mouseMove(window(), outside);
        QCOMPARE(sizer().dragRect().Right, 7020); // 735 + 420 x 15 = 7035
        QTest::mouseRelease(window(), Qt::LeftButton, {}, outside);
        QCOMPARE(geometry(label), QRectF(400, 300, 6620, 195));
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    // Events given straight to the handle widget, as QTest can, run the same drag.
    void eventsStraightToTheHandle()
    {
        select(label);
        SizerHandle *m = handle(HandleId::M);
        QTest::mousePress(m, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(m, QPoint(11, 11));
        QTest::mouseRelease(m, Qt::LeftButton, {}, QPoint(11, 11));
        QCOMPARE(geometry(label), QRectF(450, 360, 335, 195));
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    // A second button pressed during the drag starts it afresh from there, its
    // release ends it, and the window lets the pointer go only when the last
    // button is up.
    void thePointerIsHeldUntilTheLastButtonIsUp()
    {
        select(label);
        const QPoint start = handlePoint(HandleId::BR);
        QTest::mousePress(window(), Qt::LeftButton, {}, start);
        QTest::mouseMove(window(), start + QPoint(6, 6));
        QTest::mousePress(window(), Qt::RightButton, {}, start + QPoint(6, 6));
        QTest::mouseMove(window(), start + QPoint(12, 6));
        QTest::mouseRelease(window(), Qt::RightButton, {}, start + QPoint(12, 6));
        // From the second press 6 pixels right: 735 + 90 -> 810; 495 -> 450.
        QCOMPARE(geometry(label), QRectF(400, 300, 410, 150));
        QVERIFY(!sizer().dragging());
        QCOMPARE(QWidget::mouseGrabber(), surface.get());
        QTest::mouseMove(window(), start + QPoint(30, 30)); // no drag: nothing happens
        QCOMPARE(geometry(label), QRectF(400, 300, 410, 150));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, start + QPoint(30, 30));
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QCOMPARE(geometry(label), QRectF(400, 300, 410, 150)); // the same rectangle written again
        QVERIFY(sizer().handlesVisible());
    }

    void movesWithoutAButtonDoNothing()
    {
        select(label);
        PaintRecorder recorder;
        surface->installEventFilter(&recorder);
        QTest::mouseMove(handle(HandleId::BR), QPoint(1, 1));
        QTest::mouseMove(handle(HandleId::BR), QPoint(6, 6));
        QCoreApplication::processEvents();
        QVERIFY(!sizer().dragRectShown());
        QCOMPARE(recorder.paints, 0);
        QCOMPARE(geometry(label), QRectF(400, 300, 335, 195));
    }

    void doubleClickOnAHandle()
    {
        select(label);
        QTest::mouseDClick(window(), Qt::LeftButton, {}, handlePoint(HandleId::M));
        QCOMPARE(geometry(label), QRectF(400, 300, 335, 195));
        QVERIFY(sizer().handlesVisible());
        QVERIFY(!sizer().dragRectShown());
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    // The first click selects the control and shows the move handle under the
    // pointer; the second click of the pair comes to that handle. The control
    // must stay where it is, whatever an earlier drag left behind.
    void doubleClickOnAControl()
    {
        const ControlRef other = *design().createElement(ControlKind::Button);
        place(other, QRectF(2000, 1500, 1335, 375));
        design().setVisible(other, true);
        select(other);
        drag(HandleId::BR, QPoint(12, 12));
        const QRectF otherAfterDrag = geometry(other);
        QTest::mouseDClick(window(), Qt::LeftButton, {}, surface->pixelRectOf(label).center());
        QCOMPARE(geometry(label), QRectF(400, 300, 335, 195));
        QCOMPARE(geometry(other), otherAfterDrag);
        QCOMPARE(sizer().sizedControl(), std::optional<ControlRef>(label));
        QVERIFY(sizer().handlesVisible());
        QVERIFY(!sizer().dragRectShown());
    }

    // A second button pressed and let go while the first still drags starts
    // the drag afresh; no band may stay behind once all buttons are up.
    void secondButtonDuringADrag()
    {
        select(label);
        const QPoint start = handlePoint(HandleId::BR);
        QTest::mousePress(window(), Qt::LeftButton, {}, start);
        QTest::mouseMove(window(), start + QPoint(7, 7));
        QTest::mousePress(window(), Qt::RightButton, {}, start + QPoint(7, 7));
        QTest::mouseRelease(window(), Qt::RightButton, {}, start + QPoint(7, 7));
        QTest::mouseMove(window(), start + QPoint(13, 13));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, start + QPoint(13, 13));
        QVERIFY(!sizer().dragRectShown());
        QCOMPARE(screenPixels(*surface), freshRenderWithHandles());
    }

    // While the button is held the window shows its picture with the band
    // inverted over it, and a move repaints only the old and the new band.
    void theBandDuringTheDrag()
    {
        select(label);
        const QImage before = freshRender();
        const QPoint start = handlePoint(HandleId::BR);
        QTest::mousePress(window(), Qt::LeftButton, {}, start);
        // At the press the band lies around the control as it is.
        const SizerRect atPress{400, 300, 735, 495};
        QVERIFY(sizer().dragRectShown());
        QVERIFY(surface->readout()->isVisible());
        QCOMPARE(screenPixels(*surface), withReadout(inverted(before, bandPixels(atPress))));

        PaintRecorder recorder;
        surface->installEventFilter(&recorder);
        const QRect readoutBefore = surface->readout()->geometry();
        QTest::mouseMove(window(), start + QPoint(6, 6));
        const SizerRect moved{400, 300, 810, 540};
        QCOMPARE(sizer().dragRect(), moved);
        const QImage during = screenPixels(*surface);
        QCOMPARE(during, withReadout(inverted(before, bandPixels(moved))));
        // Two bands' worth of pixels and what the readout uncovered, nothing more.
        QVERIFY(recorder.paints >= 1);
        QCOMPARE(recorder.painted.subtracted(bandPixels(atPress) + bandPixels(moved) + readoutBefore +
                                             surface->readout()->geometry()),
                 QRegion());
        // The band's own pixels really are inverted: (810, 540) twips is pixel (54, 36).
        QCOMPARE(QColor(during.pixel(54, 30)).rgb() ^ 0x00ffffff, QColor(before.pixel(54, 30)).rgb());
        QCOMPARE(during.pixel(56, 30), before.pixel(56, 30));
        // The control is not touched before the release.
        QCOMPARE(surface->renderedImage().convertToFormat(QImage::Format_RGB32), before);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, start + QPoint(6, 6));
    }

    // After the release the window shows exactly what a fresh drawing of the
    // design gives, with the handles around the control: no band left behind.
    void afterTheDragThePixelsAreAFreshRender_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPoint>("travel");
        QTest::newRow("pM") << h(HandleId::M) << QPoint(20, 14);
        QTest::newRow("pBR") << h(HandleId::BR) << QPoint(25, 9);
        QTest::newRow("pTL past the corner") << h(HandleId::TL) << QPoint(-40, -30);
        QTest::newRow("pR crossed") << h(HandleId::R) << QPoint(-40, 0);
    }
    void afterTheDragThePixelsAreAFreshRender()
    {
        QFETCH(int, handle);
        QFETCH(QPoint, travel);
        // A second control under the first, so the drag uncovers and covers something.
        surface->document().addControl(ControlKind::Button);
        place(ControlRef{ControlKind::Button, 1}, QRectF(300, 450, 1335, 375));
        design().bringToFront(label);
        select(label);
        drag(static_cast<HandleId>(handle), travel);
        QCOMPARE(surface->renderedImage().convertToFormat(QImage::Format_RGB32), freshRender());
        QCOMPARE(screenPixels(*surface), freshRenderWithHandles());
        QCOMPARE(surface->grab().toImage().convertToFormat(QImage::Format_RGB32), freshRenderWithHandles());
    }

    // A repaint that the drag did not ask for draws the band that is up, so
    // the next erase removes it instead of drawing it a second time.
    void anUnrelatedRepaintLeavesNoStaleBand()
    {
        select(label);
        const QImage base = freshRender();
        const QPoint start = handlePoint(HandleId::M);
        QTest::mousePress(window(), Qt::LeftButton, {}, start);
        QTest::mouseMove(window(), start + QPoint(6, 6));
        surface->update();
        const SizerRect first{450, 360, 785, 555};
        QCOMPARE(screenPixels(*surface), withReadout(inverted(base, bandPixels(first))));
        surface->repaint();
        QTest::mouseMove(window(), start + QPoint(18, 12));
        const SizerRect second{630, 450, 965, 645}; // Top: 300 + 180 = 480, snapped to 450
        QCOMPARE(sizer().dragRect(), second);
        QCOMPARE(screenPixels(*surface), withReadout(inverted(base, bandPixels(second))));
        surface->update(QRect(0, 0, 30, 30));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, start + QPoint(18, 12));
        QCOMPARE(geometry(label), QRectF(630, 450, 335, 195));
        QCOMPARE(screenPixels(*surface), freshRenderWithHandles());
    }

    // A drag that loses the pointer, or that Escape ends, is cancelled: no
    // band, the control where it was, the handles back around it, and the
    // rest of the gesture (moves, the release) writes nothing. The keyboard
    // belongs to another window, as it does to the palette in the program.
    void cancelledDrag_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("a popup menu opens") << "popup";
        QTest::newRow("a modal box opens") << "modal";
        QTest::newRow("another window is activated") << "activate";
    }
    void cancelledDrag()
    {
        QFETCH(QString, how);
        QWidget palette;
        palette.setGeometry(700, 100, 200, 50);
        palette.show();
        palette.activateWindow(); // no window manager does it on X
        QVERIFY(QTest::qWaitForWindowActive(&palette));
        select(label);
        const QRectF before = geometry(label);
        const QPoint start = handlePoint(HandleId::BR);
        QTest::mousePress(window(), Qt::LeftButton, {}, start);
        QTest::mouseMove(window(), start + QPoint(12, 12));
        QCOMPARE(sizer().dragRect(), (SizerRect{400, 300, 900, 630}));

        QMenu menu;
        menu.addAction(QStringLiteral("Item"));
        QWidget elsewhere;
        if (how == "escape") {
            QTest::keyClick(palette.windowHandle(), Qt::Key_Escape);
        } else if (how == "popup") {
            menu.popup(palette.mapToGlobal(QPoint(0, 50)));
            QTRY_COMPARE(QApplication::activePopupWidget(), &menu);
        } else if (how == "modal") {
            QMessageBox box(QMessageBox::Question, QStringLiteral("Question"), QStringLiteral("Sure?"),
                            QMessageBox::Yes | QMessageBox::No, &palette);
            bool draggingWhileUp = true;
            test::whenModalShows([&](QWidget *modal) {
                draggingWhileUp = sizer().dragging();
                modal->close();
            });
            box.exec();
            QVERIFY(!draggingWhileUp);
        } else {
            elsewhere.setGeometry(700, 300, 200, 50);
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
            // The surface hears that it lost the pointer when its window goes
            // inactive, which comes from the X server on its own time.
            QTRY_VERIFY(!sizer().dragging());
            QTRY_COMPARE(screenPixels(*surface), freshRenderWithHandles());
        }

        QVERIFY(!sizer().dragging());
        QVERIFY(!sizer().dragRectShown());
        QCOMPARE(surface->gesture().pointerCapture(), std::nullopt);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QCOMPARE(geometry(label), before);
        verifyHandlesAround(before);
        QCOMPARE(screenPixels(*surface), freshRenderWithHandles());

        QTest::mouseMove(window(), start + QPoint(18, 18));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, start + QPoint(18, 18));
        menu.close();
        QCOMPARE(geometry(label), before);
        verifyHandlesAround(before);
        QCOMPARE(screenPixels(*surface), freshRenderWithHandles());

        // Nothing is left holding the pointer: the next drag is an ordinary one.
        drag(HandleId::M, QPoint(6, 6));
        QCOMPARE(geometry(label), QRectF(450, 360, 335, 195));
        verifyHandlesAround(QRectF(450, 360, 335, 195));
    }

    // A cancelled drag counts for nothing: a second button pressed and let go
    // after it stays part of it, and a release with no press before it
    // writes the rectangle of the last drag that was finished.
    void aCancelledDragIsNotTheLastDrag()
    {
        select(label);
        drag(HandleId::M, QPoint(6, 6));
        const QRectF dragged(450, 360, 335, 195);
        QCOMPARE(geometry(label), dragged);
        const QPoint start = handlePoint(HandleId::BR);
        QTest::mousePress(window(), Qt::LeftButton, {}, start);
        QTest::mouseMove(window(), start + QPoint(12, 12));
        QTest::keyClick(window(), Qt::Key_Escape);
        QTest::mousePress(window(), Qt::RightButton, {}, start + QPoint(12, 12));
        QTest::mouseRelease(window(), Qt::RightButton, {}, start + QPoint(12, 12));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, start + QPoint(12, 12));
        QCOMPARE(geometry(label), dragged);
        verifyHandlesAround(dragged);
        QVERIFY(!sizer().dragRectShown());

        place(label, QRectF(1000, 900, 100, 100));
        sizer().AttachControl(label);
        QTest::mouseMove(window(), handlePoint(HandleId::BR));
        QTest::mouseRelease(handle(HandleId::BR), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(geometry(label), dragged);
    }

    // A window manager activates the window that is clicked, so the surface
    // may become active just after the press: the drag goes on.
    void activationMovingOntoTheSurfaceKeepsTheDrag()
    {
        QWidget palette;
        palette.setGeometry(700, 100, 200, 50);
        palette.show();
        palette.activateWindow(); // no window manager does it on X
        QVERIFY(QTest::qWaitForWindowActive(&palette));
        select(label);
        const QPoint start = handlePoint(HandleId::BR);
        QTest::mousePress(window(), Qt::LeftButton, {}, start);
        QTest::mouseMove(window(), start + QPoint(6, 6));
        surface->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(surface.get()));
        QVERIFY(sizer().dragging());
        QTest::mouseMove(window(), start + QPoint(12, 12));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, start + QPoint(12, 12));
        QCOMPARE(geometry(label), QRectF(400, 300, 500, 330));
    }

    // The handles' own part.
    void aSecondAttachFormKeepsTheHandles()
    {
        ControlSizer second;
        second.AttachForm(surface.get());
        QCOMPARE(second.hostForm(), static_cast<SizerHost *>(surface.get()));
        QCOMPARE(second.handle(HandleId::TL), nullptr);
        QCOMPARE(surface->findChildren<SizerHandle *>().size(), 9);
    }

    void hideHandlesKeepsTheFramedControl()
    {
        select(label);
        sizer().HideHandles();
        QVERIFY(!sizer().handlesVisible());
        QCOMPARE(sizer().sizedControl(), std::optional<ControlRef>(label));
        QCOMPARE(screenPixels(*surface), freshRender());
    }
};

QTEST_MAIN(SizerDragTest)
#include "SizerDragTest.moc"
