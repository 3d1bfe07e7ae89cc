#include "shell/DesignerWindows.h"

#include "document/Document.h"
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

// Gives the program its icon once the palette has first been shown on the
// screen. A window manager shows the icon in the windows' frames, and
// reading it in every size and handing it over takes longer than the rest of
// the start; the windows do not need it to come up.
class IconAfterFirstShow : public QObject {
public:
    explicit IconAfterFirstShow(QWindow *window) : QObject(window)
    {
        if (window->isExposed())
            giveIcon();
        else
            window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            giveIcon();
        }
        return false;
    }

private:
    void giveIcon()
    {
        // After the paint that the exposure brings.
        QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(programIcon()); });
        deleteLater();
    }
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
    new IconAfterFirstShow(w.palette->windowHandle());
    return w;
}

} // namespace vantrel
