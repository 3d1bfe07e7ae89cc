#pragma once

#include "sizer/ControlSizer.h"
#include "sizer/SizerHandle.h"
#include "surface/DesignSurface.h"

#include <QImage>
#include <QPainter>

namespace vantrel::test {

// The picture a new surface of the same size paints for the same design,
// built from scratch: what a picture updated step by step must equal.
inline QImage freshRender(const DesignSurface &surface, Prompts &prompts)
{
    DesignSurface fresh(prompts);
    fresh.move(surface.pos()); // a window larger than the screen keeps the part the screen shows
    fresh.resize(surface.size());
    // Same design: replayed through the public model calls.
    for (const ControlRef &ref : surface.design().stacking()) {
        const DesignControl &c = surface.design().control(ref);
        const ControlRef copy = *fresh.document().design().createElement(ref.kind);
        fresh.document().design().setGeometry(copy, c.Left, c.Top, c.Width, c.Height);
        fresh.document().design().setWords(copy, c.words);
        fresh.document().design().setVisible(copy, c.visible);
    }
    return fresh.renderedImage().convertToFormat(QImage::Format_RGB32);
}

// Where the picture differs from the bare grid outside the controls' own
// rectangles: "x,y" of the first such pixel, or the empty text.
inline QString drawnOutsideTheControls(const DesignSurface &surface, const QImage &image, const QImage &grid)
{
    QRegion controls;
    for (const ControlRef &ref : surface.design().stacking())
        controls += surface.pixelRectOf(ref);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!controls.contains(QPoint(x, y)) && image.pixel(x, y) != grid.pixel(x, y))
                return QStringLiteral("%1,%2").arg(x).arg(y);
    return QString();
}

// The same with the sizer's visible handles drawn where they stand: what the
// window shows when no drag is on.
inline QImage freshRenderWithHandles(DesignSurface &surface, Prompts &prompts)
{
    QImage image = freshRender(surface, prompts);
    QPainter p(&image);
    for (HandleId id : allHandles) {
        SizerHandle *handle = surface.sizer()->handle(id);
        if (handle->isVisible())
            p.drawPixmap(handle->pos(), handle->grab());
    }
    return image;
}

} // namespace vantrel::test
