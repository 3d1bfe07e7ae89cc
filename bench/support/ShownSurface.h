#pragma once

#include "surface/DesignSurface.h"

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

} // namespace vantrel::bench
