// Saving and opening large designs: the file's bytes written and read, and
// the same through the disk, at 1,000, 10,000 and 32,767 controls of each
// of the five kinds the toolbar adds (up to every pool full, 5 x 32,767).
// Prints medians of a few runs; the goal is under 1 s each at the full size
// and a cost that grows linearly with the controls.
//   designfile_bench [runs]
#include "core/Design.h"
#include "designfile/DesignFileReader.h"
#include "designfile/DesignFileWriter.h"
#include "export/InterfaceXml.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace vantrel;

namespace {

// perKind controls of each added kind, placed on a grid with fractional
// twips, with tooltips as a .dlg file gives them and a few deleted.
DesignDocument makeDocument(int perKind)
{
    Design design;
    for (ControlKind kind : exportedKinds) {
        for (int i = 0; i < perKind; ++i) {
            const ControlRef ref = *design.createElement(kind);
            design.setGeometry(ref, float(i % 97) * 120.5625f, float(i / 97) * 60.25f - 300.0f,
                               1335.0f + float(i % 13) * 0.1f, 375.0f);
            design.setWords(ref, QStringLiteral("Control %1 & more").arg(i + 1));
            design.setToolTip(ref, QStringLiteral("Control Name: Ctl_%1").arg(i + 1));
            design.setVisible(ref, i % 50 != 49);
        }
    }
    return {{QStringLiteral("Big"), 2745, 3135, 6885, 4620}, design.state()};
}

double medianMs(int runs, const std::function<void()> &run)
{
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        run();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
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
    f.writeMs = medianMs(runs, [&] { bytes = designFileBytes(document); });
    f.bytes = bytes.size();
    require(readDesignFile(bytes, path).value() == document, "read back");
    f.readMs = medianMs(runs, [&] { require(readDesignFile(bytes, path).succeeded(), "read"); });
    f.saveMs = medianMs(runs, [&] { require(saveDesignFile(document, path).ok, "save"); });
    f.openMs = medianMs(runs, [&] { require(loadDesignFile(path).succeeded(), "open"); });
    // For comparison: what QJsonDocument alone costs for the same JSON.
    QJsonDocument json;
    f.qtParseMs = medianMs(runs, [&] { json = QJsonDocument::fromJson(bytes); });
    f.qtWriteMs = medianMs(runs, [&] { require(!json.toJson(QJsonDocument::Indented).isEmpty(), "toJson"); });
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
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
    return 0;
}
