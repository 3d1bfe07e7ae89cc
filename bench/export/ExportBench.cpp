// Export of large designs: gathering the pools, building the document and
// writing Interface.xml, at several design sizes up to every pool full
// (5 x 32,767 controls). Prints medians of a few runs; the goal is a cost
// that grows linearly with the controls and at least 100 MB/s of output.
//   export_bench [runs]
#include "core/Design.h"
#include "xmlfile/InterfaceXml.h"
#include "xmlfile/InterfaceXmlExport.h"
#include "xmlfile/UnicodeFile.h"
#include "support/GridDesign.h"
#include "support/Median.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace vantrel;

namespace {

// perKind controls in each exported pool, placed on a grid with fractional
// twips so that every number needs the full conversion.
std::unique_ptr<Design> makeDesign(int perKind)
{
    auto design = std::make_unique<Design>();
    vantrel::bench::addGridControls(*design, perKind, 1.0f, false);
    return design;
}

struct Figures {
    double gatherMs, buildMs, writeMs, totalMs;
    qint64 bytes;
};

// One export in its three parts: gather the pools, build the text, write
// the file. The sum is what exportInterfaceXml costs after the gathering.
Figures measure(const Design &design, const QString &folder, int runs)
{
    std::vector<double> gather, build, write, total;
    qint64 bytes = 0;
    const QString path = interfaceXmlPath(folder);
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        const ExportSnapshot s = gatherExportSnapshot(design, 6765, 4200, QStringLiteral("Big"), QStringLiteral("Big"));
        const qint64 t1 = t.nsecsElapsed();
        const InterfaceXmlText doc = buildInterfaceXml(s, u".");
        const qint64 t2 = t.nsecsElapsed();
        const FileWriteResult saved = doc.ok ? saveUnicode(doc.text, path) : FileWriteResult{false, doc.failure};
        const qint64 t3 = t.nsecsElapsed();
        if (!saved.ok) {
            std::fprintf(stderr, "export failed: %s\n", qPrintable(saved.error));
            std::exit(1);
        }
        bytes = QFileInfo(path).size();
        gather.push_back(t1 / 1e6);
        build.push_back((t2 - t1) / 1e6);
        write.push_back((t3 - t2) / 1e6);
        total.push_back(t3 / 1e6);
    }
    return {vantrel::bench::median(gather), vantrel::bench::median(build), vantrel::bench::median(write), vantrel::bench::median(total), bytes};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    std::printf("Interface.xml export, median of %d runs (2%% of controls deleted)\n", runs);
    std::printf("%10s %10s %10s %10s %10s %10s %12s %12s %10s\n", "controls", "gather ms", "build ms", "write ms",
                "total ms", "MB", "us/control", "build MB/s", "all MB/s");
    double perControlSmall = 0, perControlFull = 0;
    for (int perKind : {200, 2000, 10000, 32767}) {
        const auto design = makeDesign(perKind);
        const int controls = perKind * int(exportedKinds.size());
        const Figures f = measure(*design, dir.path(), runs);
        const double mb = f.bytes / 1e6;
        const double perControl = f.totalMs * 1000.0 / controls;
        std::printf("%10d %10.2f %10.2f %10.2f %10.2f %10.2f %12.3f %12.0f %10.0f\n", controls, f.gatherMs,
                    f.buildMs, f.writeMs, f.totalMs, mb, perControl, mb / (f.buildMs / 1000.0),
                    mb / (f.totalMs / 1000.0));
        if (controls == 1000)
            perControlSmall = perControl;
        if (perKind == 32767)
            perControlFull = perControl;
    }
    std::printf("time per control: %.3f us at 1,000 controls, %.3f us at 163,835 controls (ratio %.2f; 1.00 is linear)\n",
                perControlSmall, perControlFull, perControlFull / perControlSmall);
    return 0;
}
