// The surface's actions at 1,000, 10,000 and 163,835 controls (5 kinds of the
// add command alike), with the controls stacked as the add command leaves
// them and spread at random over a 900 x 600-pixel surface. Each figure is
// the median of 5 runs, from the action to the end of the paint it causes.
// Prints a table of the time that passed and one of the processor time the
// program took (which other programs running at the same time do not
// swell) and, last, the slowest action at 163,835 controls. Run with
// QT_QPA_PLATFORM=offscreen or under an X server; "surface_scale_bench 163835
// spread" runs one case alone, as for a profiler.
#include "core/DesignCommands.h"
#include "widgets/QtPrompts.h"
#include "sizer/ControlSizer.h"
#include "sizer/SizerHandle.h"
#include "surface/DesignSurface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QUndoStack>
#include <QWindow>
#include <algorithm>
#include <array>
#include <ctime>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using namespace vantrel;

namespace {

constexpr int runs = 5;
constexpr QSize surfaceSize(900, 600);
constexpr ControlKind addedKinds[] = {ControlKind::Label, ControlKind::TextBox, ControlKind::CheckBox,
                                      ControlKind::OptionButton, ControlKind::Button};

enum class Layout { Stacked, Spread };

// The design as the add command leaves it, kinds taking turns; spread, every
// control then stands at a random place of the surface (the same every run).
DesignState designOf(int count, Layout layout)
{
    const TwipScale scale;
    const float width = scale.pixelsToTwipsX(surfaceSize.width());
    const float height = scale.pixelsToTwipsY(surfaceSize.height());
    Design design;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> left(0, int(width) - 1);
    std::uniform_int_distribution<int> top(0, int(height) - 1);
    for (int i = 0; i < count; ++i) {
        const ControlRef ref = *addControl(design, addedKinds[i % 5], width, height);
        if (layout == Layout::Spread) {
            const float l = float(left(random));
            design.setGeometry(ref, l, float(top(random)), design.control(ref).Width, design.control(ref).Height);
        }
    }
    return design.state();
}

// Lets the surface take the events an action left, its paint included.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Milliseconds passed and milliseconds of processor time, since it started.
class Stopwatch {
public:
    Stopwatch() { m_wall.start(); m_cpuStart = cpuNow(); }
    double wall() const { return double(m_wall.nsecsElapsed()) / 1e6; }
    double cpu() const { return cpuNow() - m_cpuStart; }

private:
    static double cpuNow()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
    QElapsedTimer m_wall;
    double m_cpuStart;
};

struct Time {
    double wall = 0;
    double cpu = 0;
};

enum Action { FirstShow, Resize, Align, Press, Release, Add, Remove, actionCount };
const char *const actionNames[actionCount] = {"first show", "resize", "Align", "press", "release", "add", "Delete"};

struct Figures {
    std::array<std::vector<Time>, actionCount> runs;

    double median(Action action, double Time::*of) const
    {
        std::vector<double> v;
        for (const Time &t : runs[action])
            v.push_back(t.*of);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    double slowest() const
    {
        double most = 0;
        for (int a = 0; a < actionCount; ++a)
            most = std::max(most, median(Action(a), &Time::wall));
        return most;
    }
};

class Case {
public:
    Case(const DesignState &state) : m_state(state) {}

    Figures measure()
    {
        Figures f;
        for (int run = 0; run < runs; ++run) {
            f.runs[FirstShow].push_back(showSurface());
            f.runs[Resize].push_back(timed([&] { m_surface->resize(m_surface->size() + QSize(1, 1)); }));
            f.runs[Align].push_back(timeAlign());
            f.runs[Press].push_back(timePress());
            f.runs[Release].push_back(timeDragRelease());
            f.runs[Add].push_back(timeAdd());
            f.runs[Remove].push_back(timeDelete());
        }
        m_surface.reset();
        return f;
    }

private:
    Time timed(const std::function<void()> &action)
    {
        settle();
        const Stopwatch watch;
        action();
        settle();
        return {watch.wall(), watch.cpu()};
    }

