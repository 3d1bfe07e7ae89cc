#pragma once

#include "core/DesignControl.h"

#include <QRect>

class QPainter;
class QWidget;

namespace vantrel {

// Draws a design control with the widget style, so it looks exactly like the
// real control of its kind, as an opaque picture within pixelRect.
void paintDesignControl(QPainter &painter, const DesignControl &control, const QRect &pixelRect,
                        const QWidget *styleWidget);

} // namespace vantrel
