#pragma once

#include "core/DesignControl.h"

#include <array>
#include <vector>

namespace vantrel {

// Everything a design holds, as a plain value: the created elements of every
// pool (index 1 up to the pool's counter, in index order) and the stacking
// order, bottom first. Saving, opening and undoing an open work on this.
struct DesignState {
    std::array<std::vector<DesignControl>, controlKindCount> elements; // by kindSlot
    std::vector<ControlRef> stacking;

    qint16 counter(ControlKind kind) const { return static_cast<qint16>(elements[kindSlot(kind)].size()); }

    friend bool operator==(const DesignState &, const DesignState &) = default;
};

// Whether a state can stand for a design: every pool holds indices 1 to its
// counter in order, each of its own kind, at most ControlPool::maxIndex of
// them, and the stacking order names every created element exactly once.
bool isConsistent(const DesignState &state);

} // namespace vantrel
