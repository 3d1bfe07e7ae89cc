// Dragging a handle on a surface with few and with many controls: the time of
// one pointer move, the paint it causes included, and of repainting one strip
// of the rubber band. Beside it, what a minimal Qt program pays to receive the
// same moves in a widget of the same size; the goal for one move is at most
// 1.5 times that. Prints figures, in CPU time of this process, which is the
// program's own cost on a busy machine. Run it under an X server, where the
// pointer moves through the X server's test extension and each move comes to
// the program as real input, as a hand on the mouse sends it; with
// QT_QPA_PLATFORM=offscreen the moves go straight into the window, and the
// minimal program's figure, and so the ratio, mean little.
#include "widgets/QtPrompts.h"
#include "sizer/ControlSizer.h"
#include "sizer/RubberBand.h"
#include "sizer/SizerHandle.h"
#include "surface/DesignSurface.h"

#include "support/ShownSurface.h"
#include "support/Timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <dlfcn.h>
#include <memory>
#include <vector>

using namespace vantrel;

namespace {

constexpr int moves = 100;
constexpr int strips = 200;
constexpr int rounds = 9;

// The pointer position of move i: back and forth over 60 pixels, so every
// move changes the band.
QPoint moveOffset(int i)
{
    const int step = i % 20 < 10 ? i % 10 : 10 - i % 10;
    return QPoint(6 * step, 4 * step);
}

// The pointer, moved and pressed as a user does: under X through the test
// extension (libXtst, loaded here so the benchmark builds without its
// headers), each step waited for until Qt has delivered it; elsewhere through
// QTest, straight into the window.
class Pointer : public QObject {
public:
    Pointer()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        void *x11 = dlopen("libX11.so.6", RTLD_NOW);
        void *xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11 || !xtst) {
            std::fprintf(stderr, "no libX11 or libXtst: the moves go straight into the window\n");
            return;
        }
        const auto open = reinterpret_cast<void *(*)(const char *)>(dlsym(x11, "XOpenDisplay"));
        m_flush = reinterpret_cast<int (*)(void *)>(dlsym(x11, "XFlush"));
        m_motion = reinterpret_cast<int (*)(void *, int, int, int, unsigned long)>(dlsym(xtst, "XTestFakeMotionEvent"));
        m_button = reinterpret_cast<int (*)(void *, unsigned, int, unsigned long)>(dlsym(xtst, "XTestFakeButtonEvent"));
        m_display = open && m_flush && m_motion && m_button ? open(nullptr) : nullptr;
        if (m_display)
            qApp->installEventFilter(this);
    }
    bool real() const { return m_display != nullptr; }

    void press(QWindow *window, const QPoint &at)
    {
        if (!real())
            return QTest::mousePress(window, Qt::LeftButton, {}, at);
        move(window, at);
        m_button(m_display, 1, 1, 0);
        awaitEvent(QEvent::MouseButtonPress, window->mapToGlobal(at));
    }
    void move(QWindow *window, const QPoint &at)
    {
        if (!real())
            return QTest::mouseMove(window, at);
        const QPoint global = window->mapToGlobal(at);
        if (global == m_pointerAt)
            return; // no motion, no event
        m_motion(m_display, -1, global.x(), global.y(), 0);
        awaitEvent(QEvent::MouseMove, global);
        m_pointerAt = global;
    }
    void release(QWindow *window, const QPoint &at)
    {
        if (!real())
            return QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        m_button(m_display, 1, 0, 0);
        awaitEvent(QEvent::MouseButtonRelease, window->mapToGlobal(at));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Once per input event: at the window, before any widget has it.
        if (watched->isWindowType() && event->type() == m_awaited &&
            static_cast<QMouseEvent *>(event)->globalPosition().toPoint() == m_where)
            m_awaited = QEvent::None;
        return false;
    }

private:
    void awaitEvent(QEvent::Type type, const QPoint &global)
    {
        m_awaited = type;
        m_where = global;
        m_flush(m_display);
        while (m_awaited != QEvent::None)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    void *m_display = nullptr;
    int (*m_flush)(void *) = nullptr;
    int (*m_motion)(void *, int, int, int, unsigned long) = nullptr;
    int (*m_button)(void *, unsigned, int, unsigned long) = nullptr;
    QEvent::Type m_awaited = QEvent::None;
    QPoint m_where;
    QPoint m_pointerAt{-1, -1};
};

