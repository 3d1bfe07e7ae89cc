#pragma once

#include "core/DesignControl.h"
#include "core/GeometryLimits.h"

#include <vector>

namespace vantrel {

// A control's place and size in twips, as the 32-bit floats it holds.
struct ControlGeometry {
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;

    static ControlGeometry of(const DesignControl &c) { return {c.Left, c.Top, c.Width, c.Height}; }
    friend bool operator==(const ControlGeometry &, const ControlGeometry &) = default;
};

// One control moved or resized by an edit: where it was and where it goes.
struct GeometryChange {
    ControlRef ref;
    ControlGeometry before;
    ControlGeometry after;
};

using GeometryChanges = std::vector<GeometryChange>;

// Whether every control an edit moves or resizes stays where a design may
// hold it: an edit that would take one beyond is not made, so that whatever
// is saved opens again.
inline bool staysWithinGeometryLimits(const GeometryChanges &changes)
{
    for (const GeometryChange &change : changes) {
        const ControlGeometry &g = change.after;
        const GeometryRange place = geometryRange(false);
        const GeometryRange size = geometryRange(true);
        if (!place.contains(g.Left) || !place.contains(g.Top) || !size.contains(g.Width) || !size.contains(g.Height))
            return false;
    }
    return true;
}

} // namespace vantrel
