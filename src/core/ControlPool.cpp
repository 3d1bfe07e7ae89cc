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

} // namespace vantrel
