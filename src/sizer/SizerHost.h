#pragma once

#include "core/ControlGeometry.h"
#include "core/TwipScale.h"
#include "sizer/SizerRect.h"

#include <QImage>
#include <QSize>

class QWidget;

namespace vantrel {

class Design;

// What the sizer needs of the form it works on: a widget to put its handles
// on, the form's unit conversion, the design whose controls it frames, the
// form's background picture for the dot grid and an inverting pen for the
// rubber band.
class SizerHost {
public:
    virtual ~SizerHost() = default;
    virtual QWidget *hostWidget() = 0;
    virtual TwipScale twipScale() const = 0;
    virtual const Design &hostDesign() const = 0;
    // The grid: tile repeated from the top-left pixel over `area` pixels.
    virtual void setGridBackground(const QImage &tile, const QSize &area) = 0;
    // Inverts a 2-pixel outline of the rectangle between (Left, Top) and
    // (Right, Bottom), form units, corners in any order. Not part of the
    // background picture: inverting the same outline again restores the form.
    virtual void invertOutline(const SizerRect &formRect) = 0;
    // The end of a drag: the control's new place and size, written as one
    // step that can be undone. moved: the whole control was moved, not resized.
    virtual void commitDrag(ControlRef ctl, const ControlGeometry &geometry, bool moved) = 0;
};

} // namespace vantrel
