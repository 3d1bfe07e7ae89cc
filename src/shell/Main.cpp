#include "shell/Main.h"

#include "core/ProgramInfo.h"
#include "shell/PaletteWindow.h"
#include "shell/QtPrompts.h"
#include "shell/ToolbarPictures.h"
#include "surface/DesignSurface.h"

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
    QApplication::setWindowIcon(programIcon());

    QtPrompts prompts;
    auto *surface = new DesignSurface(prompts);
    PaletteWindow palette(prompts, *surface);
    palette.load(QApplication::arguments().mid(1));
    // Owned by the palette: above it, minimised with it, no taskbar entry.
    surface->setParent(&palette, surface->windowFlags());
    surface->show();
    palette.show();
    return app.exec();
}

} // namespace vantrel
