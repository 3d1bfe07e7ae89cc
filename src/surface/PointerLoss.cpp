#include "surface/PointerLoss.h"

#include <QApplication>
#include <QWidget>

namespace vantrel {

bool takesPointerAway(const QWidget *form, const QObject *watched, const QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show: {
        // Sent just before a popup grabs the pointer for itself.
        const auto *w = qobject_cast<const QWidget *>(watched);
        return w && w->isWindow() && w->windowType() == Qt::Popup;
    }
    case QEvent::WindowBlocked: // a modal window has opened
        return watched == form;
    case QEvent::WindowDeactivate:
        // Activation moving onto the form (a window manager does that at the
        // press) keeps the gesture; anywhere else, another program included, not.
        return QApplication::activeWindow() != form->window();
    default:
        return false;
    }
}

} // namespace vantrel
