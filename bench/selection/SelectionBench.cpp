// Select All at 10,000 controls, then one arrow-key step of the whole
// selection: the time of each, the paint it causes included. Prints figures;
// run with QT_QPA_PLATFORM=offscreen or under an X server.
#include "widgets/QtPrompts.h"
#include "support/Median.h"
#include "support/ShownSurface.h"
#include "surface/DesignSurface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vantrel;

namespace {

constexpr int controls = 10000;
constexpr int runs = 5;

// Controls spread over a 900 x 600 pixel surface, each kind in turn.
void fill(DesignSurface &surface)
{
    const ControlKind kinds[] = {ControlKind::Label, ControlKind::TextBox, ControlKind::CheckBox,
                                 ControlKind::OptionButton, ControlKind::Button};
    Design &design = surface.document().design();
    for (int i = 0; i < controls; ++i) {
        const auto ref = design.createElement(kinds[i % 5]);
        design.setGeometry(*ref, float((i * 397) % 12000), float((i * 211) % 8000), 900, 300);
        design.setWords(*ref, QStringLiteral("Control %1").arg(i));
        design.setVisible(*ref, true);
    }
}

// Runs the action, then lets the surface paint what it asked to: the time the
// user waits for the result on screen.
double timed(DesignSurface &surface, const std::function<void()> &action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    surface.repaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QtPrompts prompts;
    DesignSurface surface(prompts);
    surface.document().setDesignMode(true);
    bench::showSurface(surface, {900, 600});
    fill(surface);
    surface.repaint();

    std::vector<double> selectAll, step;
    for (int run = 0; run < runs; ++run) {
        surface.document().clearSelection();
        surface.repaint();
        selectAll.push_back(timed(surface, [&surface] { surface.document().selectAll(); }));
        step.push_back(timed(surface, [&surface] { QTest::keyClick(&surface, Qt::Key_Right); }));
    }
    std::printf("controls: %d (median of %d runs)\n", controls, runs);
    std::printf("select all: %.2f ms\n", vantrel::bench::median(selectAll));
    std::printf("one arrow step of the selection: %.2f ms\n", vantrel::bench::median(step));
    return 0;
}
