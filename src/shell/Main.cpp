#include "shell/Main.h"

#include "core/ProgramInfo.h"
#include "shell/DesignerWindows.h"
#include "shell/PaletteWindow.h"
#include "shell/QtPrompts.h"

#include <QApplication>

namespace vantrel {

int Main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(ProgramInfo::title());
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(ProgramInfo::versionMajor())
                                            .arg(ProgramInfo::versionMinor())
                                            .arg(ProgramInfo::versionRevision()));

    QtPrompts prompts;
    DesignerWindows windows = DesignerWindows::start(prompts, QApplication::arguments().mid(1));
    return app.exec();
}

} // namespace vantrel
