#pragma once

#include "core/DesignControl.h"

#include <QImage>
#include <QRect>

class QPainter;
class QWidget;

namespace vantrel {

// Draws a design control with the widget style, so it looks exactly like the
// real control of its kind, as an opaque picture within pixelRect.
void paintDesignControl(QPainter &painter, const DesignControl &control, const QRect &pixelRect,
                        const QWidget *styleWidget);

// A control can also be painted in two layers, which is quicker for many
// controls of one kind and size: its frame, all of it but its words, once
// into a picture, then a copy of that picture where the control stands with
// its words painted over it.
//
// The frame of a control of this kind in a box of this size, when its
// words painted over it give the very pixels of painting the control whole
// (which is checked on this control); a null image otherwise, and for
// multi-line text boxes, whose scroll bars follow their words.
QImage wordlessFrame(const DesignControl &control, const QSize &size, const QWidget *styleWidget);
// The words of a control over its frame.
void paintControlWords(QPainter &painter, const DesignControl &control, const QRect &pixelRect,
                       const QWidget *styleWidget);

} // namespace vantrel
