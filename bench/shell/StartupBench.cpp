// Start-up to both windows shown, beside a minimal Qt program that shows two
// empty windows and the same program with one line of text in each, which
// pays for the fonts as any program that shows text does. Each run is a
// fresh process; the figures are medians, of the time from main() and of the
// process's CPU time from its start (loading its libraries included), which
// a busy machine moves less. Run it under an X server, as the
// offscreen platform shows text without fonts of the system.
//   startup_bench            runs all three kinds in turn and prints figures
//   startup_bench designer   (child) starts the designer, prints ms to shown
//   startup_bench minimal    (child) shows two empty windows, prints ms
//   startup_bench text       (child) shows two windows with a line of text each
//   startup_bench open FILE  (child) starts the designer with FILE, prints ms
// It also starts the designer with a design file and with a dialog file whose
// window caption is 20 MiB long, more than the window system takes at once.
// The designer's child runs the program's own windows: it opens the
// program's windows library as the program does and calls its entry with the
// program's command line, so that everything the program does from main()
// until both windows are on the screen is counted, and nothing else. The
// children keep their settings in a folder of the run's own. To compare two
// builds, VANTREL_BENCH_WINDOWS_LIBRARY names another build's windows library
// for the designer's child to run.
#include "commandline/WindowsEntry.h"
#include "support/Timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <vector>

namespace {

QElapsedTimer clockSinceMain;

// "wall cpu": ms from main(), and ms of CPU time since the process began.
void printFigures()
{
    std::printf("%.3f %.3f\n", clockSinceMain.nsecsElapsed() / 1e6, vantrel::bench::cpuMs());
}

enum class Kind { Minimal, Text };

// Watches the program's windows from inside its application object: once
// every window it shows has been exposed and painted, and there are at least
// the two of them, prints the figures and ends the process there.
class ShownWindows : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Looked at once the window has handled its exposure, as
        // QTest::qWaitForWindowExposed returns after it.
        if (event->type() == QEvent::Expose && watched->isWindowType())
            QMetaObject::invokeMethod(this, &ShownWindows::check, Qt::QueuedConnection);
        return false;
    }

private:
    void check()
    {
        int shown = 0;
        for (const QWindow *w : QGuiApplication::topLevelWindows()) {
            if (!w->isVisible())
                continue;
            if (!w->isExposed())
                return;
            ++shown;
        }
        if (shown < 2)
            return;
        printFigures();
        std::fflush(stdout);
        std::_Exit(0);
    }
};

// Runs where the program's application object is made.
void watchShownWindows()
{
    QCoreApplication::instance()->installEventFilter(new ShownWindows);
}

int runDesigner(char *program, char *file)
{
    const char *other = std::getenv("VANTREL_BENCH_WINDOWS_LIBRARY");
    void *library = ::dlopen(other && *other ? other : VANTREL_WINDOWS_LIBRARY, vantrel::windowsLibraryOpenMode);
    if (!library) {
        std::fprintf(stderr, "%s\n", ::dlerror());
        return 1;
    }
    const auto entry = reinterpret_cast<vantrel::WindowsEntry>(::dlsym(library, vantrel::windowsEntryName));
    if (!entry)
        return 1;
    qAddPreRoutine(watchShownWindows);
    std::vector<char *> arguments{program};
    if (file)
        arguments.push_back(file);
    arguments.push_back(nullptr);
    entry(int(arguments.size()) - 1, arguments.data());
    return 1; // the program ended before both windows showed
}

int runChild(int argc, char **argv, Kind kind)
{
    QApplication app(argc, argv);
    const auto window = [kind](const char *text) -> std::unique_ptr<QWidget> {
        if (kind == Kind::Text)
            return std::make_unique<QLabel>(QString::fromLatin1(text));
        return std::make_unique<QWidget>();
    };
    const std::unique_ptr<QWidget> first = window("Vantrel Window Designer");
    const std::unique_ptr<QWidget> second = window("New Dialog");
    first->resize(610, 55);
    second->resize(451, 280);
    second->show();
    first->show();
    if (!QTest::qWaitForWindowExposed(first.get()) || !QTest::qWaitForWindowExposed(second.get()))
        return 1;
    printFigures();
    return 0;
}

struct Figures {
    double wall = 0;
    double cpu = 0;
};

// The children's settings, apart from the user's and the same for every run.
QString settingsFolder;

