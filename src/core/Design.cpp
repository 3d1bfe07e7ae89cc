#include "core/Design.h"

#include <algorithm>
#include <cstring>

namespace vantrel {

Design::Design(QObject *parent)
    : QObject(parent),
      m_pools{ControlPool(ControlKind::Label),    ControlPool(ControlKind::TextBox),
              ControlPool(ControlKind::EditBox),  ControlPool(ControlKind::CheckBox),
              ControlPool(ControlKind::OptionButton), ControlPool(ControlKind::Button)}
{
    qRegisterMetaType<vantrel::ControlRef>();
}

std::optional<ControlRef> Design::createElement(ControlKind kind)
{
    const qint16 index = pool(kind).loadNext();
    if (index == 0)
        return std::nullopt;
    const ControlRef ref{kind, index};
    m_stacking.push_back(ref);
    return ref;
}

template <typename Change>
void Design::change(ControlRef ref, Change &&apply)
{
    DesignControl &c = mut(ref);
    const bool wasVisible = c.visible;
    const QRectF oldRect = rectOf(c);
    apply(c);
    if (wasVisible || c.visible)
        emit controlChanged(ref, oldRect);
}

void Design::setLeft(ControlRef ref, float value) { change(ref, [&](DesignControl &c) { c.Left = value; }); }
void Design::setTop(ControlRef ref, float value) { change(ref, [&](DesignControl &c) { c.Top = value; }); }
void Design::setWidth(ControlRef ref, float value) { change(ref, [&](DesignControl &c) { c.Width = value; }); }
void Design::setHeight(ControlRef ref, float value) { change(ref, [&](DesignControl &c) { c.Height = value; }); }

void Design::setGeometry(ControlRef ref, float left, float top, float width, float height)
{
    change(ref, [&](DesignControl &c) {
        c.Left = left;
        c.Top = top;
        c.Width = width;
        c.Height = height;
    });
}

void Design::applyGeometry(ControlRef ref, const ControlGeometry &g)
{
    const ControlGeometry now = ControlGeometry::of(control(ref));
    // Compared bit for bit, so that -0 and 0 count as different values.
    const auto differs = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) != 0; };
    if (differs(now.Left, g.Left))
        setLeft(ref, g.Left);
    if (differs(now.Top, g.Top))
        setTop(ref, g.Top);
    if (differs(now.Width, g.Width))
        setWidth(ref, g.Width);
    if (differs(now.Height, g.Height))
        setHeight(ref, g.Height);
}

void Design::setWords(ControlRef ref, const QString &words)
{
    change(ref, [&](DesignControl &c) { c.words = words; });
}

void Design::setToolTip(ControlRef ref, const QString &toolTip)
{
    // A tooltip does not change what the surface shows.
    mut(ref).toolTip = toolTip;
}

void Design::setVisible(ControlRef ref, bool visible)
{
    change(ref, [&](DesignControl &c) { c.visible = visible; });
}

void Design::bringToFront(ControlRef ref)
{
    if (!m_stacking.empty() && m_stacking.back() == ref)
        return; // already on top: the common case right after creation
    auto it = std::find(m_stacking.begin(), m_stacking.end(), ref);
    if (it == m_stacking.end())
        return;
    m_stacking.erase(it);
    m_stacking.push_back(ref);
    change(ref, [](DesignControl &) {});
}

void Design::setStacking(const std::vector<ControlRef> &order, const std::vector<ControlRef> &moved)
{
    Q_ASSERT(order.size() == m_stacking.size());
    m_stacking = order;
    for (const ControlRef &ref : moved)
        change(ref, [](DesignControl &) {});
}

DesignState Design::state() const
{
    DesignState s;
    for (ControlKind kind : allControlKinds)
        s.elements[kindSlot(kind)] = pool(kind).created();
    s.stacking = m_stacking;
    return s;
}

void Design::replaceState(const DesignState &state)
{
    Q_ASSERT(isConsistent(state));
    for (ControlKind kind : allControlKinds)
        pool(kind).replaceCreated(state.elements[kindSlot(kind)]);
    m_stacking = state.stacking;
    emit stateReplaced();
}

void Design::appendElement(const DesignControl &element)
{
    Q_ASSERT(!element.visible);
    pool(element.kind).append(element);
    m_stacking.push_back(element.ref());
}

void Design::removeLastElement(ControlKind kind)
{
    const ControlRef ref{kind, counter(kind)};
    Q_ASSERT(ref.index > 0 && !control(ref).visible);
    auto it = std::find(m_stacking.rbegin(), m_stacking.rend(), ref);
    Q_ASSERT(it != m_stacking.rend());
    m_stacking.erase(std::next(it).base());
    pool(kind).removeLast();
}

} // namespace vantrel
