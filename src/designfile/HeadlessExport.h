#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace vantrel {

// How the program ends when it runs from the command line.
enum class ExitStatus : int {
    Success = 0,          // --export wrote OUT; --help, --version
    InputRefused = 1,     // FILE could not be loaded
    UsageError = 2,       // the command line was not understood
    OutputNotWritten = 3, // OUT could not be written
};

// What `--export OUT [--caption TEXT] [--window-id TEXT] [FILE]` asks for.
struct HeadlessExportRequest {
    QString outputPath;
    QString caption;
    QString windowId;
    std::optional<QString> file; // a dialog file, a design file or an Interface.xml; none: the empty design
    // Whether --caption and --window-id were given. When not, an exported
    // window description (Interface.xml) as FILE gives its own.
    bool captionGiven = false;
    bool windowIdGiven = false;
};

struct HeadlessExportResult {
    ExitStatus status = ExitStatus::Success;
    QString message; // for standard error, when OUT was not written
};

// Loads the file, or starts from the empty design, and writes to the output
// path the Interface.xml bytes that Create XML writes for the same design,
// caption and window ID. With no window to measure, the surface's outer size
// is the file's window (its form block) or else the start-up window, placed
// on the pixel grid of a 96-DPI screen (15 twips per pixel) as the surface
// places it; the window is taken to have no frame, so the start-up window's
// outer size is its client size. Numbers in a dialog file and in the
// document use the locale's decimal separator. A window description as FILE
// writes itself again, byte for byte, when neither text is given.
HeadlessExportResult exportHeadless(const HeadlessExportRequest &request, const QLocale &locale);

} // namespace vantrel
