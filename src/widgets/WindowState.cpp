/*
 * Brings a minimised window back, clearing only the minimised flag so that other state flags
 * survive.
 */
#include "widgets/WindowState.h"

#include <QWidget>

namespace vantrel {

void showIfMinimized(QWidget *window)
{
    if (!window || !window->isMinimized())
        return;
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
}

} // namespace vantrel
