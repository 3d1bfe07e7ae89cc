#pragma once

#include "sizer/ControlSizer.h"
#include "sizer/SizerHandle.h"
#include "surface/DesignSurface.h"

#include <QTest>
#include <QWindow>

namespace vantrel::test {

// Mouse input sent to the surface's window, so that Qt routes it the way it
// routes the real input.

// A left click just inside a control's top-left corner: frames it in design mode.
inline void clickControl(DesignSurface &surface, ControlRef ref, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint inside = surface.pixelRectOf(ref).topLeft() + QPoint(2, 2);
    QTest::mouseClick(surface.windowHandle(), button, {}, inside);
}

// A press on a handle (3 pixels into it), moves in three steps to the
// travel, then the release. The first step is off the straight path, so even
// a drag that ends where it started has a move there (Qt drops a move that
// goes nowhere).
inline void dragHandle(DesignSurface &surface, HandleId id, QPoint travel)
{
    QWindow *window = surface.windowHandle();
    const QPoint start = surface.sizer()->handle(id)->pos() + QPoint(3, 3);
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    QTest::mouseMove(window, start + travel / 3 + QPoint(1, 1));
    QTest::mouseMove(window, start + travel * 2 / 3);
    QTest::mouseMove(window, start + travel);
    QTest::mouseRelease(window, Qt::LeftButton, {}, start + travel);
}

} // namespace vantrel::test
