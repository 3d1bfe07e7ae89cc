/*
 * Tests for the design surface, each on a new, shown surface in design mode whose FakePrompts
 * records messages and popped-up menus instead of showing them. Most checks read the rendered
 * picture pixel by pixel: the grid of dots, controls hiding the grid, and incremental repaints
 * that must equal test::freshRender, a picture built from scratch. Others check where added
 * controls land in twips, the per-kind limit on controls, how presses and releases act on the
 * sizer handles and the tools menu, Align, closing with undo steps left, and how long tool tips
 * are cut.
 */
#include "core/DesignCommands.h"
#include "sizer/ControlSizer.h"
#include "sizer/SizerHandle.h"
#include "support/FakePrompts.h"
#include "support/SurfaceRender.h"
#include "surface/DesignSurface.h"

#include <QMenu>
#include <QToolTip>
#include <QUndoStack>
#include <QtTest>

using namespace vantrel;
using vantrel::test::FakePrompts;

class SurfaceTest : public QObject {
    Q_OBJECT

    FakePrompts prompts;
    // Declared after prompts, so it is destroyed first; the surface is built with a reference to
    // prompts.
    std::unique_ptr<DesignSurface> surface;

    QImage freshRender() { return test::freshRender(*surface, prompts); }

private slots:
    void init()
    {
        // A new FakePrompts for each test, so messages and menus recorded by an earlier test do
        // not count here.
        prompts = FakePrompts();
        surface = std::make_unique<DesignSurface>(prompts);
        surface->document().setDesignMode(true);
        surface->show();
        // grab() and the synthetic mouse events need a window that is really mapped.
        QVERIFY(QTest::qWaitForWindowExposed(surface.get()));
    }
    void cleanup() { surface.reset(); }

    // At the default 451x280 pixels, a pixel is black exactly when x and y are both multiples of
    // 6, for example 0,0, 6,0 and 450,276; every other pixel must not be black.
    void gridDotsEverySixPixelsFromTheTopLeft()
    {
        const QImage image = surface->renderedImage();
        QCOMPARE(image.size(), QSize(451, 280));
        const QRgb black = qRgb(0, 0, 0);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool dot = x % 6 == 0 && y % 6 == 0;
                if ((image.pixel(x, y) == black) != dot)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
        // Painted on screen exactly as in the picture.
        QCOMPARE(surface->grab().toImage().convertToFormat(QImage::Format_RGB32), image);
    }

    void gridCoversTheScreenAndNoMore()
    {
        // The grid stops at pixel 1920,1080, which the test takes as the screen's edge, even
        // though the surface is larger.
        surface->resize(1930, 1090);
        const QImage image = surface->renderedImage();
        QCOMPARE(image.pixel(1920, 1080), qRgb(0, 0, 0)); // the last dot within the screen
        QVERIFY(image.pixel(1926, 1086) != qRgb(0, 0, 0)); // beyond the screen: no grid
    }

    void addedControlsAreCentredAndDrawnOnTop()
    {
        surface->document().addControl(ControlKind::Label);
        surface->document().addControl(ControlKind::Button);
        const DesignControl &button = surface->design().control({ControlKind::Button, 1});
        // At 15 twips a pixel, the 451x280 surface is 6765x4200 twips; a Left of 2715 means a
        // button 6765 - 2*2715 = 1335 twips wide, and a Top of 1912 is (4200 - 375) / 2 = 1912.5
        // with the half dropped.
        QCOMPARE(button.Left, 2715.f);
        QCOMPARE(button.Top, 1912.f);
        // The newer control covers the older where they overlap.
        QCOMPARE(surface->controlAt(QPoint(225, 140)), (std::optional<ControlRef>{{ControlKind::Button, 1}}));
        // Drawn on top incrementally, the picture equals one built from scratch.
        QCOMPARE(surface->renderedImage(), freshRender());
    }

