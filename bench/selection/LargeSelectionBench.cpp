// The actions a user takes on a whole selection, at 1,000 and at 163,835
// controls (5 kinds x 32,767) spread at random over a 900 x 600-pixel
// surface: Ctrl+A, an arrow key, Shift+arrow, Undo and Redo, Delete and its
// undo, an Arrange command, a drag of the framed control with everything
// selected (per move and the release), and a click that leaves one control
// selected. Each figure is the program's processor time in milliseconds,
// from the action to the end of the paint it causes, the median of 5 runs.
// Ends with the slowest action at 163,835 controls. Run with
// QT_QPA_PLATFORM=offscreen or under an X server; "selection_large_bench
// 163835" runs one size alone, as for a profiler.
#include "sizer/ControlSizer.h"
#include "sizer/SizerHandle.h"
#include "support/RandomSpread.h"
#include "support/ShownSurface.h"
#include "support/Timing.h"
#include "surface/DesignSurface.h"
#include "widgets/QtPrompts.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vantrel;

namespace {

constexpr int runs = 5;
constexpr QSize surfaceSize(900, 600);
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

double timed(const std::function<void()> &action)
{
    settle();
    const double start = bench::cpuMs();
    action();
    settle();
    return bench::cpuMs() - start;
}

enum Action {
    SelectAll,
    Arrow,
    ArrowUndo,
    ArrowRedo,
    ShiftArrow,
    ShiftArrowUndo,
    Delete,
    DeleteUndo,
    Arrange,
    ArrangeUndo,
    DragMove,
    DragRelease,
    DragUndo,
    ClickOne,
    actionCount
};
const char *const actionNames[actionCount] = {
    "Ctrl+A",       "Right arrow",    "Undo of it",      "Redo of it",   "Shift+Right", "Undo of Shift+Right",
    "Delete",       "Undo of Delete", "Align Lefts",     "Undo of Align", "drag, per move", "drag release",
    "Undo of drag", "click one control"};

using Figures = std::array<double, actionCount>;

Figures measure(int count, QtPrompts &prompts)
{
    DesignSurface surface(prompts);
    Document &document = surface.document();
    document.setDesignMode(true);
    document.design().replaceState(bench::randomlySpreadDesign(count));
    bench::showSurface(surface, surfaceSize);
    settle();
    QWindow *window = surface.windowHandle();
    const QPoint middle(surfaceSize.width() / 2, surfaceSize.height() / 2);
    std::array<std::vector<double>, actionCount> times;
    for (int run = 0; run < runs; ++run) {
        // The topmost control at the middle framed, then everything selected.
        QTest::mouseClick(window, Qt::LeftButton, {}, middle);
        settle();
        times[SelectAll].push_back(timed([&] { document.selectAll(); }));
        times[Arrow].push_back(timed([&] { QTest::keyClick(&surface, Qt::Key_Right); }));
        times[ArrowUndo].push_back(timed([&] { document.undoStack()->undo(); }));
        times[ArrowRedo].push_back(timed([&] { document.undoStack()->redo(); }));
        document.undoStack()->undo();
        times[ShiftArrow].push_back(timed([&] { QTest::keyClick(&surface, Qt::Key_Right, Qt::ShiftModifier); }));
        times[ShiftArrowUndo].push_back(timed([&] { document.undoStack()->undo(); }));
        times[Arrange].push_back(timed([&] { document.arrange(ArrangeCommand::AlignLefts); }));
        times[ArrangeUndo].push_back(timed([&] { document.undoStack()->undo(); }));
        // The framed control dragged by its move handle, everything following it.
        const QPoint start = surface.sizer()->handle(HandleId::M)->geometry().center();
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        QTest::mouseMove(window, start + QPoint(2, 1));
        settle();
        std::vector<double> moves;
        for (int step = 1; step <= 8; ++step)
            moves.push_back(timed([&] { QTest::mouseMove(window, start + QPoint(2 + 3 * step, 1 + step)); }));
        times[DragMove].push_back(bench::median(moves));
        times[DragRelease].push_back(
            timed([&] { QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(26, 9)); }));
        times[DragUndo].push_back(timed([&] { document.undoStack()->undo(); }));
        times[Delete].push_back(timed([&] { document.deleteSelection(); }));
        times[DeleteUndo].push_back(timed([&] { document.undoStack()->undo(); }));
        document.selectAll();
        settle();
        times[ClickOne].push_back(timed([&] { QTest::mouseClick(window, Qt::LeftButton, {}, middle); }));
        document.undoStack()->clear();
    }
    Figures f{};
    for (int a = 0; a < actionCount; ++a)
        f[a] = bench::median(times[a]);
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QtPrompts prompts;
    std::vector<int> counts{1000, 163835};
    if (argc == 2)
        counts = {QByteArray(argv[1]).toInt()};
    measure(50, prompts); // warms up the style and the painting code
    std::vector<Figures> figures;
    for (int count : counts)
        figures.push_back(measure(count, prompts));
    std::printf("%-22s", "processor ms");
    for (int count : counts)
        std::printf(" %10d", count);
    if (counts.size() == 2)
        std::printf(" %8s", "ratio");
    std::printf("\n");
    double slowest = 0;
    for (int a = 0; a < actionCount; ++a) {
        std::printf("%-22s", actionNames[a]);
        for (const Figures &f : figures)
            std::printf(" %10.2f", f[a]);
        if (counts.size() == 2)
            std::printf(" %8.1f", figures[1][a] / std::max(figures[0][a], 0.01));
        std::printf("\n");
        slowest = std::max(slowest, figures.back()[a]);
    }
    std::printf("slowest action at %d controls: %.1f ms\n", counts.back(), slowest);
    return 0;
}
