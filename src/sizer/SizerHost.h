#pragma once

#include "core/TwipScale.h"

#include <QImage>
#include <QSize>

class QWidget;

namespace vantrel {

class Design;

// What the sizer needs of the form it works on: a widget to put its handles
// on, the form's unit conversion, the design whose controls it frames, and the
// form's background picture for the dot grid.
class SizerHost {
public:
    virtual ~SizerHost() = default;
    virtual QWidget *hostWidget() = 0;
    virtual TwipScale twipScale() const = 0;
    virtual Design &hostDesign() = 0;
    // The grid: tile repeated from the top-left pixel over `area` pixels.
    virtual void setGridBackground(const QImage &tile, const QSize &area) = 0;
};

} // namespace vantrel
