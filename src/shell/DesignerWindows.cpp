#include "shell/DesignerWindows.h"

#include "shell/PaletteWindow.h"
#include "surface/DesignSurface.h"

namespace vantrel {

DesignerWindows DesignerWindows::start(Prompts &prompts, const QStringList &arguments)
{
    DesignerWindows w;
    w.surface = new DesignSurface(prompts);
    w.palette = std::make_unique<PaletteWindow>(prompts, *w.surface);
    w.palette->load(arguments);
    // Owned by the palette: above it, minimised with it, no taskbar entry.
    w.surface->setParent(w.palette.get(), w.surface->windowFlags());
    w.surface->show();
    w.palette->show();
    // Shown last so that it is the active window; without a window manager
    // showing a window does not make it active, so it is asked for here.
    w.palette->raise();
    w.palette->activateWindow();
    return w;
}

} // namespace vantrel
