#include "designfile/HeadlessExport.h"

#include "core/Design.h"
#include "core/StartupWindow.h"
#include "core/TwipScale.h"
#include "designfile/DocumentLoader.h"
#include "xmlfile/InterfaceXmlExport.h"

#include <QSizeF>

namespace vantrel {

namespace {

// Without a screen the scale is that of 96 DPI, the one the tests and most
// desktops run at.
constexpr TwipScale headlessScreen{};

// A window without a frame: the start-up window's client area is all of it.
FormSettings startupWindow()
{
    return {StartupWindow::caption(), StartupWindow::left, StartupWindow::top, StartupWindow::clientWidth,
            StartupWindow::clientHeight};
}

// The outer size the surface reports once it shows the window: whole pixels.
QSizeF outerSizeOnScreen(const FormSettings &window)
{
    const TwipScale s = headlessScreen;
    return QSizeF(s.pixelsToTwipsX(s.twipsToPixelsX(window.Width)), s.pixelsToTwipsY(s.twipsToPixelsY(window.Height)));
}

} // namespace

HeadlessExportResult exportHeadless(const HeadlessExportRequest &request, const QLocale &locale)
{
    Design design;
    FormSettings window = startupWindow();
    ExportTexts texts{request.caption, request.windowId};
    if (request.file) {
        // An empty argument ("") names no file at all; there is no name to show.
        if (request.file->isEmpty())
            return {ExitStatus::InputRefused, QStringLiteral("The FILE argument is empty: no file name was given.")};
        const FileLoad<DesignDocument> load = loadDocument(*request.file, window, locale, headlessScreen);
        if (!load.succeeded())
            return {ExitStatus::InputRefused, *request.file + QStringLiteral(": ") + load.errorMessage()};
        design.replaceState(load.value().state);
        window = load.value().window;
        if (const std::optional<ExportTexts> &fromFile = load.value().exportTexts) {
            texts.caption = request.captionGiven ? request.caption : fromFile->caption;
            texts.windowId = request.windowIdGiven ? request.windowId : fromFile->windowId;
        }
    }
    const QSizeF outer = outerSizeOnScreen(window);
    const ExportSnapshot snapshot =
        gatherExportSnapshot(design, outer.width(), outer.height(), texts.caption, texts.windowId);
    const InterfaceXmlWrite write = writeInterfaceXml(snapshot, request.outputPath, locale.decimalPoint());
    if (!write.written)
        return {ExitStatus::OutputNotWritten, request.outputPath + QStringLiteral(": ") + write.reason};
    return {};
}

} // namespace vantrel
