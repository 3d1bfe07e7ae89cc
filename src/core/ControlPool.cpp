/*
 * Builds each pool's hidden template from its kind's info, then adds and takes out created
 * elements only at the end, with the counter kept equal to the highest index held.
 */
#include "core/ControlPool.h"

namespace vantrel {

ControlPool::ControlPool(ControlKind kind) : m_kind(kind)
{
    const KindInfo &info = kindInfo(kind);
    m_template.kind = kind;
    m_template.index = 0;
    m_template.Width = info.templateWidth;
    m_template.Height = info.templateHeight;
    m_template.words = QString::fromLatin1(info.templateWords);
    m_template.visible = false;
}

qint16 ControlPool::loadNext()
{
    if (isFull())
        return 0;
    // The next index is one past the counter: with counter 4 the new element gets 5 and lands at
    // m_created[4], since at() maps index n to slot n - 1.
    const qint16 index = static_cast<qint16>(m_counter + 1);
    DesignControl element = m_template;
    element.index = index;
    element.visible = false;
    m_created.push_back(std::move(element));
    m_counter = index;
    return index;
}

void ControlPool::append(const DesignControl &element)
{
    Q_ASSERT(!isFull() && element.kind == m_kind && element.index == m_counter + 1);
    m_created.push_back(element);
    m_counter = element.index;
}

void ControlPool::removeLast()
{
    Q_ASSERT(m_counter > 0);
    m_created.pop_back();
    --m_counter;
}

void ControlPool::swapCreated(std::vector<DesignControl> &elements)
{
    Q_ASSERT(elements.size() <= static_cast<size_t>(maxIndex));
    m_created.swap(elements);
    // The counter follows the new size, so the vector swapped in must hold indices 1 up to its
    // size in order.
    m_counter = static_cast<qint16>(m_created.size());
}

} // namespace vantrel
