// Start-up to both windows shown, beside a minimal Qt program that shows two
// empty windows. Each run is a fresh process; the figures are medians.
//   startup_bench            runs both kinds alternately and prints figures
//   startup_bench designer   (child) starts the designer, prints ms to shown
//   startup_bench minimal    (child) shows two empty windows, prints ms
#include "shell/DesignerWindows.h"
#include "shell/PaletteWindow.h"
#include "shell/QtPrompts.h"
#include "surface/DesignSurface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QElapsedTimer clockSinceMain;

int runChild(int argc, char **argv, bool designer)
{
    QApplication app(argc, argv);
    if (designer) {
        vantrel::QtPrompts prompts;
        vantrel::DesignerWindows w = vantrel::DesignerWindows::start(prompts, {});
        if (!QTest::qWaitForWindowExposed(w.palette.get()) || !QTest::qWaitForWindowExposed(w.surface))
            return 1;
        std::printf("%.3f\n", clockSinceMain.nsecsElapsed() / 1e6);
        return 0;
    }
    QWidget first, second;
    first.resize(610, 55);
    second.resize(451, 280);
    second.show();
    first.show();
    if (!QTest::qWaitForWindowExposed(&first) || !QTest::qWaitForWindowExposed(&second))
        return 1;
    std::printf("%.3f\n", clockSinceMain.nsecsElapsed() / 1e6);
    return 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double runOnce(const char *self, const char *mode)
{
    QProcess p;
    p.start(QString::fromLocal8Bit(self), {QString::fromLatin1(mode)});
    p.waitForFinished(30000);
    return p.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    clockSinceMain.start();
    if (argc > 1 && std::string(argv[1]) == "designer")
        return runChild(argc, argv, true);
    if (argc > 1 && std::string(argv[1]) == "minimal")
        return runChild(argc, argv, false);

    QCoreApplication app(argc, argv);
    const int runs = 15;
    std::vector<double> designer, minimal;
    for (int i = 0; i < runs; ++i) {
        minimal.push_back(runOnce(argv[0], "minimal"));
        designer.push_back(runOnce(argv[0], "designer"));
    }
    const double d = median(designer), m = median(minimal);
    std::printf("start-up to both windows shown (median of %d runs, from main())\n", runs);
    std::printf("  minimal two-window Qt program: %8.2f ms\n", m);
    std::printf("  Vantrel Window Designer:       %8.2f ms\n", d);
    std::printf("  ratio: %.2f (goal: at most 1.25)\n", m > 0 ? d / m : 0.0);
    return 0;
}
