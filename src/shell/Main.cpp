#include "shell/Main.h"

#include "commandline/CommandLineMain.h"
#include "shell/DesignerWindows.h"
#include "widgets/QtPrompts.h"

#include <QApplication>

namespace vantrel {

namespace {

// The id of the installed desktop entry, so that the desktop matches the
// windows to it.
const QString desktopFileName = QStringLiteral("org.vantrel.WindowDesigner");

} // namespace

int Main(int argc, char **argv)
{
    QApplication app(argc, argv);
    setProgramNames();
    QGuiApplication::setDesktopFileName(desktopFileName);
    // The program icon comes once the palette is on screen: see DesignerWindows.

    QtPrompts prompts;
    DesignerWindows windows = DesignerWindows::start(prompts, QApplication::arguments().mid(1));
    return app.exec();
}

} // namespace vantrel
