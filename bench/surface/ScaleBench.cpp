// What a user waits for at 1,000 and at 163,835 controls (5 kinds of the add
// command alike, 32,767 of each at most), with the controls spread at random
// over a 900 x 600-pixel window.
//
// Two parts:
// - The whole program (the palette, its menus, the surface, the Properties
//   window) on such a design, opened from its design file: Ctrl+A, the
//   arrow keys, Undo and Redo, a drag with everything selected, F4, every
//   Arrange command, Delete and its Undo, a click and a drag of one control,
//   and opening and saving the file. Under an X server the keys and the
//   pointer are real input (XTEST, through xdotool); offscreen they are
//   QTest events.
// - The surface alone, as before: first show, a resize, Align, a press, the
//   release of a drag, add and Delete, with the controls spread and with
//   them stacked as the add command leaves them.
//
// Each action is timed from the moment its input is in the program's queue
// to the end of what it causes: the event handled, every paint it asked for
// done and, under an X server, the server caught up (a round trip on the
// program's own connection after the paint, repeated until a round trip
// brings no new event), so that a resize's configure and expose events and
// the copy of the painted picture to the screen are inside the measure.
//
// Prints, per action, the median of several runs at 1,000 and at 163,835
// controls and their ratio, in processor time (the program's own, plus the
// X server's when scale-x11.sh tells its process id; other programs running
// at the same time do not swell it) and in time passed. The last line, the
// slowest action at 163,835 controls, is in processor time.
//
// Run with QT_QPA_PLATFORM=offscreen, or under Xvfb with
// bench/surface/scale-x11.sh. "surface_scale_bench 163835" measures one
// design size alone, as for a profiler; "--runs N" sets the number of runs.
#include "core/DesignCommands.h"
#include "document/Document.h"
#include "shell/DesignFiles.h"
#include "shell/DesignerWindows.h"
#include "shell/PaletteWindow.h"
#include "shell/PropertiesWindow.h"
#include "sizer/ControlSizer.h"
#include "sizer/SizerHandle.h"
#include "surface/DesignSurface.h"
#include "widgets/Prompts.h"
#include "widgets/QtPrompts.h"
#include "support/Timing.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

using namespace vantrel;

namespace {

constexpr QSize surfaceSize(900, 600);
constexpr int small = 1000;
constexpr int large = 163835;
constexpr ControlKind addedKinds[] = {ControlKind::Label, ControlKind::TextBox, ControlKind::CheckBox,
                                      ControlKind::OptionButton, ControlKind::Button};

enum class Layout { Stacked, Spread, OnGrid };

// The design as the add command leaves it, kinds taking turns; spread, every
// control then stands at a random place of the surface (the same every run);
// on the grid, at the point of the grid there, as controls drawn or dragged
// on the surface stand.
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
        if (layout != Layout::Stacked) {
            const auto place = [&](int twips) { return float(layout == Layout::OnGrid ? twips / 90 * 90 : twips); };
            const float l = place(left(random));
            design.setGeometry(ref, l, place(top(random)), design.control(ref).Width, design.control(ref).Height);
        }
    }
    return design.state();
}

// The X server the program talks to, when it runs under one.
class XServer {
public:
    XServer()
    {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection())
            return;
        // Already loaded by the platform plugin; looked up here so that the
        // benchmark needs no X headers to build.
        void *xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD);
        if (!xcb)
            return;
        m_getInputFocus = reinterpret_cast<GetInputFocus>(dlsym(xcb, "xcb_get_input_focus"));
        m_reply = reinterpret_cast<Reply>(dlsym(xcb, "xcb_get_input_focus_reply"));
        if (m_getInputFocus && m_reply)
            m_connection = x11->connection();
        if (const char *pid = std::getenv("VANTREL_BENCH_XSERVER_PID"))
            m_serverPid = QByteArray(pid).toInt();
    }
    bool present() const { return m_connection != nullptr; }

    // Returns once the server has handled every request sent before, the
    // picture of the last paint included, and every event it sent before
    // its answer has reached the program.
    void roundTrip() const
    {
        if (!m_connection)
            return;
        std::free(m_reply(m_connection, m_getInputFocus(m_connection), nullptr));
    }

    // Milliseconds of processor time the server has taken, all its threads;
    // 0 when its process is not known.
    double cpu() const
    {
        if (m_serverPid <= 0)
            return 0;
        double ns = 0;
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(m_serverPid));
        for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
            if (stat.open(QIODevice::ReadOnly))
                ns += stat.readAll().split(' ').value(0).toDouble();
        }
        return ns / 1e6;
    }
    bool serverTimed() const { return m_serverPid > 0; }

