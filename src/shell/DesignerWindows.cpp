#include "shell/DesignerWindows.h"

#include "document/Document.h"
#include "shell/LazyStyleIcons.h"
#include "shell/PaletteWindow.h"
#include "shell/ToolbarPictures.h"
#include "shell/WindowSwitchKey.h"
#include "surface/DesignSurface.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace vantrel {

namespace {

// Runs what the windows do not need to come up, once the palette has first
// been shown on the screen, after the paint that its exposure brings: the
// program's icon (a window manager shows it in the frames, and reading it in
// every size and handing it over takes longer than the rest of the start),
// and the palette's own such work.
class AfterFirstShow : public QObject {
public:
    AfterFirstShow(QWindow *window, PaletteWindow *palette) : QObject(window), m_palette(palette)
    {
        if (window->isExposed())
            run();
        else
            window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            run();
        }
        return false;
    }

private:
    void run()
    {
        QTimer::singleShot(0, m_palette, [palette = m_palette] {
            QApplication::setWindowIcon(programIcon());
            palette->firstShown();
        });
        deleteLater();
    }

    PaletteWindow *m_palette;
};

} // namespace

DesignerWindows::DesignerWindows() = default;
DesignerWindows::DesignerWindows(DesignerWindows &&) noexcept = default;
DesignerWindows &DesignerWindows::operator=(DesignerWindows &&other) noexcept
{
    palette.reset(); // before the document it shows
    document = std::move(other.document);
    palette = std::move(other.palette);
    surface = other.surface;
    other.surface = nullptr;
    return *this;
}

DesignerWindows::~DesignerWindows()
{
    // The windows go first: they follow the document to the end.
    palette.reset();
}

DesignerWindows DesignerWindows::start(Prompts &prompts, const QStringList &arguments)
{
    LazyStyleIcons::install();
    DesignerWindows w;
    w.document = std::make_unique<Document>();
    w.surface = new DesignSurface(*w.document, prompts);
    w.palette = std::make_unique<PaletteWindow>(prompts, *w.document, *w.surface);
    w.palette->load(arguments);
    // Owned by the palette: above it, minimised with it, no taskbar entry.
    w.surface->setParent(w.palette.get(), w.surface->windowFlags());
    addWindowSwitchKey(w.palette.get(), w.surface);
    w.surface->show();
    w.palette->show();
    w.palette->restoreViewWindows();
    // Shown last so that it is the active window. Without a window manager
    // nothing makes a window active or keeps an owned window above its owner,
    // so both are done here: the palette comes to the front, the surface it
    // owns above it, and the palette takes the keyboard.
    w.palette->raise();
    w.surface->raise();
    w.palette->activateWindow();
    new AfterFirstShow(w.palette->windowHandle(), w.palette.get());
    return w;
}

} // namespace vantrel
