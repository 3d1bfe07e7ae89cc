// Select All at 10,000 controls, then one arrow-key step of the whole
// selection: the time of each, the paint it causes included. Prints figures;
// run with QT_QPA_PLATFORM=offscreen or under an X server.
#include "widgets/QtPrompts.h"
#include "support/ShownSurface.h"
#include "support/SpreadControls.h"
#include "surface/DesignSurface.h"

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <vector>

using namespace vantrel;

namespace {

constexpr int controls = 10000;
constexpr int runs = 5;

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QtPrompts prompts;
    DesignSurface surface(prompts);
    surface.document().setDesignMode(true);
    bench::showSurface(surface, {900, 600});
    bench::addSpreadControls(surface.document().design(), controls);
    surface.repaint();

    std::vector<double> selectAll, step;
    for (int run = 0; run < runs; ++run) {
        surface.document().clearSelection();
        surface.repaint();
        selectAll.push_back(bench::paintedMs(surface, [&surface] { surface.document().selectAll(); }));
        step.push_back(bench::paintedMs(surface, [&surface] { QTest::keyClick(&surface, Qt::Key_Right); }));
    }
    std::printf("controls: %d (median of %d runs)\n", controls, runs);
    std::printf("select all: %.2f ms\n", vantrel::bench::median(selectAll));
    std::printf("one arrow step of the selection: %.2f ms\n", vantrel::bench::median(step));
    return 0;
}
