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
    // Shown last so that it is the active window. Without a window manager
    // nothing makes a window active or keeps an owned window above its owner,
    // so both are done here: the palette comes to the front, the surface it
    // owns above it, and the palette takes the keyboard.
    w.palette->raise();
    w.surface->raise();
    w.palette->activateWindow();
    return w;
}

} // namespace vantrel
