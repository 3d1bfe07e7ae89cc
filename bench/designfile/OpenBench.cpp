// Opening the largest design, 5 kinds x 32,767 controls, as File > Open
// does: the time to read the file, and the time from the start of Open to
// the first paint of the design surface, with the memory at its peak on the
// way against the memory the open design keeps. The goal: under 150 ms to
// the first paint, and a peak under twice what is kept.
//
// Each Open runs in a fresh process of this program, so that its peak is
// its own. Run it with QT_QPA_PLATFORM=offscreen or under an X server.
//   designfile_open_bench [runs]
//   designfile_open_bench --write FILE      (the design file alone)
//   designfile_open_bench --open-once FILE  (one Open in this process)
//   designfile_open_bench --steps FILE      (the CPU time of each step of an Open)
//   designfile_open_bench --read FILE       (the quick reading alone, on one thread and on two)
#include "core/Design.h"
#include "designfile/DesignFileReader.h"
#include "designfile/DesignFileWriter.h"
#include "designfile/DocumentLoader.h"
#include "document/Document.h"
#include "shell/DesignFiles.h"
#include "support/ShownSurface.h"
#include "widgets/QtPrompts.h"
#include "widgets/ScreenTwips.h"
#include "xmlfile/InterfaceXml.h"
#include "surface/DesignSurface.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <malloc.h>
#include <unistd.h>
#include <utility>

using namespace vantrel;

