#pragma once

#include "support/Timing.h"
#include "surface/DesignSurface.h"

#include <QPaintEvent>
#include <QTest>
#include <cstdio>

namespace vantrel::bench {

// The surface on screen at the given size, painted once, before anything is
// timed. A surface that never shows is said on standard error: its figures
// would mean nothing.
inline void showSurface(DesignSurface &surface, const QSize &size)
{
    surface.resize(size);
    surface.show();
    if (!QTest::qWaitForWindowExposed(&surface))
        std::fprintf(stderr, "the surface was not shown\n");
}

// Counts the paints of a widget it filters, and the pixels they cover.
class PaintCounter : public QObject {
public:
    int paints = 0;
    qint64 pixels = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
                pixels += qint64(r.width()) * r.height();
        }
        return false;
    }
};

// The time the user waits for the result of `action` on screen: the action,
// then the paint it asked for, in milliseconds.
template <typename Action>
double paintedMs(DesignSurface &surface, Action &&action)
{
    return wallMsOf([&] {
        action();
        surface.repaint();
    });
}

} // namespace vantrel::bench
