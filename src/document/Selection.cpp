/*
 * Keeps the selection twice: a vector for the order of selection and the framed control, and a bit
 * per slot for membership tests. Every change writes both.
 */
#include "document/Selection.h"

#include "core/Design.h"

#include <algorithm>

namespace vantrel {

size_t Selection::slotOf(ControlRef ref)
{
    // Template elements and indexes out of range are never selected.
    if (ref.index < 1 || ref.index > ControlPool::maxIndex)
        return size_t(Design::slotCount);
    return size_t(Design::slotOf(ref));
}

Selection::Selection() : m_marks(size_t(Design::slotCount)) {}

void Selection::mark(ControlRef ref, bool on)
{
    if (on)
        m_marks.mark(slotOf(ref));
    else
        m_marks.unmark(slotOf(ref));
}

void Selection::clear()
{
    // Each selected control's bit, rather than the whole mark vector; a
    // large selection clears the vector at once.
    if (m_controls.size() * 16 > m_marks.slotCount() / 64) {
        m_marks.clearAll();
    } else {
        for (const ControlRef &ref : m_controls)
            mark(ref, false);
    }
    m_controls.clear();
    m_framed.reset();
}

void Selection::selectOnly(ControlRef ref)
{
    clear();
    add({ref}, ref);
}

void Selection::toggle(ControlRef ref)
{
    if (!contains(ref)) {
        add({ref}, ref);
        return;
    }
    mark(ref, false);
    // The find cannot miss, as contains() was true.
    m_controls.erase(std::find(m_controls.begin(), m_controls.end(), ref));
    if (m_framed == ref) {
        m_framed.reset();
        // The last one selected of those left takes the frame.
        if (!m_controls.empty())
            m_framed = m_controls.back();
    }
}

void Selection::add(const std::vector<ControlRef> &refs, ControlRef framed)
{
    m_controls.reserve(m_controls.size() + refs.size());
    for (const ControlRef &ref : refs)
        if (m_marks.mark(slotOf(ref)))
            m_controls.push_back(ref);
    // A framed ref that did not end up selected leaves the frame as it was.
    if (contains(framed))
        m_framed = framed;
}

bool Selection::dropHidden(const Design &design)
{
    const auto gone = [&design](const ControlRef &ref) {
        return !design.exists(ref) || !design.control(ref).visible;
    };
    const bool framedGone = m_framed && gone(*m_framed);
    // The stable partition keeps the survivors ahead, in their selection order; the gone ones
    // behind them are then unmarked and erased.
    const auto firstGone =
        std::stable_partition(m_controls.begin(), m_controls.end(), [&gone](const ControlRef &ref) { return !gone(ref); });
    if (firstGone == m_controls.end())
        return false;
    for (auto it = firstGone; it != m_controls.end(); ++it)
        mark(*it, false);
    m_controls.erase(firstGone, m_controls.end());
    if (framedGone)
        m_framed.reset();
    return framedGone;
}

} // namespace vantrel