    void resizedSurfaceCentresTheNextControl()
    {
        surface->resize(200, 100); // 3000 x 1500 twips
        surface->document().addControl(ControlKind::TextBox);
        const DesignControl &c = surface->design().control({ControlKind::TextBox, 1});
        QCOMPARE(c.Left, 322.f);  // (3000 - 2355) = 645 -> 322
        QCOMPARE(c.Top, 577.f);   // (1500 - 345) = 1155 -> 577
    }

    void everyKindIsPaintedWithinItsRect()
    {
        for (ControlKind kind : {ControlKind::Label, ControlKind::TextBox, ControlKind::CheckBox,
                                 ControlKind::OptionButton, ControlKind::Button})
            surface->document().addControl(kind);
        // The edit box goes straight into the design, so it is hidden until setVisible, and its
        // 0,0 position covers the first grid dot.
        const auto edit = surface->document().design().createElement(ControlKind::EditBox);
        surface->document().design().setGeometry(*edit, 0, 0, 2535, 915);
        surface->document().design().setWords(*edit, "one\r\ntwo");
        surface->document().design().setVisible(*edit, true);
        const QImage image = surface->renderedImage();
        // A picture of the bare grid at the same size; drawnOutsideTheControls compares it with
        // the full picture and returns an empty string when nothing differs outside the controls.
        const QImage grid = [&] {
            DesignSurface empty(prompts);
            empty.resize(surface->size());
            return empty.renderedImage();
        }();
        // Every control hides the grid below it, and nothing is drawn outside the controls.
        QCOMPARE(test::drawnOutsideTheControls(*surface, image, grid), QString());
        const QRect editRect = surface->pixelRectOf(*edit);
        // 2535 / 15 = 169 and 915 / 15 = 61 pixels.
        QCOMPARE(editRect, QRect(0, 0, 169, 61));
        QVERIFY(image.pixel(0, 0) != qRgb(0, 0, 0)); // the grid dot under the edit box is covered
    }

    void deletedAndChangedControlsRepaintExactly()
    {
        surface->document().addControl(ControlKind::Label);
        surface->document().addControl(ControlKind::Label);
        // Hiding the second label must clear its area: the picture must match one built without
        // it.
        surface->document().design().setVisible({ControlKind::Label, 2}, false);
        QCOMPARE(surface->renderedImage(), freshRender());
        surface->document().design().setWords({ControlKind::Label, 1}, "A much longer caption");
        // A fractional Left in twips must still repaint to the same pixels as a fresh render.
        surface->document().design().setLeft({ControlKind::Label, 1}, 100.5f);
        QCOMPARE(surface->renderedImage(), freshRender());
    }