    // A new surface given the design while hidden, then shown and painted.
    Time showSurface()
    {
        m_surface.reset();
        m_surface = std::make_unique<DesignSurface>(m_prompts);
        m_surface->document().setDesignMode(true);
        m_surface->resize(surfaceSize);
        m_surface->document().design().replaceState(m_state);
        return timed([&] {
            m_surface->show();
            // Not QTest::qWaitForWindowExposed, which sleeps between its looks.
            const Stopwatch waiting;
            while (!m_surface->windowHandle()->isExposed() && waiting.wall() < 5000)
                QApplication::processEvents();
        });
    }

    // Align, then undone untimed, so that every run has the same work.
    Time timeAlign()
    {
        const Time time = timed([&] { m_surface->document().alignAll(); });
        m_surface->document().undoStack()->undo();
        settle();
        return time;
    }

    QPoint centre() const { return QPoint(surfaceSize.width() / 2, surfaceSize.height() / 2); }

    Time timePress()
    {
        m_surface->sizer()->HideHandles();
        QWindow *window = m_surface->windowHandle();
        const Time time = timed([&] { QTest::mousePress(window, Qt::LeftButton, {}, centre()); });
        QTest::mouseRelease(window, Qt::LeftButton, {}, centre());
        settle();
        return time;
    }

    // The control pressed before is dragged by its move handle; the release
    // writes it and repaints where it was and where it goes.
    Time timeDragRelease()
    {
        QWindow *window = m_surface->windowHandle();
        const QPoint start = m_surface->sizer()->handle(HandleId::M)->geometry().center();
        const QPoint travel(13, 7);
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        QTest::mouseMove(window, start + travel / 2);
        QTest::mouseMove(window, start + travel);
        return timed([&] { QTest::mouseRelease(window, Qt::LeftButton, {}, start + travel); });
    }

    // With every pool full, the topmost button is first taken out as an
    // undone add would, untimed, so that the add has room.
    Time timeAdd()
    {
        Design &design = m_surface->document().design();
        if (design.pool(ControlKind::Button).isFull()) {
            const ControlRef last{ControlKind::Button, design.counter(ControlKind::Button)};
            design.setVisible(last, false);
            design.removeLastElement(ControlKind::Button);
        }
        return timed([&] { m_surface->document().addControl(ControlKind::Button); });
    }

    Time timeDelete()
    {
        const std::optional<ControlRef> hit = m_surface->controlAt(centre());
        return timed([&] {
            if (hit)
                m_surface->document().deleteControls({*hit});
        });
    }

    QtPrompts m_prompts;
    DesignState m_state;
    std::unique_ptr<DesignSurface> m_surface;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::vector<int> counts{1000, 10000, 163835};
    std::vector<Layout> layouts{Layout::Stacked, Layout::Spread};
    if (argc == 3) {
        counts = {QByteArray(argv[1]).toInt()};
        layouts = {QByteArray(argv[2]) == "stacked" ? Layout::Stacked : Layout::Spread};
    }
    Case(designOf(50, Layout::Spread)).measure(); // warms up the style and the painting code
    struct Row {
        int count;
        Layout layout;
        Figures figures;
    };
    std::vector<Row> rows;
    for (int count : counts)
        for (Layout layout : layouts)
            rows.push_back({count, layout, Case(designOf(count, layout)).measure()});
    for (double Time::*of : {&Time::wall, &Time::cpu}) {
        std::printf("%s, ms, median of %d runs, on a %dx%d-pixel surface\n",
                    of == &Time::wall ? "time passed" : "processor time", runs, surfaceSize.width(),
                    surfaceSize.height());
        std::printf("%9s %-8s", "controls", "layout");
        for (const char *name : actionNames)
            std::printf(" %10s", name);
        std::printf("\n");
        for (const Row &row : rows) {
            std::printf("%9d %-8s", row.count, row.layout == Layout::Stacked ? "stacked" : "spread");
            for (int a = 0; a < actionCount; ++a)
                std::printf(" %10.2f", row.figures.median(Action(a), of));
            std::printf("\n");
        }
    }
    double slowest = 0;
    for (const Row &row : rows)
        if (row.count == 163835)
            slowest = std::max(slowest, row.figures.slowest());
    if (slowest > 0)
        std::printf("slowest action at 163835 controls: %.0f ms\n", slowest);
    return 0;
}
