/*
 * Checks a DesignState against the rules a design keeps, first pool by pool and then over the
 * stacking order, returning false at the first breach.
 */
#include "core/DesignState.h"

#include "core/ControlPool.h"

namespace vantrel {

bool isConsistent(const DesignState &state)
{
    size_t created = 0;
    for (ControlKind kind : allControlKinds) {
        const std::vector<DesignControl> &elements = state.elements[kindSlot(kind)];
        if (elements.size() > static_cast<size_t>(ControlPool::maxIndex))
            return false;
        for (size_t i = 0; i < elements.size(); ++i) {
            // Element i must carry index i + 1, so indices run from 1 with no gap or repeat.
            if (elements[i].kind != kind || elements[i].index != static_cast<qint16>(i + 1))
                return false;
        }
        created += elements.size();
    }
    // With equal counts, marking each stacking entry as seen proves every element is named exactly
    // once.
    if (state.stacking.size() != created)
        return false;
    std::array<std::vector<bool>, controlKindCount> seen;
    for (ControlKind kind : allControlKinds)
        seen[kindSlot(kind)].assign(state.elements[kindSlot(kind)].size() + 1, false);
    for (const ControlRef &ref : state.stacking) {
        std::vector<bool> &kindSeen = seen[kindSlot(ref.kind)];
        if (ref.index < 1 || static_cast<size_t>(ref.index) >= kindSeen.size() || kindSeen[ref.index])
            return false;
        kindSeen[ref.index] = true;
    }
    return true;
}

} // namespace vantrel
