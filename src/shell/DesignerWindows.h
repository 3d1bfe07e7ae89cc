#pragma once

#include <QStringList>
#include <memory>

namespace vantrel {

class DesignSurface;
class Document;
class PaletteWindow;
class Prompts;

// The program's two windows after start-up: the surface is loaded first, then
// the palette (whose load handles the command line), then the surface is shown
// owned by the palette, and the palette last, raised and active. The program's
// icon, and Paste following the clipboard, come once the palette is on the
// screen.
struct DesignerWindows {
    // The design both windows show; it outlives them.
    std::unique_ptr<Document> document;
    std::unique_ptr<PaletteWindow> palette;
    DesignSurface *surface = nullptr; // owned by the palette

    DesignerWindows();
    DesignerWindows(DesignerWindows &&) noexcept;
    DesignerWindows &operator=(DesignerWindows &&) noexcept;
    ~DesignerWindows();

    static DesignerWindows start(Prompts &prompts, const QStringList &arguments);
};

} // namespace vantrel