namespace {

constexpr int perKind = ControlPool::maxIndex;

// Every pool of the five kinds the toolbar adds full, each control at a
// random place of a window of 1,000 x 730 pixels (the same every run), with
// texts as a .dlg file gives them: the design the scale figures are taken on.
DesignDocument largestDesign()
{
    constexpr float windowWidth = 15000, windowHeight = 10950; // twips
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> left(0, int(windowWidth) - 1);
    std::uniform_int_distribution<int> top(0, int(windowHeight) - 1);
    Design design;
    const Design::Batch batch(design);
    for (ControlKind kind : exportedKinds) {
        for (int i = 0; i < perKind; ++i) {
            const ControlRef ref = *design.createElement(kind);
            design.setGeometry(ref, float(left(random)) + 0.25f, float(top(random)) + 0.5f,
                               1335.0f + float(i % 13) * 0.1f, 375.0f);
            design.setWords(ref, QStringLiteral("Control %1 & more").arg(i + 1));
            design.setToolTip(ref, QStringLiteral("Control Name: Ctl_%1").arg(i + 1));
            design.setVisible(ref, i % 50 != 49);
        }
    }
    return {{QStringLiteral("Big"), 1500, 1500, windowWidth, windowHeight + 360}, design.state()};
}

// From /proc/self/status, in MiB: "VmRSS" now, "VmHWM" the peak.
double statusMiB(const char *field)
{
    double kib = 0;
    if (FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const size_t length = std::strlen(field);
        while (std::fgets(line, sizeof line, status)) {
            if (std::strncmp(line, field, length) == 0 && line[length] == ':')
                kib = std::atof(line + length + 1);
        }
        std::fclose(status);
    }
    return kib / 1024.0;
}

// What the heap holds in use, in MiB: freed memory that the allocator keeps
// for later is not memory the design keeps.
double heapInUseMiB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Starts the peak over from what the process holds now (Linux 4.0 and later).
bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// One Open in this process, on a surface shown empty; prints
// "cpu-ms wall-ms kept-MiB peak-MiB empty-MiB": kept, the heap in use once the design
// is painted; peak, the resident memory at its highest; both over what the
// process held with the empty surface, its resident memory then.
int openOnce(const QString &path)
{
    QtPrompts prompts;
    Document document;
    DesignSurface surface(document, prompts);
    DesignFiles files(prompts, document, surface, &surface);
    bench::showSurface(surface, QSize(1000, 730));
    bench::PaintCounter counter;
    surface.installEventFilter(&counter);
    QCoreApplication::processEvents();
    const double before = statusMiB("VmRSS");
    const double heapBefore = heapInUseMiB();
    if (!resetPeak())
        std::fprintf(stderr, "the peak memory cannot be reset here\n");
    const int paintsBefore = counter.paints;
    const bench::Stopwatch watch;
    files.openFile(path);
    while (counter.paints == paintsBefore && watch.wallMs() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    const double cpuTaken = watch.cpuMs();
    const double wallTaken = watch.wallMs();
    if (document.design().counter(ControlKind::Button) != perKind || counter.paints == paintsBefore) {
        std::fprintf(stderr, "the design was not opened and painted\n");
        return 1;
    }
    std::printf("%.2f %.2f %.2f %.2f %.2f\n", cpuTaken, wallTaken, heapInUseMiB() - heapBefore,
                statusMiB("VmHWM") - before, before);
    return 0;
}

// The same Open in its steps, as DesignFiles::load takes them; prints the
// CPU milliseconds of each, "read open-step release paint", then the heap
// in use after each, in MiB over what the empty surface held, then the
// wall-clock milliseconds of each (the reading uses a second core).
int openInSteps(const QString &path)
{
    QtPrompts prompts;
    Document document;
    DesignSurface surface(document, prompts);
    bench::showSurface(surface, QSize(1000, 730));
    bench::PaintCounter counter;
    surface.installEventFilter(&counter);
    QCoreApplication::processEvents();
    const int paintsBefore = counter.paints;
    const double heapBefore = heapInUseMiB();
    std::vector<double> heap, wall;
    QElapsedTimer clock;
    clock.start();
    double t = bench::cpuMs();
    const auto lap = [&] {
        heap.push_back(heapInUseMiB() - heapBefore);
        wall.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        const double now = bench::cpuMs();
        return now - std::exchange(t, now);
    };
    auto load = std::make_optional(
        loadDocument(path, document.window(), QLocale::system(), twipScaleOf(&surface)));
    const double read = lap();
    DesignDocument opened = load->takeValue();
    document.open(opened.window, std::move(opened.state), path);
    const double step = lap();
    load.reset();
    const double release = lap();
    while (counter.paints == paintsBefore)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    const double paint = lap();
    std::printf("%.2f %.2f %.2f %.2f   %.1f %.1f %.1f %.1f   %.2f %.2f %.2f %.2f\n", read, step, release, paint,
                heap[0], heap[1], heap[2], heap[3], wall[0], wall[1], wall[2], wall[3]);
    return 0;
}

// The quick reading of a file's bytes already in memory, on one thread and
// with the list of elements cut in two for a second one: the CPU and wall
// milliseconds of each, the median of some runs.
int readAlone(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    constexpr int runs = 9;
    for (const qsizetype secondThreadFrom : {qsizetype(bytes.size()) + 1, quickReadingSecondThreadFrom}) {
        std::vector<double> cpu, wall;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer clock;
            clock.start();
            const double before = bench::cpuMs();
            // Freed only after the figures are taken.
            const std::optional<DesignDocument> read = readDesignFileQuickly(bytes, {}, secondThreadFrom);
            cpu.push_back(bench::cpuMs() - before);
            wall.push_back(double(clock.nsecsElapsed()) / 1e6);
            if (!read)
                return 1;
        }
        std::printf("%s: %.1f ms CPU, %.1f ms wall, %.0f MB/s of wall\n",
                    secondThreadFrom > bytes.size() ? "one thread" : "two threads", bench::median(cpu),
                    bench::median(wall), double(bytes.size()) / 1e3 / bench::median(wall));
    }
    return 0;
}

struct OpenFigures {
    double cpuMs, wallMs, keptMiB, peakMiB, emptyMiB;
};

std::optional<OpenFigures> openInFreshProcess(const QString &path)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open-once"), path});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return std::nullopt;
    OpenFigures f{};
    if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf %lf %lf", &f.cpuMs, &f.wallMs,
                    &f.keptMiB, &f.peakMiB, &f.emptyMiB) != 5)
        return std::nullopt;
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--open-once"))
        return openOnce(arguments[2]);
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--steps"))
        return openInSteps(arguments[2]);
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--read"))
        return readAlone(arguments[2]);
    // The file alone, to profile an Open of it with --open-once.
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--write"))
        return saveDesignFile(largestDesign(), arguments[2]).ok ? 0 : 1;
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString path = dir.filePath(QStringLiteral("largest.vwd"));
    qint64 bytes = 0;
    {
        const DesignDocument document = largestDesign();
        const QByteArray file = designFileBytes(document);
        bytes = file.size();
        if (!saveDesignFile(document, path).ok)
            return 1;
        if (!(readDesignFile(file, path).value() == document)) {
            std::fprintf(stderr, "the design did not read back as written\n");
            return 1;
        }
    }

    std::vector<double> readCpu, readWall;
    for (int r = 0; r < runs; ++r) {
        const bench::Stopwatch watch;
        if (!loadDesignFile(path).succeeded())
            return 1;
        readCpu.push_back(watch.cpuMs());
        readWall.push_back(watch.wallMs());
    }
    std::vector<double> openCpu, openWall, kept, peak, empty;
    for (int r = 0; r < runs; ++r) {
        const std::optional<OpenFigures> f = openInFreshProcess(path);
        if (!f) {
            std::fprintf(stderr, "an Open failed\n");
            return 1;
        }
        openCpu.push_back(f->cpuMs);
        openWall.push_back(f->wallMs);
        kept.push_back(f->keptMiB);
        peak.push_back(f->peakMiB);
        empty.push_back(f->emptyMiB);
    }
    const double mb = double(bytes) / 1e6;
    std::printf("Opening 5 x %d controls, a %.2f MB design file; median of %d runs\n", perKind, mb, runs);
    std::printf("read the file:          %8.1f ms CPU %8.1f ms wall %8.1f MB/s (of CPU)\n", bench::median(readCpu),
                bench::median(readWall), mb / (bench::median(readCpu) / 1e3));
    std::printf("Open to the first paint: %7.1f ms CPU %8.1f ms wall\n", bench::median(openCpu),
                bench::median(openWall));
    std::printf("memory: kept %.1f MiB, peak %.1f MiB over what the empty surface held, %.2f times the kept\n"
                "(kept: the heap in use after the first paint; peak: the resident memory at its highest;\n"
                "the process held %.1f MiB with the empty surface)\n",
                bench::median(kept), bench::median(peak), bench::median(peak) / bench::median(kept), bench::median(empty));
    return 0;
}
