/*
 * Converts widget sizes from pixels to twips using the logical DPI of the widget's screen, falling
 * back to the primary screen and then to a default TwipScale.
 */
#include "widgets/ScreenTwips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vantrel {

QScreen *screenOf(const QWidget *widget)
{
    QScreen *screen = widget ? widget->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

TwipScale twipScaleOf(const QWidget *widget)
{
    const QScreen *screen = screenOf(widget);
    return screen ? TwipScale::fromDpi(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()) : TwipScale{};
}

QSizeF outerSizeInTwips(const QWidget *window)
{
    if (!window)
        return {};
    const TwipScale scale = twipScaleOf(window);
    // frameGeometry includes the frame and title bar, which size() would leave out.
    const QSize outer = window->frameGeometry().size();
    return QSizeF(scale.pixelsToTwipsX(outer.width()), scale.pixelsToTwipsY(outer.height()));
}

} // namespace vantrel
