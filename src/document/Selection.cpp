#include "document/Selection.h"

#include "core/Design.h"

#include <algorithm>

namespace vantrel {

void Selection::clear()
{
    m_controls.clear();
    m_set.clear();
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
    m_set.remove(ref);
    m_controls.erase(std::find(m_controls.begin(), m_controls.end(), ref));
    if (m_framed == ref) {
        m_framed.reset();
        if (!m_controls.empty())
            m_framed = m_controls.back();
    }
}

void Selection::add(const std::vector<ControlRef> &refs, ControlRef framed)
{
    for (const ControlRef &ref : refs) {
        if (!m_set.contains(ref)) {
            m_set.insert(ref);
            m_controls.push_back(ref);
        }
    }
    if (m_set.contains(framed))
        m_framed = framed;
}

bool Selection::dropHidden(const Design &design)
{
    const auto gone = [&design](const ControlRef &ref) {
        return !design.exists(ref) || !design.control(ref).visible;
    };
    const bool framedGone = m_framed && gone(*m_framed);
    const auto firstGone =
        std::stable_partition(m_controls.begin(), m_controls.end(), [&gone](const ControlRef &ref) { return !gone(ref); });
    if (firstGone == m_controls.end())
        return false;
    for (auto it = firstGone; it != m_controls.end(); ++it)
        m_set.remove(*it);
    m_controls.erase(firstGone, m_controls.end());
    if (framedGone)
        m_framed.reset();
    return framedGone;
}

} // namespace vantrel
