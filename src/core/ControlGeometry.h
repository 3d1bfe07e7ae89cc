#pragma once

#include "core/DesignControl.h"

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

} // namespace vantrel
