// Saving and opening large designs: the file's bytes written and read, and
// the same through the disk, at 1,000, 10,000 and 32,767 controls of each
// of the five kinds the toolbar adds (up to every pool full, 5 x 32,767).
// Prints medians of a few runs; the goal is under 1 s each at the full size
// and a cost that grows linearly with the controls.
// Built with the widgets, it also opens the full design on a design surface,
// selects every control and presses Right and Left in turn 100 times: the
// memory the process holds then, with the undo history's budget in force
// and, for comparison, without it. Run it with QT_QPA_PLATFORM=offscreen or
// under an X server.
//   designfile_bench [runs]
#include "core/Design.h"
#include "designfile/DesignFileReader.h"
#include "designfile/DesignFileWriter.h"
#include "xmlfile/InterfaceXml.h"
#include "support/GridDesign.h"
#include "support/Timing.h"

#ifdef VANTREL_BENCH_WITH_SURFACE
#include "widgets/QtPrompts.h"
#include "surface/DesignSurface.h"

#include <QApplication>
#include <QKeyEvent>
#include <unistd.h>
#endif

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

using namespace vantrel;

namespace {

// perKind controls of each added kind, placed on a grid with fractional
// twips, with tooltips as a .dlg file gives them and a few deleted.
DesignDocument makeDocument(int perKind)
{
    Design design;
    bench::addGridControls(design, perKind, 0.1f, true);
    return {{QStringLiteral("Big"), 2745, 3135, 6885, 4620}, design.state()};
}

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "failed: %s\n", what);
        std::exit(1);
    }
}

struct Figures {
    double writeMs, readMs, saveMs, openMs, qtParseMs, qtWriteMs;
    qint64 bytes;
};

Figures measure(const DesignDocument &document, const QString &path, int runs)
{
    Figures f{};
    QByteArray bytes;
    f.writeMs = bench::medianWallMs(runs, [&] { bytes = designFileBytes(document); });
    f.bytes = bytes.size();
    require(readDesignFile(bytes, path).value() == document, "read back");
    f.readMs = bench::medianWallMs(runs, [&] { require(readDesignFile(bytes, path).succeeded(), "read"); });
    f.saveMs = bench::medianWallMs(runs, [&] { require(saveDesignFile(document, path).ok, "save"); });
    f.openMs = bench::medianWallMs(runs, [&] { require(loadDesignFile(path).succeeded(), "open"); });
    // For comparison: what QJsonDocument alone costs for the same JSON.
    QJsonDocument json;
    f.qtParseMs = bench::medianWallMs(runs, [&] { json = QJsonDocument::fromJson(bytes); });
    f.qtWriteMs = bench::medianWallMs(runs, [&] { require(!json.toJson(QJsonDocument::Indented).isEmpty(), "toJson"); });
    return f;
}

#ifdef VANTREL_BENCH_WITH_SURFACE
double residentMiB()
{
    long pages = 0, resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The undo history of arrow presses on a full selection of every pool full.
void measureArrowSteps()
{
    constexpr int presses = 100;
    std::printf("\nArrow steps on a full selection of 5 x 32,767 controls, %d presses (Right, Left, ...)\n", presses);
    std::printf("%-22s %12s %12s %11s %12s %10s\n", "undo budget", "RSS before", "RSS after", "steps kept",
                "kept MiB", "ms/press");
    for (const bool budget : {true, false}) {
        QtPrompts prompts;
        DesignSurface surface(prompts);
        if (!budget)
            surface.document().undoStack()->setBudget(std::numeric_limits<qint64>::max());
        {
            const Design::Batch batch(surface.document().design());
            for (ControlKind kind : exportedKinds) {
                for (int i = 0; i < ControlPool::maxIndex; ++i) {
                    const ControlRef ref = *surface.document().design().createElement(kind);
                    surface.document().design().setGeometry(ref, float(i % 97) * 120.0f, float(i / 97) * 60.0f, 1335.0f, 375.0f);
                    surface.document().design().setVisible(ref, true);
                }
            }
        }
        surface.document().setDesignMode(true);
        surface.document().selectAll();
        require(surface.document().selection().controls().size() == size_t(5 * ControlPool::maxIndex), "full selection");
        const double before = residentMiB();
        const double msPerPress = bench::wallMsOf([&] {
            for (int i = 0; i < presses; ++i) {
                QKeyEvent press(QEvent::KeyPress, i % 2 == 0 ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
                QApplication::sendEvent(&surface, &press);
            }
        }) / presses;
        require(surface.document().undoStack()->index() > 0, "the presses were steps");
        std::printf("%-22s %12.1f %12.1f %11d %12.1f %10.1f\n", budget ? "256 MiB" : "none (for comparison)",
                    before, residentMiB(), surface.document().undoStack()->count(),
                    double(surface.document().undoStack()->keptBytes()) / (1024.0 * 1024.0), msPerPress);
    }
    std::printf("RSS and kept in MiB; kept: the history's own estimate of what its steps hold, vectors\n"
                "counted at their capacity. RSS before holds what the file rows above freed.\n");
}
#endif

} // namespace

int main(int argc, char **argv)
{
#ifdef VANTREL_BENCH_WITH_SURFACE
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString path = dir.filePath(QStringLiteral("big.vwd"));

    std::printf("Design files, median of %d runs (2%% of controls deleted)\n", runs);
    std::printf("%9s %8s %9s %9s %9s %9s %11s %11s %13s %13s\n", "controls", "MB", "write ms", "read ms", "save ms",
                "open ms", "save us/ctl", "open us/ctl", "Qt parse ms", "Qt toJson ms");
    for (int perKind : {1000, 10000, 32767}) {
        const DesignDocument document = makeDocument(perKind);
        const int controls = perKind * int(exportedKinds.size());
        const Figures f = measure(document, path, runs);
        std::printf("%9d %8.2f %9.1f %9.1f %9.1f %9.1f %11.3f %11.3f %13.1f %13.1f\n", controls, f.bytes / 1e6,
                    f.writeMs, f.readMs, f.saveMs, f.openMs, f.saveMs * 1000 / controls, f.openMs * 1000 / controls,
                    f.qtParseMs, f.qtWriteMs);
    }
    std::printf("Qt parse: QJsonDocument::fromJson alone, part of every read. Qt toJson: QJsonDocument's own\n"
                "writer on the parsed document, without building its objects from the design.\n");
#ifdef VANTREL_BENCH_WITH_SURFACE
    measureArrowSteps();
#endif
    return 0;
}
