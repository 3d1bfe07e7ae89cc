// Dragging a handle on a surface with few and with many controls: the time of
// one pointer move, the paint it causes included, and of repainting one strip
// of the rubber band. Prints figures; run with QT_QPA_PLATFORM=offscreen or
// under an X server.
#include "widgets/QtPrompts.h"
#include "sizer/ControlSizer.h"
#include "sizer/RubberBand.h"
#include "sizer/SizerHandle.h"
#include "surface/DesignSurface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <memory>

using namespace vantrel;

namespace {

constexpr int moves = 100;
constexpr int strips = 200;

class PaintCounter : public QObject {
public:
    int paints = 0;
    qint64 pixels = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
                pixels += qint64(r.width()) * r.height();
        }
        return false;
    }
};

// A surface of 900 x 600 pixels covered with `count` controls, the last one
// framed in the middle.
std::unique_ptr<DesignSurface> surfaceWith(QtPrompts &prompts, int count)
{
    auto surface = std::make_unique<DesignSurface>(prompts);
    surface->document().setDesignMode(true);
    surface->resize(900, 600);
    surface->show();
    if (!QTest::qWaitForWindowExposed(surface.get()))
        std::fprintf(stderr, "the surface was not exposed\n");
    const ControlKind kinds[] = {ControlKind::Label, ControlKind::TextBox, ControlKind::CheckBox,
                                 ControlKind::OptionButton, ControlKind::Button};
    Design &design = surface->document().design();
    for (int i = 0; i < count - 1; ++i) {
        const auto ref = design.createElement(kinds[i % 5]);
        design.setGeometry(*ref, float((i * 397) % 12000), float((i * 211) % 8000), 900, 300);
        design.setWords(*ref, QStringLiteral("Control %1").arg(i));
        design.setVisible(*ref, true);
    }
    const auto framed = design.createElement(ControlKind::Button);
    design.setGeometry(*framed, 4500, 3000, 1335, 375);
    design.setVisible(*framed, true);
    surface->repaint();
    surface->sizer()->AttachControl(*framed);
    QApplication::processEvents();
    return surface;
}

void benchDrag(int count, bool print = true)
{
    QtPrompts prompts;
    auto surface = surfaceWith(prompts, count);
    QWindow *window = surface->windowHandle();
    const QPoint start = surface->sizer()->handle(HandleId::BR)->pos() + QPoint(3, 3);
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    PaintCounter counter;
    surface->installEventFilter(&counter);
    QElapsedTimer t;
    t.start();
    for (int i = 1; i <= moves; ++i) {
        // Back and forth over 60 pixels, so every move changes the band.
        const int step = i % 20 < 10 ? i % 10 : 10 - i % 10;
        QTest::mouseMove(window, start + QPoint(6 * step, 4 * step));
        QApplication::processEvents(); // the paint events of this move
    }
    const double perMove = t.nsecsElapsed() / 1e6 / moves;
    surface->removeEventFilter(&counter);
    QElapsedTimer r;
    r.start();
    QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(6, 4));
    QApplication::processEvents();
    const double release = r.nsecsElapsed() / 1e6;
    if (print)
        std::printf("  %6d controls: %7.3f ms per move (%d paints, %lld pixels painted per move); release %7.3f ms\n",
                count, perMove, counter.paints / moves, counter.pixels / moves, release);
}

// Repaints one strip of a band over the framed control.
void benchStrip(int count)
{
    QtPrompts prompts;
    auto surface = surfaceWith(prompts, count);
    const QRegion band = outlineRegion(rubberBandPixels(SizerRect{4500, 3000, 5835, 3375}, surface->twipScale()));
    const QRect top = band.begin()[0];
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < strips; ++i)
        surface->repaint(top.translated(0, i % 20));
    const double us = t.nsecsElapsed() / 1e3 / strips;
    std::printf("  %6d controls: %8.1f us per strip of %dx%d pixels\n", count, us, top.width(), top.height());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::printf("drag of %d moves with the bottom-right handle (goal: under 2 ms per move, within 2x of each other)\n",
                moves);
    benchDrag(10, false); // warms up the style and the painting code
    benchDrag(10);
    benchDrag(10000);
    std::printf("strip repaint\n");
    benchStrip(10);
    benchStrip(10000);
    return 0;
}
