// The add command at growing pool sizes, and repainting a strip of the surface
// with few and with many controls. Prints figures; run with
// QT_QPA_PLATFORM=offscreen or under an X server.
#include "shell/QtPrompts.h"
#include "surface/DesignSurface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>

using namespace vantrel;

namespace {

// Fills the Option pool up to `count` controls, then times one add through
// the command and its repaint.
void benchAddAt(int count)
{
    QtPrompts prompts;
    DesignSurface surface(prompts);
    surface.show();
    if (!QTest::qWaitForWindowExposed(&surface))
        std::printf("  (the surface was not shown)\n");
    for (int i = 1; i < count; ++i)
        surface.addControl(ControlKind::OptionButton);
    surface.repaint();
    QElapsedTimer t;
    t.start();
    surface.addControl(ControlKind::OptionButton);
    surface.repaint();
    const double ms = t.nsecsElapsed() / 1e6;
    std::printf("  add with %6d controls of one kind: %8.3f ms (goal: at most 20 ms)\n", count, ms);
}

// Repaints a thin strip, as a drag outline needs, 200 times.
void benchStrip(int controls)
{
    QtPrompts prompts;
    DesignSurface surface(prompts);
    surface.resize(900, 600);
    surface.show();
    if (!QTest::qWaitForWindowExposed(&surface))
        std::printf("  (the surface was not shown)\n");
    const ControlKind kinds[] = {ControlKind::Label, ControlKind::TextBox, ControlKind::CheckBox,
                                 ControlKind::OptionButton, ControlKind::Button};
    for (int i = 0; i < controls; ++i) {
        const auto ref = surface.design().createElement(kinds[i % 5]);
        surface.design().setGeometry(*ref, float((i * 397) % 12000), float((i * 211) % 8000), 900, 300);
        surface.design().setVisible(*ref, true);
    }
    surface.repaint();
    const int rounds = 200;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i)
        surface.repaint(QRect(100 + (i % 50), 100, 300, 2));
    const double us = t.nsecsElapsed() / 1e3 / rounds;
    std::printf("  strip repaint with %6d controls: %8.1f us\n", controls, us);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::printf("add command\n");
    for (int count : {100, 1000, 32767})
        benchAddAt(count);
    std::printf("strip repaint (goal: within 2x of each other)\n");
    benchStrip(10);
    benchStrip(10000);
    return 0;
}
