// Opening a design of 163,835 controls (5 kinds of 32,767) on a shown
// surface, with a screen reader attached and without one. Attached, the
// reader has walked the surface before and asks for its children again once
// the new design is in, as it does when told the children changed. Prints
// the median of 5 runs of each and their ratio (goal: below 1.2). Run with
// QT_QPA_PLATFORM=offscreen or under an X server.
#include "core/Design.h"
#include "document/Document.h"
#include "widgets/QtPrompts.h"
#include "support/Median.h"
#include "support/ShownSurface.h"
#include "surface/DesignSurface.h"
#include "surface/SurfaceAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <random>

using namespace vantrel;

namespace {

constexpr int runs = 5;
constexpr int perKind = 32767;
int eventsHeard = 0;

void hear(QAccessibleEvent *) { ++eventsHeard; }

DesignState largeDesign()
{
    Design design;
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> left(0, 13000);
    std::uniform_int_distribution<int> top(0, 8500);
    const ControlKind kinds[] = {ControlKind::Label, ControlKind::TextBox, ControlKind::CheckBox,
                                 ControlKind::OptionButton, ControlKind::Button};
    for (int i = 0; i < 5 * perKind; ++i) {
        const ControlRef ref = *design.createElement(kinds[i % 5]);
        design.setGeometry(ref, float(left(random)), float(top(random)), 900, 300);
        design.setWords(ref, QStringLiteral("Control %1").arg(i));
        design.setVisible(ref, true);
    }
    return design.state();
}

// One open of the design on a fresh shown surface, painted; milliseconds.
double openOnce(const DesignState &state, bool reader)
{
    QtPrompts prompts;
    DesignSurface surface(prompts);
    bench::showSurface(surface, {900, 600});
    QAccessibleInterface *iface = nullptr;
    if (reader) {
        iface = QAccessible::queryAccessibleInterface(&surface);
        iface->childCount();
    }
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    surface.document().open(surface.formSettings(), state, QStringLiteral("large.vwd"));
    surface.repaint();
    if (reader) {
        const int count = iface->childCount();
        if (count != 5 * perKind || !iface->child(count - 1))
            std::fprintf(stderr, "the reader sees %d children, not %d\n", count, 5 * perKind);
    }
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    setSurfaceAccessibilityListener(hear);
    const DesignState state = largeDesign();
    std::vector<double> off, on;
    for (int run = 0; run < runs; ++run) {
        off.push_back(openOnce(state, false));
        on.push_back(openOnce(state, true));
    }
    const double offMs = bench::median(off);
    const double onMs = bench::median(on);
    std::printf("open %d controls, accessibility off: %8.1f ms\n", 5 * perKind, offMs);
    std::printf("open %d controls, a reader attached: %8.1f ms (%d events)\n", 5 * perKind, onMs,
                eventsHeard / runs);
    std::printf("ratio: %.3f (goal: below 1.2)\n", onMs / offMs);
    return 0;
}
