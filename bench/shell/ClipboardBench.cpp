// Copy, Paste and Duplicate of 10,000 controls through the Edit menu's
// items, each with the paint it causes: the time the user waits for the
// copies on screen. The goal for a paste is under 100 ms. Prints figures;
// run with QT_QPA_PLATFORM=offscreen or under an X server.
#include "designfile/DesignFileReader.h"
#include "shell/ClipboardCommands.h"
#include "shell/DesignerWindows.h"
#include "shell/PaletteWindow.h"
#include "widgets/QtPrompts.h"
#include "support/ShownSurface.h"
#include "support/SpreadControls.h"
#include "surface/DesignSurface.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QUndoStack>
#include <cstdio>
#include <vector>

using namespace vantrel;

namespace {

constexpr int controls = 10000;
constexpr int runs = 5;

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QtPrompts prompts;
    DesignerWindows windows = DesignerWindows::start(prompts, {});
    DesignSurface &surface = *windows.surface;
    Document &document = surface.document();
    if (!QTest::qWaitForWindowExposed(&surface))
        std::fprintf(stderr, "the surface was not shown\n");
    bench::addSpreadControls(document.design(), controls);
    document.selectAll();
    surface.repaint();
    const auto item = [&windows](const char *name) { return windows.palette->action(QString::fromLatin1(name)); };

    std::vector<double> copy, paste, read, duplicate;
    for (int run = 0; run < runs; ++run) {
        document.selectAll();
        surface.repaint();
        copy.push_back(bench::paintedMs(surface, [&] { item("mnuCopy")->trigger(); }));
        paste.push_back(bench::paintedMs(surface, [&] { item("mnuPaste")->trigger(); }));
        const QByteArray records = QGuiApplication::clipboard()->mimeData()->data(QLatin1String(controlsMimeType));
        read.push_back(bench::paintedMs(surface, [&] { readControlRecords(records); }));
        document.undoStack()->undo();
        document.selectAll();
        surface.repaint();
        duplicate.push_back(bench::paintedMs(surface, [&] { item("mnuDuplicate")->trigger(); }));
        document.undoStack()->undo();
    }
    std::printf("controls: %d (median of %d runs)\n", controls, runs);
    std::printf("copy: %.2f ms\n", bench::median(copy));
    std::printf("paste: %.2f ms\n", bench::median(paste));
    std::printf("  of which reading the records: %.2f ms\n", bench::median(read));
    std::printf("duplicate: %.2f ms\n", bench::median(duplicate));
    return 0;
}
