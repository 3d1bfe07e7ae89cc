// Opening large exported window descriptions: the bytes of an Interface.xml
// of 1,000, 10,000 and 32,767 controls of each exported kind (up to every
// pool full, 5 x 32,767) read into a design. Prints medians of a few runs;
// the goal is a cost that grows linearly with the controls, of the order of
// the design file's (designfile_bench).
//   xmlfile_bench [runs]
#include "core/Design.h"
#include "core/StartupWindow.h"
#include "xmlfile/InterfaceXml.h"
#include "support/GridDesign.h"
#include "support/Timing.h"
#include "xmlfile/InterfaceXmlReader.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

using namespace vantrel;

namespace {

const FormSettings placeFrom{StartupWindow::caption(), StartupWindow::left, StartupWindow::top,
                             StartupWindow::clientWidth, StartupWindow::clientHeight};

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "failed: %s\n", what);
        std::exit(1);
    }
}

// perKind controls of each exported kind on a grid with fractional twips,
// a few deleted, as the export writes them.
QByteArray makeDocument(int perKind)
{
    Design design;
    bench::addGridControls(design, perKind, 0.1f, false);
    const InterfaceXmlText text = buildInterfaceXml(
        gatherExportSnapshot(design, 6765, 4200, QStringLiteral("Big"), QStringLiteral("BigWnd")), u".");
    require(text.ok, "export");
    return QByteArray("\xFF\xFE", 2) +
           QByteArray(reinterpret_cast<const char *>(text.text.utf16()), text.text.size() * 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::printf("Interface.xml read into a design, median of %d runs (2%% of controls deleted)\n", runs);
    std::printf("%9s %8s %9s %11s\n", "controls", "MB", "read ms", "read us/ctl");
    for (int perKind : {1000, 10000, 32767}) {
        const QByteArray bytes = makeDocument(perKind);
        const double median = bench::medianWallMs(
            runs, [&] { require(readInterfaceXml(bytes, QStringLiteral("big.xml"), placeFrom).succeeded(), "read"); });
        const int controls = perKind * int(exportedKinds.size());
        std::printf("%9d %8.2f %9.1f %11.3f\n", controls, bytes.size() / 1e6, median, median * 1000 / controls);
    }
    return 0;
}