    void fullPoolWarnsAndCreatesNothing()
    {
        // Fills the Button counter up to the qint16 maximum directly through the design, with no
        // warning.
        for (int i = 0; i < 32767; ++i)
            surface->document().design().createElement(ControlKind::Button);
        // The surface's own addControl is the path that warns when a kind is full.
        surface->addControl(ControlKind::Button);
        QCOMPARE(surface->design().counter(ControlKind::Button), qint16(32767));
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, QStringLiteral("Vantrel Window Designer - Add"));
        QCOMPARE(prompts.messages[0].icon, Prompts::Icon::Exclamation);
        QCOMPARE(prompts.messages[0].buttons, Prompts::Buttons::Ok);
        QVERIFY(prompts.messages[0].text.contains("No more controls"));
        // Other kinds are not affected.
        surface->document().addControl(ControlKind::Label);
        QCOMPARE(surface->design().counter(ControlKind::Label), qint16(1));
    }

    void pressOnEmptyAreaHidesTheHandles_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << int(Qt::LeftButton);
        QTest::newRow("right") << int(Qt::RightButton);
        QTest::newRow("middle") << int(Qt::MiddleButton);
    }
    void pressOnEmptyAreaHidesTheHandles()
    {
        QFETCH(int, button);
        surface->document().addControl(ControlKind::Label);
        // Attaching the sizer to the label shows its handles.
        surface->sizer()->AttachControl({ControlKind::Label, 1});
        QVERIFY(surface->sizer()->handlesVisible());
        // 10,10 lies outside the centred label; the handles go on the press, not on the release.
        QTest::mousePress(surface.get(), Qt::MouseButton(button), {}, QPoint(10, 10));
        QVERIFY(!surface->sizer()->handlesVisible());
        QTest::mouseRelease(surface.get(), Qt::MouseButton(button), {}, QPoint(10, 10));
        QVERIFY(!surface->sizer()->handlesVisible());
    }

    void rightReleaseOnEmptyAreaPopsUpTheToolsMenu()
    {
        QMenu tools;
        surface->setToolsMenu(&tools);
        // Only the right release should pop up a menu; FakePrompts records it instead of running
        // it, so exactly one entry means the left and middle buttons popped up nothing.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton}) {
            QTest::mousePress(surface.get(), b, {}, QPoint(20, 30));
            QTest::mouseRelease(surface.get(), b, {}, QPoint(20, 30));
        }
        QCOMPARE(prompts.existingMenus.size(), 1);
        QCOMPARE(prompts.existingMenus[0], &tools);
    }

    void alignKeepsTheHandlesAroundTheFramedControl()
    {
        surface->document().addControl(ControlKind::Label); // at 3142, 2002
        surface->sizer()->AttachControl({ControlKind::Label, 1});
        // Moves the label from 3142,2002 down to 3100,2000.
        surface->document().alignAll();
        const DesignControl &c = surface->design().control({ControlKind::Label, 1});
        QCOMPARE(c.Left, 3100.f);
        QCOMPARE(c.Top, 2000.f);
        QCOMPARE(surface->renderedImage(), freshRender()); // the picture follows the moved controls
        const SizerHandle *tl = surface->sizer()->handle(HandleId::TL);
        // The top-left handle sits 165 twips above and to the left of the control's corner.
        QCOMPARE(tl->formPosition(), QPointF(3100 - 120 - 45, 2000 - 120 - 45));
        QVERIFY(surface->sizer()->handlesVisible());
    }

    // The undo steps go with the surface: they no longer reach the design,
    // the sizer or the handles once these are gone.
    void closesWithUndoStepsLeft()
    {
        surface->document().addControl(ControlKind::Label);
        surface->sizer()->AttachControl({ControlKind::Label, 1});
        surface->document().alignAll();
        // Two steps: the add and the align; attaching the sizer makes none.
        QCOMPARE(surface->document().undoStack()->count(), 2);
        surface.reset();
    }

    // A tool tip goes to the window system as a window of its own: one far
    // too long for it shows its beginning.
    void loadedControlShowsItsToolTip_data()
    {
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << "Control Name: Label_1" << "Control Name: Label_1";
        // A name of over 20 million characters; the tip shows only its first 255 characters
        // followed by an ellipsis.
        const QString name = QStringLiteral("Control Name: ") + QString(20 * 1024 * 1024, u'n');
        QTest::newRow("20 MiB") << name << name.first(255) + QStringLiteral("\u2026");
    }
    void loadedControlShowsItsToolTip()
    {
        QFETCH(QString, toolTip);
        QFETCH(QString, shown);
        const auto ref = surface->document().design().createElement(ControlKind::Label);
        surface->document().design().setGeometry(*ref, 150, 150, 600, 300);
        surface->document().design().setToolTip(*ref, toolTip);
        surface->document().design().setVisible(*ref, true);
        // 15,15 pixels is 225,225 twips, inside the label that spans 150 to 750 across and 150 to
        // 450 down.
        QHelpEvent help(QEvent::ToolTip, QPoint(15, 15), surface->mapToGlobal(QPoint(15, 15)));
        QVERIFY(QApplication::sendEvent(surface.get(), &help));
        // The tool tip appears later, so QTRY_COMPARE waits for it.
        QTRY_COMPARE(QToolTip::text(), shown);
        // Only the shown text is cut; the design keeps the whole tool tip.
        QCOMPARE(surface->design().control(*ref).toolTip, toolTip);
        QToolTip::hideText();
    }
};

QTEST_MAIN(SurfaceTest)
#include "SurfaceTest.moc"