private:
    struct Cookie {
        unsigned int sequence;
    };
    using GetInputFocus = Cookie (*)(xcb_connection_t *);
    using Reply = void *(*)(xcb_connection_t *, Cookie, void **);
    xcb_connection_t *m_connection = nullptr;
    GetInputFocus m_getInputFocus = nullptr;
    Reply m_reply = nullptr;
    int m_serverPid = 0;
};

// Counts every event the program handles, from the window system or posted
// inside it, so that a wait can tell when nothing is left to do.
class EventCount : public QObject, public QAbstractNativeEventFilter {
public:
    long long count = 0;
    bool eventFilter(QObject *, QEvent *) override
    {
        ++count;
        return false;
    }
    bool nativeEventFilter(const QByteArray &, void *, qintptr *) override
    {
        ++count;
        return false;
    }
};

EventCount *events = nullptr;
const XServer *xserver = nullptr;

// Lets the program take every event an action left, its paints included,
// and, under X, until a round trip to the server brings nothing new. A
// blinking cursor's timer can fire inside; it stops the wait by a few
// milliseconds at most, once.
void settle()
{
    for (int i = 0; i < 200; ++i) {
        const long long before = events->count;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        xserver->roundTrip();
        QCoreApplication::processEvents();
        if (events->count == before)
            return;
    }
}

// Milliseconds passed and milliseconds of processor time, since it started.
class Stopwatch {
public:
    Stopwatch() : m_cpuStart(cpuNow()) { m_wall.start(); }
    double wall() const { return double(m_wall.nsecsElapsed()) / 1e6; }
    double cpu() const { return cpuNow() - m_cpuStart; }

private:
    static double cpuNow() { return bench::cpuMs() + xserver->cpu(); }
    double m_cpuStart;
    QElapsedTimer m_wall;
};

struct Time {
    double wall = 0;
    double cpu = 0;
};

// Every run's time of every action at every design size, by name, the
// actions in the order first measured.
class Results {
public:
    int count = 0; // the design size being measured
    void add(const std::string &action, Time time)
    {
        if (std::find(m_order.begin(), m_order.end(), action) == m_order.end())
            m_order.push_back(action);
        m_runs[{action, count}].push_back(time);
    }
    const std::vector<std::string> &actions() const { return m_order; }
    std::optional<double> median(const std::string &action, int size, double Time::*of) const
    {
        const auto it = m_runs.find({action, size});
        if (it == m_runs.end() || it->second.empty())
            return std::nullopt;
        std::vector<double> v;
        for (const Time &t : it->second)
            v.push_back(t.*of);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }

private:
    std::vector<std::string> m_order;
    std::map<std::pair<std::string, int>, std::vector<Time>> m_runs;
};

// A fault that makes a figure mean nothing (an action that did not happen)
// is said on standard error, and counted.
int faults = 0;
void check(bool ok, const std::string &what)
{
    if (!ok) {
        ++faults;
        std::fprintf(stderr, "not as expected: %s\n", what.c_str());
    }
}

Time timed(const std::function<void()> &action)
{
    settle();
    const Stopwatch watch;
    action();
    settle();
    return {watch.wall(), watch.cpu()};
}

// ---------------------------------------------------------------------------
// The whole program.

