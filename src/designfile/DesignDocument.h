#pragma once

#include "core/DesignState.h"
#include "core/FormSettings.h"

namespace vantrel {

// Everything a design file keeps: the design surface window (caption, outer
// place and size in twips) and the whole design on it.
struct DesignDocument {
    FormSettings window;
    DesignState state;

    friend bool operator==(const DesignDocument &, const DesignDocument &) = default;
};

} // namespace vantrel
