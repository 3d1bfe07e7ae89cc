#include "shell/WindowSwitchKey.h"

#include <QShortcut>
#include <QWidget>

namespace vantrel {

namespace {

void moveKeyboardTo(QWidget *window)
{
    window->raise();
    window->activateWindow();
    window->setFocus(Qt::ShortcutFocusReason);
}

} // namespace

void addWindowSwitchKey(QWidget *palette, QWidget *surface)
{
    // One shortcut on the palette serves both windows: Qt lets the shortcuts
    // of a window work in the tool windows it owns, as the surface is, and a
    // second one on the surface would make F6 ambiguous there.
    auto *key = new QShortcut(QKeySequence(Qt::Key_F6), palette);
    QObject::connect(key, &QShortcut::activated, palette, [palette, surface] {
        moveKeyboardTo(surface->isActiveWindow() ? palette : surface);
    });
}

} // namespace vantrel
