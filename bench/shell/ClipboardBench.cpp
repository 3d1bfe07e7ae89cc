// Copy, Paste and Duplicate of 10,000 controls through the Edit menu's
// items, each with the paint it causes: the time the user waits for the
// copies on screen. The goal for a paste is under 100 ms. Prints figures;
// run with QT_QPA_PLATFORM=offscreen or under an X server.
#include "designfile/DesignFileReader.h"
#include "shell/ClipboardCommands.h"
#include "shell/DesignerWindows.h"
#include "shell/PaletteWindow.h"
#include "widgets/QtPrompts.h"
#include "support/Median.h"
#include "surface/DesignSurface.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QElapsedTimer>
#include <QTest>
#include <QUndoStack>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vantrel;

namespace {

constexpr int controls = 10000;
constexpr int runs = 5;

// Controls spread over the surface and beyond it, each kind in turn.
void fill(Design &design)
{
    const ControlKind kinds[] = {ControlKind::Label, ControlKind::TextBox, ControlKind::CheckBox,
                                 ControlKind::OptionButton, ControlKind::Button};
    for (int i = 0; i < controls; ++i) {
        const auto ref = design.createElement(kinds[i % 5]);
        design.setGeometry(*ref, float((i * 397) % 12000), float((i * 211) % 8000), 900, 300);
        design.setWords(*ref, QStringLiteral("Control %1").arg(i));
        design.setVisible(*ref, true);
    }
}

double timed(DesignSurface &surface, const std::function<void()> &action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    surface.repaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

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
    fill(document.design());
    document.selectAll();
    surface.repaint();
    const auto item = [&windows](const char *name) { return windows.palette->action(QString::fromLatin1(name)); };

    std::vector<double> copy, paste, read, duplicate;
    for (int run = 0; run < runs; ++run) {
        document.selectAll();
        surface.repaint();
        copy.push_back(timed(surface, [&] { item("mnuCopy")->trigger(); }));
        paste.push_back(timed(surface, [&] { item("mnuPaste")->trigger(); }));
        const QByteArray records = QGuiApplication::clipboard()->mimeData()->data(QLatin1String(controlsMimeType));
        read.push_back(timed(surface, [&] { readControlRecords(records); }));
        document.undoStack()->undo();
        document.selectAll();
        surface.repaint();
        duplicate.push_back(timed(surface, [&] { item("mnuDuplicate")->trigger(); }));
        document.undoStack()->undo();
    }
    std::printf("controls: %d (median of %d runs)\n", controls, runs);
    std::printf("copy: %.2f ms\n", bench::median(copy));
    std::printf("paste: %.2f ms\n", bench::median(paste));
    std::printf("  of which reading the records: %.2f ms\n", bench::median(read));
    std::printf("duplicate: %.2f ms\n", bench::median(duplicate));
    return 0;
}
