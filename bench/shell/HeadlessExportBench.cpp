// The export without windows as a build runs it: a 100-block dialog file
// exported by `vantrel-designer --export`, one process after the other, with
// neither DISPLAY nor QT_QPA_PLATFORM set. The goals are under 50 ms per run,
// whole process, and at most 1.2 times the same export in a process that
// links QtCore alone: the program must not pay for libraries it does not use.
// Beside it, for scale: starting a process that does nothing, a QtCore
// process that does nothing, the program's own start-up (--version), the
// QtCore-only export (this program, as its own child), and the export inside
// one process.
//   headless_export_bench [runs]          runs every kind and prints figures
//   headless_export_bench core FILE OUT   (child) the export, QtCore only
//   headless_export_bench idle            (child) QtCore started, nothing done
#include "designfile/HeadlessExport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace vantrel;

namespace {

// One form and 99 controls of every kind a dialog file names.
QByteArray hundredBlockDialog()
{
    const char *kinds[] = {"Label", "TextBox", "CheckBox", "OptionBtn", "Button", "EditBox"};
    QString text = QStringLiteral("Begin Form\r\n   Name = Dialog1\r\n   Text = Benchmark\r\n   Left = 1500\r\n"
                                  "   Top = 1500\r\n   Width = 9000\r\n   Height = 7500\r\nEnd\r\n");
    for (int i = 1; i < 100; ++i) {
        text += QStringLiteral("Begin %1\r\n   Name = Control_%2\r\n   Text = Control %2 & more\r\n"
                               "   Left = %3\r\n   Top = %4\r\n   Width = 1215\r\n   Height = 375\r\nEnd\r\n")
                    .arg(QLatin1String(kinds[i % 6]))
                    .arg(i)
                    .arg(120 + (i % 6) * 1320)
                    .arg(120 + (i / 6) * 420);
    }
    return text.toLatin1();
}

struct Figures {
    double meanMs = 0;
    double medianMs = 0;
};

// Runs the program `runs` times in a row, each run a whole process, and
// fails the benchmark when one of them does not end with status 0.
Figures timeProcesses(const QString &program, const QStringList &arguments, const QString &folder, int runs)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    std::vector<double> each;
    QElapsedTimer all;
    all.start();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer one;
        one.start();
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder);
        process.start(program, arguments);
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
            std::exit(1);
        }
        each.push_back(one.nsecsElapsed() / 1e6);
    }
    const double total = all.nsecsElapsed() / 1e6;
    std::sort(each.begin(), each.end());
    return {total / runs, each[each.size() / 2]};
}

int runCoreChild(const char *file, const char *out)
{
    HeadlessExportRequest request;
    request.outputPath = QString::fromLocal8Bit(out);
    request.file = QString::fromLocal8Bit(file);
    return static_cast<int>(exportHeadless(request, QLocale::system()).status);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "core") == 0)
        return runCoreChild(argv[2], argv[3]);
    if (argc == 2 && std::strcmp(argv[1], "idle") == 0)
        return 0;

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    QTemporaryDir dir;
    QFile dialog(dir.filePath(QStringLiteral("hundred.dlg")));
    if (!dir.isValid() || !dialog.open(QIODevice::WriteOnly) || dialog.write(hundredBlockDialog()) < 0)
        return 1;
    dialog.close();

    const QString designer = QStringLiteral(VANTREL_PROGRAM);
    const QStringList exportArguments{QStringLiteral("--export"), QStringLiteral("Interface.xml"),
                                      QStringLiteral("--caption"), QStringLiteral("Benchmark"),
                                      QStringLiteral("--window-id"), QStringLiteral("Bench"),
                                      QStringLiteral("hundred.dlg")};

    QElapsedTimer inProcess;
    inProcess.start();
    for (int i = 0; i < runs; ++i)
        runCoreChild(qPrintable(dialog.fileName()), qPrintable(dir.filePath(QStringLiteral("inprocess.xml"))));
    const double inProcessMs = inProcess.nsecsElapsed() / 1e6 / runs;

    const Figures nothing = timeProcesses(QStringLiteral("/bin/true"), {}, dir.path(), runs);
    const Figures version = timeProcesses(designer, {QStringLiteral("--version")}, dir.path(), runs);
    const Figures core = timeProcesses(QCoreApplication::applicationFilePath(),
                                       {QStringLiteral("core"), QStringLiteral("hundred.dlg"),
                                        QStringLiteral("core.xml")},
                                       dir.path(), runs);
    const Figures idle = timeProcesses(QCoreApplication::applicationFilePath(), {QStringLiteral("idle")},
                                       dir.path(), runs);
    const Figures designerExport = timeProcesses(designer, exportArguments, dir.path(), runs);

    std::printf("A 100-block dialog file, %d runs in a row, each a whole process (mean, median ms per run)\n", runs);
    std::printf("  %-58s %8.2f %8.2f\n", "vantrel-designer --export (goal: under 50 ms)", designerExport.meanMs,
                designerExport.medianMs);
    std::printf("  %-58s %8.2f %8.2f\n", "vantrel-designer --version (start-up and libraries)", version.meanMs,
                version.medianMs);
    std::printf("  %-58s %8.2f %8.2f\n", "the same export in a process linking QtCore alone", core.meanMs,
                core.medianMs);
    std::printf("  %-58s %8.2f %8.2f\n", "a process linking QtCore alone, doing nothing", idle.meanMs,
                idle.medianMs);
    std::printf("  %-58s %8.2f %8.2f\n", "/bin/true (starting a process)", nothing.meanMs, nothing.medianMs);
    std::printf("  %-58s %8.2f\n", "the export inside this process, no start-up", inProcessMs);
    const auto ratio = [](const Figures &a, const Figures &b) { return b.medianMs > 0 ? a.medianMs / b.medianMs : 0; };
    std::printf("ratio of vantrel-designer --export (medians) to\n");
    std::printf("  the same export linking QtCore alone:  %5.2f (goal: at most 1.2)\n", ratio(designerExport, core));
    std::printf("  a QtCore process doing nothing:        %5.2f\n", ratio(designerExport, idle));
    std::printf("ratio of vantrel-designer --version to a QtCore process doing nothing: %5.2f\n",
                ratio(version, idle));
    return 0;
}
