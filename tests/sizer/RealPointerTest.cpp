/*
 * Runs a resize drag with the X server's real pointer against a design-mode DesignSurface that
 * holds one label attached to its ControlSizer. init builds and shows a fresh surface, places the
 * label at 400,300 with size 335x195 twips and attaches the sizer, and cleanup destroys the
 * surface. The test presses the bottom-right handle, moves the pointer inside and outside the
 * window, and checks the sizer's drag rectangle and the inverted band on screen. After the release
 * it compares the screen with the rendered picture plus the handles. initTestCase skips everything
 * unless the platform is xcb and xdotool is installed.
 */
#include "sizer/ControlSizer.h"
#include "sizer/RubberBand.h"
#include "sizer/SizerHandle.h"
#include "support/FakePrompts.h"
#include "surface/DesignSurface.h"

#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

using namespace vantrel;
using vantrel::test::FakePrompts;

// A drag made with the X server's own pointer (xdotool sends the input
// through the XTEST extension), so the press, the pointer grab and the moves
// come exactly as a user's hand makes them. Runs only on an X server.
class RealPointerTest : public QObject {
    Q_OBJECT

    FakePrompts prompts;
    std::unique_ptr<DesignSurface> surface;
    ControlRef label{ControlKind::Label, 1};

    ControlSizer &sizer() { return *surface->sizer(); }
    QRectF geometry()
    {
        const DesignControl &c = surface->design().control(label);
        return QRectF(c.Left, c.Top, c.Width, c.Height);
    }
    static void xdotool(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral("xdotool"), args);
        // QVERIFY and QCOMPARE return only from this helper on failure, so the calling test still
        // records the failure but keeps running.
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), 0);
    }
    void pointerTo(QPoint local)
    {
        // xdotool moves the pointer in screen coordinates, so surface-local points are mapped to
        // global ones first.
        const QPoint global = surface->mapToGlobal(local);
        xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
    }
    QImage screenPixels()
    {
        QCoreApplication::processEvents();
        // Grabbing the window shows what was really flushed to the screen, and the processEvents
        // call before it lets pending paints land.
        return surface->screen()->grabWindow(surface->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("needs xdotool");
    }
    void init()
    {
        surface = std::make_unique<DesignSurface>(prompts);
        surface->document().setDesignMode(true);
        surface->move(100, 100);
        surface->show();
        QVERIFY(QTest::qWaitForWindowExposed(surface.get()));
        surface->document().addControl(ControlKind::Label);
        surface->document().design().setGeometry(label, 400, 300, 335, 195);
        sizer().AttachControl(label);
    }
    void cleanup() { surface.reset(); }

    void dragTheCornerHandle()
    {
        const QImage before = screenPixels();
        // Three pixels into the handle on both axes puts the press inside it.
        const QPoint start = sizer().handle(HandleId::BR)->pos() + QPoint(3, 3);
        pointerTo(start);
        xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        QTRY_VERIFY(sizer().dragging());
        QVERIFY(!sizer().handle(HandleId::BR)->isVisible());

        pointerTo(start + QPoint(6, 6));
        // Six pixels at 15 twips per pixel is 90 twips: Right 735 + 90 = 825 snaps down to 810,
        // and Bottom 495 + 90 = 585 snaps down to 540.
        QTRY_COMPARE(sizer().dragRect(), (SizerRect{400, 300, 810, 540}));
        // Outside the window: the pointer stays with the drag.
        pointerTo(start + QPoint(500, 20));
        QTRY_COMPARE(sizer().dragRect().Right, 8190); // 735 + 500 x 15 = 8235, snapped down
        pointerTo(start + QPoint(12, 6));
        QTRY_COMPARE(sizer().dragRect(), (SizerRect{400, 300, 900, 540}));
        // The band is on the screen, over the unchanged picture.
        const QRegion band = outlineRegion(rubberBandPixels(sizer().dragRect(), surface->twipScale()));
        const QImage during = screenPixels();
        const QImage picture = surface->renderedImage().convertToFormat(QImage::Format_RGB32);
        // Each band pixel on screen is the picture pixel with its RGB bits inverted, so XOR with
        // white recovers the picture.
        for (const QRect &r : band)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    QCOMPARE(during.pixel(x, y) ^ 0x00ffffff, picture.pixel(x, y));
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        QTRY_VERIFY(!sizer().dragging());
        // The written rectangle comes from the last drag rectangle: width 900 - 400 = 500, height
        // 540 - 300 = 240.
        QCOMPARE(geometry(), QRectF(400, 300, 500, 240));
        QTRY_VERIFY(sizer().handlesVisible());
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        // No band left on the screen: the picture and the handles only.
        QImage expected = surface->renderedImage().convertToFormat(QImage::Format_RGB32);
        QPainter p(&expected);
        for (HandleId id : allHandles)
            p.drawPixmap(sizer().handle(id)->pos(), sizer().handle(id)->grab());
        p.end();
        // The comparison is retried until the repaint after the release reaches the screen.
        QTRY_COMPARE(screenPixels(), expected);
        QVERIFY(before != expected);
    }
};

QTEST_MAIN(RealPointerTest)
#include "RealPointerTest.moc"