Pointer *pointer = nullptr;

// A widget that only takes the motion, as the least a Qt program does.
class MotionOnly : public QWidget {
public:
    QPoint last;
    void mouseMoveEvent(QMouseEvent *event) override { last = event->position().toPoint(); }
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

// The pointer position of move i of round r on a drag that goes on, one
// grid step (8 pixels) a move, right along a row of 60 steps, then a row
// lower: the width shown is new on every move of the first row, the height
// on every row.
QPoint onwardOffset(int r, int i)
{
    const int k = r * moves + i;
    return QPoint(8 * (k % 60), 8 * (k / 60));
}

// CPU ms per move of a drag over `window` from `start`, the median of a few
// rounds of `moves` moves each: back and forth, or onward.
double cpuPerMove(QWindow *window, const QPoint &start, bool onward = false)
{
    std::vector<double> each;
    for (int round = 0; round < rounds; ++round) {
        const double begin = bench::cpuMs();
        for (int i = 1; i <= moves; ++i) {
            pointer->move(window, start + (onward ? onwardOffset(round, i) : moveOffset(i)));
            QApplication::processEvents(); // the paint events of this move
        }
        each.push_back((bench::cpuMs() - begin) / moves);
    }
    return bench::median(each);
}

// What the least Qt program pays per move: a widget of the surface's size
// that receives the motion with the button down and paints nothing.
double minimalPerMove()
{
    MotionOnly widget;
    widget.resize(900, 600);
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        std::fprintf(stderr, "the minimal widget was not exposed\n");
    const QPoint start(450, 300);
    pointer->press(widget.windowHandle(), start);
    const double perMove = cpuPerMove(widget.windowHandle(), start);
    pointer->release(widget.windowHandle(), start);
    return perMove;
}

double benchDrag(int count, bool print = true, bool onward = false)
{
    QtPrompts prompts;
    auto surface = surfaceWith(prompts, count);
    QWindow *window = surface->windowHandle();
    const QPoint start = surface->sizer()->handle(HandleId::BR)->pos() + QPoint(3, 3);
    pointer->press(window, start);
    bench::PaintCounter counter;
    surface->installEventFilter(&counter);
    const double perMove = cpuPerMove(window, start, onward);
    surface->removeEventFilter(&counter);
    const double release = bench::wallMsOf([&] {
        pointer->release(window, start + (onward ? onwardOffset(rounds - 1, moves) : moveOffset(moves)));
        QApplication::processEvents();
    });
    if (print)
        std::printf("  %6d controls%s: %7.3f ms CPU per move (%d paints, %lld pixels painted per move); release %7.3f ms\n",
                count, onward ? ", onward" : "", perMove, counter.paints / (moves * rounds), counter.pixels / (moves * rounds), release);
    return perMove;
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
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Pointer realOrNot;
    pointer = &realOrNot;
    std::printf("pointer moves %s\n", pointer->real() ? "through the X server's test extension"
                                                       : "straight into the window (QTest)");
    std::printf("drag of %d moves with the bottom-right handle (goal: under 2 ms per move, within 2x of each other)\n",
                moves);
    if (argc > 1 && QByteArray(argv[1]) == "moves") {
        // For a profiler: the drag of one framed control and little else.
        for (int i = 0; i < 10; ++i)
            benchDrag(10);
        return 0;
    }
    benchDrag(10, false); // warms up the style and the painting code
    minimalPerMove();
    const double minimal = minimalPerMove();
    const double few = benchDrag(10);
    benchDrag(10000);
    const double onward = benchDrag(10, true, true);
    std::printf("  a minimal Qt program receiving the same moves: %7.3f ms CPU per move\n", minimal);
    std::printf("  ratio at 10 controls: %.2f back and forth, %.2f onward (goal: at most 1.5)\n",
                minimal > 0 ? few / minimal : 0.0, minimal > 0 ? onward / minimal : 0.0);
    std::printf("strip repaint\n");
    benchStrip(10);
    benchStrip(10000);
    return 0;
}