// Answers the program's questions as the user of this benchmark would: the
// file chosen is the one given; unsaved changes are discarded.
class BenchPrompts : public Prompts {
public:
    QString path;
    Answer messageBox(QWidget *, const QString &text, const QString &, Icon, Buttons buttons) override
    {
        if (buttons == Buttons::Ok)
            check(false, "a message: " + text.toStdString());
        return buttons == Buttons::SaveDiscardCancel ? Answer::Discard : buttons == Buttons::YesNo ? Answer::Yes
                                                                                                   : Answer::Ok;
    }
    QString inputBox(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    int popupMenu(QWidget *, const QStringList &, const QPoint &) override { return 0; }
    void popupExistingMenu(QMenu *, const QPoint &) override {}
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return path; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, const QString &) override
    {
        return path;
    }
    QString existingFolder(QWidget *, const QString &, const QString &) override { return {}; }
};

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *xName; // as xdotool names it
};
const Key ctrlA{Qt::Key_A, Qt::ControlModifier, "ctrl+a"};
const Key right{Qt::Key_Right, Qt::NoModifier, "Right"};
const Key shiftRight{Qt::Key_Right, Qt::ShiftModifier, "shift+Right"};
const Key left{Qt::Key_Left, Qt::NoModifier, "Left"};
const Key undoKey{Qt::Key_Z, Qt::ControlModifier, "ctrl+z"};
const Key redoKey{Qt::Key_Y, Qt::ControlModifier, "ctrl+y"};
const Key deleteKey{Qt::Key_Delete, Qt::NoModifier, "Delete"};
const Key f4{Qt::Key_F4, Qt::NoModifier, "F4"};

