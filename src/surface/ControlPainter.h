#pragma once

#include "core/DesignControl.h"

#include <QImage>
#include <QRect>

class QPainter;
class QWidget;

namespace vantrel {

class ShownTextMemo;

// Controls are painted as on a surface without edges. A style may draw parts
// of a control past its rectangle, to be clipped there, and drawing that runs
// past the edge of the picture it is drawn on comes out a shade different
// from drawing clipped within it; so every picture that controls are painted
// on keeps this many pixels clear around what it shows.
constexpr int paintingMargin = 32;

// Draws a design control with the widget style, so it looks exactly like the
// real control of its kind, as an opaque picture within pixelRect. Long
// words are cut to what can show, through the memo when one is given, so
// that painting them again costs no more than a short caption does.
void paintDesignControl(QPainter &painter, const DesignControl &control, const QRect &pixelRect,
                        const QWidget *styleWidget, ShownTextMemo *memo = nullptr);

// The control painted whole in a picture of its own, of the given size.
QImage controlPicture(const DesignControl &control, const QSize &size, const QWidget *styleWidget);

// A control can also be painted in two layers, which is quicker for many
// controls of one kind and size: its frame, all of it but its words, once
// into a picture, then a copy of that picture where the control stands with
// its words painted over it.
//
// The frame of a control of this kind in a box of this size, when words
// painted over it give the very pixels of painting the control whole (which
// is checked with the kind's template words); a null image otherwise, and
// for multi-line text boxes, whose scroll bars follow their words.
QImage wordlessFrame(ControlKind kind, const QSize &size, const QWidget *styleWidget);
// The words of a control over its frame.
void paintControlWords(QPainter &painter, const DesignControl &control, const QRect &pixelRect,
                       const QWidget *styleWidget, ShownTextMemo *memo = nullptr);

} // namespace vantrel
