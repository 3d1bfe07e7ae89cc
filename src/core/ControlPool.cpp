#include "core/ControlPool.h"

namespace vantrel {

ControlPool::ControlPool(ControlKind kind) : m_kind(kind)
{
    const KindInfo &info = kindInfo(kind);
    DesignControl tmpl;
    tmpl.kind = kind;
    tmpl.index = 0;
    tmpl.Width = info.templateWidth;
    tmpl.Height = info.templateHeight;
    tmpl.words = QString::fromLatin1(info.templateWords);
    tmpl.visible = false;
    m_elements.push_back(tmpl);
}

qint16 ControlPool::loadNext()
{
    if (isFull())
        return 0;
    const qint16 index = static_cast<qint16>(m_counter + 1);
    DesignControl element = m_elements.front();
    element.index = index;
    element.visible = false;
    m_elements.push_back(std::move(element));
    m_counter = index;
    return index;
}

void ControlPool::append(const DesignControl &element)
{
    Q_ASSERT(!isFull() && element.kind == m_kind && element.index == m_counter + 1);
    m_elements.push_back(element);
    m_counter = element.index;
}

void ControlPool::removeLast()
{
    Q_ASSERT(m_counter > 0);
    m_elements.pop_back();
    --m_counter;
}

std::vector<DesignControl> ControlPool::created() const
{
    return std::vector<DesignControl>(m_elements.begin() + 1, m_elements.end());
}

void ControlPool::replaceCreated(const std::vector<DesignControl> &elements)
{
    Q_ASSERT(elements.size() <= static_cast<size_t>(maxIndex));
    m_elements.resize(1);
    m_elements.insert(m_elements.end(), elements.begin(), elements.end());
    m_counter = static_cast<qint16>(elements.size());
}

} // namespace vantrel
