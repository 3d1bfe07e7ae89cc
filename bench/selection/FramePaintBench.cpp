// The paint that follows an edit of a whole selection, at 1,000 and at
// 163,835 controls (5 kinds x 32,767) spread at random over a 900 x 600-pixel
// surface with every control selected:
// - the selection's frames alone, painted over a picture of the window's size;
// - a repaint of the whole window with nothing to redraw (the kept picture
//   copied, the frames over it);
// - the repaint that follows a Right arrow press (the kept picture redrawn
//   where the controls were and went, copied, the frames over it), and the
//   press itself, which does the edit and moves the controls in the index.
// Each figure is the program's processor time in milliseconds, the median
// of many runs (five times as many for the frames alone). Run with QT_QPA_PLATFORM=offscreen or under an X server;
// "selection_frames_bench 163835" runs one size alone, as for a profiler.
#include "support/Median.h"
#include "support/RandomSpread.h"
#include "support/ShownSurface.h"
#include "support/Timing.h"
#include "surface/DesignSurface.h"
#include "surface/SelectionOverlay.h"
#include "widgets/QtPrompts.h"

#include <QApplication>
#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QUndoStack>
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

using namespace vantrel;

namespace {

constexpr int runs = 41;
constexpr QSize surfaceSize(900, 600);

enum Figure { FramesAlone, FramesFastest, Repaint, Press, RepaintAfterPress, Redraw, figureCount };
const char *const figureNames[figureCount] = {"frames alone", "frames alone, fastest run", "repaint, nothing to redraw", "Right arrow press",
                                              "repaint after the press", "of it, the picture's redraw"};

using Figures = std::array<double, figureCount>;

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

Figures measure(int count, QtPrompts &prompts)
{
    DesignSurface surface(prompts);
    Document &document = surface.document();
    document.setDesignMode(true);
    document.design().replaceState(bench::randomlySpreadDesign(count));
    bench::showSurface(surface, surfaceSize);
    settle();
    document.selectAll();
    settle();

    std::vector<QRect> controls;
    for (const ControlRef &ref : document.selection().controls())
        controls.push_back(surface.pixelRectOf(ref));
    QImage picture(surfaceSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);

    std::array<std::vector<double>, figureCount> times;
    // Cheap enough to take many times, which steadies its figure.
    for (int run = 0; run < 5 * runs; ++run)
        times[FramesAlone].push_back(bench::cpuMsOf([&] {
            QPainter p(&picture);
            paintSelectionFrames(p, controls, QRegion(picture.rect()), surface.palette());
        }));
    for (int run = 0; run < runs; ++run) {
        settle();
        times[Repaint].push_back(bench::cpuMsOf([&] { surface.repaint(); }));
        // Right and Left in turn, so that the design stays where it is.
        const Qt::Key key = run % 2 ? Qt::Key_Left : Qt::Key_Right;
        times[Press].push_back(bench::cpuMsOf([&] { QTest::keyClick(&surface, key); }));
        times[RepaintAfterPress].push_back(bench::cpuMsOf([&] { surface.repaint(); }));
        settle(); // the index's rebuild, if the press left one queued
        times[Redraw].push_back(times[RepaintAfterPress].back() - times[Repaint].back());
        document.undoStack()->clear();
    }
    // What a press asks to be painted, as the event loop paints it.
    bench::PaintCounter counter;
    surface.installEventFilter(&counter);
    QTest::keyClick(&surface, Qt::Key_Right);
    settle();
    std::printf("%d controls: a press causes %d paint(s) of %lld pixels in all (the window holds %d)\n", count,
                counter.paints, counter.pixels, surface.width() * surface.height());
    surface.removeEventFilter(&counter);
    Figures f{};
    for (int i = 0; i < figureCount; ++i)
        if (i != FramesFastest)
            f[i] = bench::median(times[i]);
    // Which other programs on a busy machine slow the least.
    f[FramesFastest] = *std::min_element(times[FramesAlone].begin(), times[FramesAlone].end());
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
    const QByteArray loadBefore = bench::loadAverage();
    measure(50, prompts); // warms up the style and the painting code
    std::vector<Figures> figures;
    for (int count : counts)
        figures.push_back(measure(count, prompts));
    std::printf("platform %s, median of %d runs, load %s before, %s after\n", qPrintable(app.platformName()), runs,
                loadBefore.constData(), bench::loadAverage().constData());
    std::printf("%-30s", "processor ms");
    for (int count : counts)
        std::printf(" %10d", count);
    if (counts.size() == 2)
        std::printf(" %8s", "ratio");
    std::printf("\n");
    for (int i = 0; i < figureCount; ++i) {
        std::printf("%-30s", figureNames[i]);
        for (const Figures &f : figures)
            std::printf(" %10.2f", f[i]);
        if (counts.size() == 2)
            std::printf(" %8.1f", figures[1][i] / std::max(figures[0][i], 0.01));
        std::printf("\n");
    }
    return 0;
}