Figures runOnce(const char *self, const char *mode, const QString &file = {})
{
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settingsFolder);
    p.setProcessEnvironment(environment);
    QStringList arguments{QString::fromLatin1(mode)};
    if (!file.isEmpty())
        arguments << file;
    p.start(QString::fromLocal8Bit(self), arguments);
    p.waitForFinished(30000);
    const QList<QByteArray> figures = p.readAllStandardOutput().trimmed().split(' ');
    return figures.size() == 2 ? Figures{figures[0].toDouble(), figures[1].toDouble()} : Figures{};
}

} // namespace

int main(int argc, char **argv)
{
    clockSinceMain.start();
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "designer")
        return runDesigner(argv[0], nullptr);
    if (mode == "minimal")
        return runChild(argc, argv, Kind::Minimal);
    if (mode == "text")
        return runChild(argc, argv, Kind::Text);
    if (mode == "open" && argc > 2)
        return runDesigner(argv[0], argv[2]);

    QCoreApplication app(argc, argv);
    const QTemporaryDir settings;
    settingsFolder = settings.path();
    const int runs = 15;
    std::vector<double> designer, minimal, text, designerCpu, minimalCpu, textCpu;
    for (int i = 0; i < runs; ++i) {
        const Figures m = runOnce(argv[0], "minimal"), t = runOnce(argv[0], "text"), d = runOnce(argv[0], "designer");
        minimal.push_back(m.wall);
        text.push_back(t.wall);
        designer.push_back(d.wall);
        minimalCpu.push_back(m.cpu);
        textCpu.push_back(t.cpu);
        designerCpu.push_back(d.cpu);
    }
    const auto report = [](const char *what, double m, double t, double d) {
        std::printf("start-up to both windows shown, %s\n", what);
        std::printf("  minimal two-window Qt program:           %8.2f ms\n", m);
        std::printf("  the same with a line of text in each:    %8.2f ms\n", t);
        std::printf("  Vantrel Window Designer:                 %8.2f ms\n", d);
        std::printf("  ratio to the minimal program:   %.2f\n", m > 0 ? d / m : 0.0);
        std::printf("  ratio to the program with text: %.2f (goal: at most 1.1)\n", t > 0 ? d / t : 0.0);
    };
    using vantrel::bench::median;
    std::printf("(medians of %d runs)\n", runs);
    report("from main()", median(minimal), median(text), median(designer));
    report("CPU time of the process", median(minimalCpu), median(textCpu), median(designerCpu));

    const QTemporaryDir dir;
    const QByteArray caption = "Start " + QByteArray(20 * 1024 * 1024, 'q');
    const QString design = dir.filePath(QStringLiteral("long.vwd"));
    const QString dialog = dir.filePath(QStringLiteral("long.dlg"));
    QFile designFile(design), dialogFile(dialog);
    if (!designFile.open(QIODevice::WriteOnly) || !dialogFile.open(QIODevice::WriteOnly))
        return 1;
    designFile.write(R"({"format": "Vantrel Window Designer design", "version": 1, "window": {"caption": ")" + caption +
                     R"(", "left": 2745, "top": 3135, "width": 6765, "height": 4200}, "counters": {"Label": 0,)"
                     R"( "TextBox": 0, "EditBox": 0, "CheckBox": 0, "OptionButton": 0, "Button": 0}, "elements": []})");
    dialogFile.write("Begin Form\r\n  Name = Dialog1\r\n  Text = " + caption +
                     "\r\n  Left = 2745\r\n  Top = 3135\r\n  Width = 6765\r\n  Height = 4200\r\nEnd\r\n");
    designFile.close();
    dialogFile.close();
    const int longRuns = 5;
    std::vector<double> longDesign, longDialog;
    for (int i = 0; i < longRuns; ++i) {
        longDesign.push_back(runOnce(argv[0], "open", design).wall);
        longDialog.push_back(runOnce(argv[0], "open", dialog).wall);
    }
    std::printf("start-up with a window caption of 20 MiB (median of %d runs; goal: at most 2000 ms)\n", longRuns);
    std::printf("  from a design file (.vwd):               %8.2f ms\n", vantrel::bench::median(longDesign));
    std::printf("  from a dialog file (.dlg):               %8.2f ms\n", vantrel::bench::median(longDialog));
    return 0;
}
