#pragma once

#include "core/TwipScale.h"

#include <QSizeF>

class QScreen;
class QWidget;

namespace vantrel {

// The screen a widget shows on (the primary screen when it has none yet).
QScreen *screenOf(const QWidget *widget);
// Twips per pixel of that screen, from its logical DPI.
TwipScale twipScaleOf(const QWidget *widget);
// A window's outer width and height in twips, frame and title bar included,
// as the window reports its size.
QSizeF outerSizeInTwips(const QWidget *window);

} // namespace vantrel