// Keys and the pointer on the surface: under an X server real input through
// XTEST (xdotool, as the real-window tests use), sent and delivered to the
// program before the clock starts, since its queue is where the program's
// part begins; offscreen, QTest events, which are handled inside the call.
class Input {
public:
    Input(DesignSurface &surface, bool real) : m_surface(surface), m_real(real) {}
    Time key(const Key &k) { return send({"key", k.xName}, [&] { QTest::keyClick(&m_surface, k.key, k.modifiers); }); }
    Time press(QPoint at)
    {
        waitOutDoubleClick();
        if (m_real)
            xdotool({"mousemove", at});
        settle();
        return send({"mousedown", "1"}, [&] { QTest::mousePress(window(), Qt::LeftButton, {}, at); });
    }
    Time move(QPoint to)
    {
        return send({"mousemove", to}, [&] { QTest::mouseMove(window(), to); });
    }
    Time release(QPoint at)
    {
        const Time t = send({"mouseup", "1"}, [&] { QTest::mouseRelease(window(), Qt::LeftButton, {}, at); });
        m_released.start();
        return t;
    }
    Time click(QPoint at)
    {
        waitOutDoubleClick();
        if (m_real)
            xdotool({"mousemove", at});
        settle();
        const Time t = send({"click", "1"}, [&] {
            QTest::mousePress(window(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(window(), Qt::LeftButton, {}, at);
        });
        m_released.start();
        return t;
    }

    // The keys go to the surface: it gets the focus back after another
    // window took it.
    void focusSurface()
    {
        if (!m_real || QGuiApplication::focusWindow() == window())
            return;
        m_surface.raise();
        m_surface.activateWindow();
        QElapsedTimer waited;
        waited.start();
        while (QGuiApplication::focusWindow() != window() && waited.elapsed() < 5000)
            settle();
        check(QGuiApplication::focusWindow() == window(), "the surface has the keyboard focus");
    }

private:
    struct Arg {
        Arg(const char *text) : text(text) {}
        Arg(QPoint surfacePoint) : point(surfacePoint) {}
        QByteArray text;
        std::optional<QPoint> point;
    };
    QWindow *window() const { return m_surface.windowHandle(); }

    // A press within the double-click interval of the last release would be
    // a double-click, which opens a control's text for editing.
    void waitOutDoubleClick()
    {
        if (!m_released.isValid())
            return;
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
        while (m_released.elapsed() < interval)
            QTest::qWait(10);
    }

    Time send(std::initializer_list<Arg> xArgs, const std::function<void()> &qtest)
    {
        if (!m_real)
            return timed(qtest);
        settle();
        xdotool(xArgs);
        const Stopwatch watch;
        settle();
        return {watch.wall(), watch.cpu()};
    }

    void xdotool(std::initializer_list<Arg> args)
    {
        std::vector<QByteArray> words{"xdotool"};
        for (const Arg &a : args) {
            if (a.point) {
                const QPoint global = m_surface.mapToGlobal(*a.point);
                words.push_back(QByteArray::number(global.x()));
                words.push_back(QByteArray::number(global.y()));
            } else {
                words.push_back(a.text);
            }
        }
        std::vector<char *> argv;
        for (QByteArray &w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        // Waited for without the event loop: the program handles the input
        // only once the clock runs.
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            check(false, "xdotool " + words[1].toStdString());
    }

    DesignSurface &m_surface;
    bool m_real;
    QElapsedTimer m_released;
};

class ProgramCase {
public:
    ProgramCase(int count, int runs, const QString &folder, bool realInput, Layout layout = Layout::Spread)
        : m_count(count), m_runs(runs), m_layout(layout),
          m_openPath(QDir(folder).filePath(QStringLiteral("design-%1-%2.vwd").arg(count).arg(int(layout)))),
          m_savePath(QDir(folder).filePath(QStringLiteral("saved-%1.vwd").arg(count))),
          m_windows(DesignerWindows::start(m_prompts, {})), m_document(*m_windows.document),
          m_palette(*m_windows.palette), m_surface(*m_windows.surface), m_input(m_surface, realInput)
    {
        settle();
        // The design's window is big enough for the spread controls.
        FormSettings window = m_document.window();
        const TwipScale scale = m_surface.twipScale();
        window.Width += scale.pixelsToTwipsX(surfaceSize.width()) - float(m_document.clientTwips().width());
        window.Height += scale.pixelsToTwipsY(surfaceSize.height()) - float(m_document.clientTwips().height());
        m_document.replace(window, designOf(count, layout), QString());
        m_prompts.path = m_openPath;
        check(m_palette.designFiles()->saveAs(), "the design file is written");
        m_document.replace(FormSettings{}, DesignState{}, QString());
        settle();
    }

    void measure(Results &results)
    {
        for (int run = 0; run < m_runs; ++run) {
            if (m_layout == Layout::OnGrid)
                measureMovesOnGrid(results);
            else
                measureOnce(results);
        }
    }

private:
    std::string at(const char *what) const { return std::string(what) + " (" + std::to_string(m_count) + ")"; }
    int undoIndex() const { return m_document.undoStack()->index(); }
    qsizetype selected() const { return m_document.selection().size(); }
    QAction *action(const char *name) const { return m_palette.action(QString::fromLatin1(name)); }
    QPoint centre() const { return {surfaceSize.width() / 2, surfaceSize.height() / 2}; }

    Time key(const Key &k)
    {
        m_input.focusSurface();
        return m_input.key(k);
    }

    void measureOnce(Results &r)
    {
        // File > Open…, with the design of the run before discarded.
        m_prompts.path = m_openPath;
        r.add("open the design file", timed([&] { action("mnuOpen")->trigger(); }));
        check(m_document.filePath() == m_openPath, at("the design file opened"));

        const int before = undoIndex();
        r.add("Ctrl+A", key(ctrlA));
        check(selected() == m_count, at("Ctrl+A selects every control"));
        r.add("Right arrow, all selected", key(right));
        check(undoIndex() == before + 1, at("the Right arrow moves the selection"));
        r.add("Shift+Right arrow, all selected", key(shiftRight));
        check(undoIndex() == before + 2, at("Shift+Right widens the selection"));
        r.add("Ctrl+Z of that arrow", key(undoKey));
        check(undoIndex() == before + 1, at("Ctrl+Z takes back the arrow"));
        r.add("Ctrl+Y of that arrow", key(redoKey));
        check(undoIndex() == before + 2, at("Ctrl+Y does the arrow again"));

        r.add("F4 (Properties), all selected", key(f4));
        PropertiesWindow &properties = *m_palette.propertiesWindow();
        check(properties.isVisible(), at("F4 shows the Properties window"));
        action("mnuProperties")->setChecked(false);
        settle();

        // Every Arrange command on the full selection, each taken back
        // (untimed) so that the next starts from the same design.
        const QMenu *arrange = m_palette.findChild<QMenu *>(QStringLiteral("mnuArrange"));
        for (QAction *command : arrange->actions()) {
            if (command->isSeparator())
                continue;
            const std::string name = "Arrange > " + command->text().remove(QLatin1Char('&')).toStdString();
            check(command->isEnabled(), at((name + " is offered").c_str()));
            const int index = undoIndex();
            r.add(name + ", all selected", timed([&] { command->trigger(); }));
            if (undoIndex() != index) {
                m_document.undoStack()->undo();
                settle();
            }
        }
        check(selected() == m_count, at("the Arrange commands keep the selection"));

        // A drag of the control in the middle, with everything selected.
        const std::optional<ControlRef> middle = m_surface.controlAt(centre());
        check(middle.has_value(), at("a control in the middle"));
        const QPoint start = middle ? m_surface.pixelRectOf(*middle).center() : centre();
        const ControlRef far = m_document.design().stacking().front();
        const float farLeft = m_document.design().control(far).Left;
        int index = undoIndex();
        r.add("press on a control, all selected", m_input.press(start));
        drag(r, start, "drag, all selected, per move", "release of that drag");
        check(undoIndex() == index + 1 && selected() == m_count && m_document.design().control(far).Left > farLeft,
              at("the drag moves every control"));

        index = undoIndex();
        r.add("Delete, all selected", key(deleteKey));
        check(undoIndex() == index + 1 && selected() == 0, at("Delete takes every control away"));
        r.add("Ctrl+Z of Delete", key(undoKey));
        check(undoIndex() == index, at("Ctrl+Z brings the controls back"));

        // A click on a control with nothing selected (Delete has cleared
        // the selection, and its undo leaves it so), a drag of that control
        // alone, then a click on a control of the full selection, which
        // keeps the selection (a click does not narrow it).
        const QPoint clickAt = middle ? m_surface.pixelRectOf(*middle).center() : centre();
        const std::optional<ControlRef> hit = m_surface.controlAt(clickAt);
        r.add("click a control", m_input.click(clickAt));
        check(selected() == 1 && hit && m_document.selection().contains(*hit),
              at("a click selects one control") + ", selected " + std::to_string(selected()));
        index = undoIndex();
        m_input.press(clickAt);
        drag(r, clickAt, "drag one control, per move", "release of that drag (one control)");
        check(undoIndex() == index + 1, at("the drag moves the control"));
        key(ctrlA);
        r.add("click a control, all selected", m_input.click(clickAt + QPoint(-120, -90)));
        check(selected() == m_count, at("a click on a selected control keeps the selection"));

        // File > Save, to another file, so that every run opens the same one.
        m_document.setFilePath(m_savePath);
        r.add("save the design file", timed([&] { action("mnuSave")->trigger(); }));
        check(!m_document.hasUnsavedChanges() && QFileInfo(m_savePath).size() > 0, at("the design is saved"));
    }

    // Moves of every control by whole steps of the grid, on a design whose
    // controls all stand on it.
    void measureMovesOnGrid(Results &r)
    {
        m_prompts.path = m_openPath;
        action("mnuOpen")->trigger();
        settle();
        check(m_document.filePath() == m_openPath, at("the design file on the grid opened"));
        key(ctrlA);
        check(selected() == m_count, at("Ctrl+A selects every control on the grid"));
        const int before = undoIndex();
        r.add("Right arrow, all selected, on the grid", key(right));
        r.add("Left arrow after it, all selected, on the grid", key(left));
        check(undoIndex() == before + 2, at("the arrows move the selection on the grid"));
        r.add("Ctrl+Z of that arrow, on the grid", key(undoKey));
        r.add("Ctrl+Y of that arrow, on the grid", key(redoKey));
        check(undoIndex() == before + 2, at("Ctrl+Z and Ctrl+Y of an arrow on the grid"));
        const std::optional<ControlRef> middle = m_surface.controlAt(centre());
        check(middle.has_value(), at("a control in the middle of the grid"));
        const QPoint start = middle ? m_surface.pixelRectOf(*middle).center() : centre();
        m_input.press(start);
        drag(r, start, "drag, all selected, per move, on the grid", "release of that drag, on the grid");
        check(undoIndex() == before + 3 && selected() == m_count, at("the drag moves every control on the grid"));
    }

    // The moves of a drag begun at start, each timed, then its release.
    void drag(Results &r, QPoint start, const char *move, const char *release)
    {
        QPoint at = start;
        for (int i = 0; i < 8; ++i) {
            at += QPoint(3, 2);
            r.add(move, m_input.move(at));
        }
        r.add(release, m_input.release(at));
    }

    int m_count;
    int m_runs;
    Layout m_layout;
    QString m_openPath;
    QString m_savePath;
    BenchPrompts m_prompts;
    DesignerWindows m_windows;
    Document &m_document;
    PaletteWindow &m_palette;
    DesignSurface &m_surface;
    Input m_input;
};

// ---------------------------------------------------------------------------
// The surface alone.

class SurfaceCase {
public:
    SurfaceCase(const DesignState &state, Layout layout)
        : m_state(state), m_prefix(layout == Layout::Spread ? "surface alone, spread: " : "surface alone, stacked: ")
    {
    }

    void measure(Results &r, int runs)
    {
        for (int run = 0; run < runs; ++run) {
            r.add(m_prefix + "first show", showSurface());
            r.add(m_prefix + "resize", timed([&] { m_surface->resize(m_surface->size() + QSize(1, 1)); }));
            r.add(m_prefix + "Align", timeAlign());
            r.add(m_prefix + "press", timePress());
            r.add(m_prefix + "release of a drag", timeDragRelease());
            r.add(m_prefix + "add", timeAdd());
            r.add(m_prefix + "Delete", timeDelete());
        }
        m_surface.reset();
    }

private:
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
    std::string m_prefix;
    std::unique_ptr<DesignSurface> m_surface;
};

void printTable(const Results &r, const std::vector<int> &counts, double Time::*of, const char *title)
{
    std::printf("\n%s, ms\n%-52s", title, "action");
    for (int count : counts)
        std::printf(" %10d", count);
    if (counts.size() == 2)
        std::printf(" %8s", "ratio");
    std::printf("\n");
    for (const std::string &action : r.actions()) {
        std::printf("%-52s", action.c_str());
        std::vector<std::optional<double>> figures;
        for (int count : counts) {
            figures.push_back(r.median(action, count, of));
            if (figures.back())
                std::printf(" %10.2f", *figures.back());
            else
                std::printf(" %10s", "-");
        }
        if (counts.size() == 2 && figures[0] && figures[1] && *figures[0] > 0)
            std::printf(" %8.1f", *figures[1] / *figures[0]);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Leaves the user's settings alone.
    QStandardPaths::setTestModeEnabled(true);
    EventCount count;
    events = &count;
    app.installEventFilter(&count);
    app.installNativeEventFilter(&count);
    const XServer server;
    xserver = &server;

    int programRuns = 3;
    int surfaceRuns = 5;
    std::vector<int> counts{small, large};
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--runs") && i + 1 < args.size())
            programRuns = surfaceRuns = std::max(1, args[++i].toInt());
        else if (args[i].toInt() > 0)
            counts = {args[i].toInt()};
    }
    const bool realInput = server.present();
    const QByteArray loadBefore = bench::loadAverage();

    QTemporaryDir folder;
    // Warms up the style, the painting code and the file code.
    {
        Results warm;
        SurfaceCase(designOf(50, Layout::Spread), Layout::Spread).measure(warm, 1);
        ProgramCase(small, 1, folder.path(), realInput).measure(warm);
    }
    faults = 0; // said already, and said again if the runs meet them

    Results results;
    for (int n : counts) {
        results.count = n;
        ProgramCase(n, programRuns, folder.path(), realInput).measure(results);
        ProgramCase(n, programRuns, folder.path(), realInput, Layout::OnGrid).measure(results);
        SurfaceCase(designOf(n, Layout::Spread), Layout::Spread).measure(results, surfaceRuns);
        SurfaceCase(designOf(n, Layout::Stacked), Layout::Stacked).measure(results, surfaceRuns);
    }

    std::printf("platform %s, %s; %dx%d-pixel window; median of %d runs of the program's actions, %d of the "
                "surface's alone; load average before %s, after %s; the last line is in processor time\n",
                qPrintable(QGuiApplication::platformName()),
                realInput ? "real input through XTEST" : "QTest events", surfaceSize.width(), surfaceSize.height(),
                programRuns, surfaceRuns, loadBefore.constData(), bench::loadAverage().constData());
    printTable(results, counts, &Time::cpu,
               server.serverTimed() ? "processor time of the program and the X server" : "processor time of the program");
    printTable(results, counts, &Time::wall, "time passed");
    if (faults > 0)
        std::printf("\n%d actions did not do what they should (see above): their figures mean nothing\n", faults);
    double slowest = 0;
    for (const std::string &action : results.actions())
        slowest = std::max(slowest, results.median(action, large, &Time::cpu).value_or(0));
    if (std::find(counts.begin(), counts.end(), large) != counts.end())
        std::printf("slowest action at 163835 controls: %.0f ms\n", slowest);
    return faults > 0 ? 1 : 0;
}
