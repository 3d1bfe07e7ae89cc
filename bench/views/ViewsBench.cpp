// Ctrl+A at 163,835 controls (every pool full but the edit boxes') with the
// Properties window and the Control List shown: the time of Select All on
// the surface and of Ctrl+A in the list, each until both windows and the
// surface have painted what it changed. Also the time to open such a design
// with the list shown. Prints figures; run with QT_QPA_PLATFORM=offscreen or
// under an X server.
#include "document/Document.h"
#include "shell/ControlListModel.h"
#include "shell/ControlListWindow.h"
#include "shell/DesignerWindows.h"
#include "shell/PaletteWindow.h"
#include "shell/PropertiesWindow.h"
#include "widgets/QtPrompts.h"
#include "core/TwipScale.h"
#include "support/Timing.h"
#include "surface/DesignSurface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTest>
#include <QTableView>
#include <QUndoStack>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vantrel;

namespace {

constexpr int runs = 5;

DesignState fullDesign()
{
    Document scratch;
    Design &design = scratch.design();
    const ControlKind kinds[] = {ControlKind::Label, ControlKind::TextBox, ControlKind::CheckBox,
                                 ControlKind::OptionButton, ControlKind::Button};
    int i = 0;
    for (ControlKind kind : kinds) {
        while (const auto ref = design.createElement(kind)) {
            design.setGeometry(*ref, float((i * 397) % 12000), float((i * 211) % 8000), 900, 300);
            design.setWords(*ref, QStringLiteral("Control %1").arg(i));
            design.setVisible(*ref, true);
            ++i;
        }
    }
    return design.state();
}

// What the user waits for after one action, in three parts: the action
// with every handler it runs and the deferred refresh of the Properties
// window; the paints of the two windows; the paint of the surface.
struct Times {
    double handlers = 0, views = 0, surface = 0;
    // The program's own processor time over the three: what other programs
    // on a busy machine do not swell.
    double cpu = 0;
    double total() const { return handlers + views + surface; }
};

Times timed(const std::function<void()> &action, const std::vector<QWidget *> &views, QWidget *surface)
{
    Times t;
    const double cpuBefore = bench::cpuMs();
    QElapsedTimer timer;
    timer.start();
    action();
    QCoreApplication::processEvents();
    t.handlers = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    for (QWidget *w : views)
        w->repaint();
    t.views = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    surface->repaint();
    t.surface = double(timer.nsecsElapsed()) / 1e6;
    t.cpu = bench::cpuMs() - cpuBefore;
    return t;
}

void print(const char *what, const std::vector<Times> &runs)
{
    std::vector<double> total, handlers, views, surface, cpu;
    for (const Times &t : runs) {
        cpu.push_back(t.cpu);
        total.push_back(t.total());
        handlers.push_back(t.handlers);
        views.push_back(t.views);
        surface.push_back(t.surface);
    }
    std::printf("%s (median of %zu): %.2f ms = handlers %.2f + Properties and list paint %.2f + surface paint %.2f;"
                " processor %.2f ms\n",
                what, runs.size(), bench::median(total), bench::median(handlers), bench::median(views),
                bench::median(surface), bench::median(cpu));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Leaves the user's settings alone.
    QStandardPaths::setTestModeEnabled(true);
    QtPrompts prompts;
    DesignerWindows windows = DesignerWindows::start(prompts, {});
    Document &document = *windows.document;
    PaletteWindow &palette = *windows.palette;
    // --without-views: the same actions with neither window, for comparison.
    const bool views = !app.arguments().contains(QStringLiteral("--without-views"));
    palette.action(QStringLiteral("mnuProperties"))->setChecked(views);
    palette.action(QStringLiteral("mnuControlList"))->setChecked(views);
    ControlListWindow &list = *palette.controlListWindow();
    PropertiesWindow &properties = *palette.propertiesWindow();
    // Figures of windows that never came on screen would time no paint.
    const auto cameOnScreen = [](QWidget &window) {
        if (QTest::qWaitForWindowExposed(&window))
            return true;
        std::fprintf(stderr, "views_bench: \"%s\" did not come on screen\n", qPrintable(window.windowTitle()));
        return false;
    };
    if (views && !(cameOnScreen(list) && cameOnScreen(properties)))
        return 1;
    std::vector<QWidget *> shown;
    if (views)
        shown = {list.view()->viewport(), &properties};

    const DesignState state = fullDesign();
    const Times open = timed([&] { document.open(document.window(), state, QString()); }, shown, windows.surface);
    const int rows = list.model()->rowCount();

    std::vector<Times> surfaceAll, listAll, clear;
    for (int run = 0; run < runs; ++run) {
        clear.push_back(timed([&] { document.clearSelection(); }, shown, windows.surface));
        surfaceAll.push_back(timed(
            [&] {
                windows.surface->activateWindow();
                QTest::keyClick(windows.surface, Qt::Key_A, Qt::ControlModifier);
            },
            shown, windows.surface));
        document.clearSelection();
        QCoreApplication::processEvents();
        windows.surface->repaint();
        listAll.push_back(timed([&] { QTest::keyClick(list.view(), Qt::Key_A, Qt::ControlModifier); }, shown,
                                windows.surface));
    }
    std::printf("controls listed: %d, selected after Ctrl+A: %lld%s\n", rows,
                static_cast<long long>(document.selection().size()), views ? "" : " (windows not shown)");
    print("open the design", {open});
    print("Ctrl+A on the surface", surfaceAll);
    print("Ctrl+A in the list", listAll);
    print("clearing the selection", clear);

    // The two windows over a document of their own, with no surface: their
    // own share of the same actions.
    Document alone;
    alone.setDesignMode(true);
    alone.replace(alone.window(), state, QString());
    PropertiesWindow aloneProperties(alone, TwipScale{}, nullptr);
    ControlListWindow aloneList(alone, [](ControlRef) {}, nullptr);
    aloneProperties.show();
    aloneList.show();
    if (!cameOnScreen(aloneList) || !cameOnScreen(aloneProperties))
        return 1;
    QWidget nothing;
    const std::vector<QWidget *> aloneShown{aloneList.view()->viewport(), &aloneProperties};
    std::vector<Times> docAll, aloneListAll, oneControl, deleteAll;
    for (int run = 0; run < runs; ++run) {
        alone.clearSelection();
        QCoreApplication::processEvents();
        docAll.push_back(timed([&] { alone.selectAll(); }, aloneShown, &nothing));
        alone.clearSelection();
        QCoreApplication::processEvents();
        aloneListAll.push_back(
            timed([&] { QTest::keyClick(aloneList.view(), Qt::Key_A, Qt::ControlModifier); }, aloneShown, &nothing));
        oneControl.push_back(timed([&] { alone.selectOnly(alone.design().stacking()[size_t(run * 1000)]); },
                                   aloneShown, &nothing));
        alone.selectAll();
        QCoreApplication::processEvents();
        deleteAll.push_back(timed([&] { alone.deleteSelection(); }, aloneShown, &nothing));
        // Untimed: the next run starts from the whole design again.
        alone.undoStack()->undo();
        QCoreApplication::processEvents();
    }
    std::printf("without a surface:\n");
    print("  Select All in the document", docAll);
    print("  Ctrl+A in the list", aloneListAll);
    print("  one control selected after all", oneControl);
    print("  Delete of every control", deleteAll);
    return 0;
}
