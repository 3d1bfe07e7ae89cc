#include "core/Design.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace vantrel {

Design::Design(QObject *parent)
    : QObject(parent),
      m_pools{ControlPool(ControlKind::Label),    ControlPool(ControlKind::TextBox),
              ControlPool(ControlKind::EditBox),  ControlPool(ControlKind::CheckBox),
              ControlPool(ControlKind::OptionButton), ControlPool(ControlKind::Button)}
{
    qRegisterMetaType<vantrel::ControlRef>();
}

Design::Batch::Batch(Design &design, qsizetype expectedChanges) : m_design(design)
{
    ++design.m_batchDepth;
    design.m_pendingChanges.reserve(design.m_pendingChanges.size() + static_cast<size_t>(expectedChanges));
}

Design::Batch::~Batch() { m_design.endBatch(); }

void Design::endBatch()
{
    if (--m_batchDepth > 0)
        return;
    // Moved out, as a view may write while it hears of these.
    ControlChanges changes = std::exchange(m_pendingChanges, {});
    forgetNoted(changes);
    if (std::exchange(m_replacedInBatch, false))
        emit stateReplaced();
    if (!changes.empty())
        emit controlsChanged(changes);
    // The room is kept for the next batch: a large edit is seldom the last.
    changes.clear();
    if (m_pendingChanges.empty())
        m_pendingChanges.swap(changes);
}

void Design::forgetNoted(const ControlChanges &changes)
{
    // Each change's bit, or for a large edit the whole vector at once.
    if (changes.size() * 16 > m_noted.slotCount() / 64) {
        m_noted.clearAll();
        return;
    }
    for (const ControlChange &c : changes)
        m_noted.unmark(static_cast<size_t>(slotOf(c.ref)));
}

void Design::noteChange(ControlRef ref, const ControlGeometry &before)
{
    if (!m_noted.mark(static_cast<size_t>(slotOf(ref))))
        return; // where it stood before the batch is known already
    m_pendingChanges.push_back({ref, before});
}

qsizetype Design::stackingPosition(ControlRef ref) const
{
    if (!m_positionsKnown) {
        for (ControlKind kind : allControlKinds)
            m_positions[kindSlot(kind)].resize(static_cast<size_t>(counter(kind)) + 1);
        for (size_t i = 0; i < m_stacking.size(); ++i)
            positionOf(m_stacking[i]) = static_cast<qint32>(i);
        m_positionsKnown = true;
    }
    const std::vector<qint32> &positions = m_positions[kindSlot(ref.kind)];
    return static_cast<size_t>(ref.index) < positions.size() ? positions[static_cast<size_t>(ref.index)] : -1;
}

void Design::pushOnTop(ControlRef ref)
{
    m_stacking.push_back(ref);
    ++m_stackingChanges;
    if (m_positionsKnown) {
        std::vector<qint32> &positions = m_positions[kindSlot(ref.kind)];
        if (static_cast<size_t>(ref.index) >= positions.size())
            positions.resize(static_cast<size_t>(ref.index) + 1);
        positionOf(ref) = static_cast<qint32>(m_stacking.size() - 1);
    }
}

std::optional<ControlRef> Design::createElement(ControlKind kind)
{
    const qint16 index = editablePool(kind).loadNext();
    if (index == 0)
        return std::nullopt;
    const ControlRef ref{kind, index};
    pushOnTop(ref);
    return ref;
}

template <typename Change>
void Design::change(ControlRef ref, Change &&apply)
{
    DesignControl &c = mut(ref);
    const bool wasVisible = c.visible;
    const ControlGeometry before = ControlGeometry::of(c);
    // A change that can find it has nothing to write says so by returning false.
    if constexpr (std::is_same_v<decltype(apply(c)), bool>) {
        if (!apply(c))
            return;
    } else {
        apply(c);
    }
    if (!wasVisible && !c.visible)
        return;
    // Within a batch it is noted for the batch's end, without a batch of
    // its own per write; a write outside any is told at once.
    if (m_batchDepth > 0) {
        noteChange(ref, before);
        return;
    }
    const Batch batch(*this);
    noteChange(ref, before);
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
    // Compared bit for bit, so that -0 and 0 count as different values.
    // Through the integer bits: a memcmp call per field is most of the cost
    // of an edit of every control.
    const auto differs = [](float a, float b) {
        return std::bit_cast<std::uint32_t>(a) != std::bit_cast<std::uint32_t>(b);
    };
    // One write for all four fields, the control looked up once: an Arrange
    // command on every control notes each control once instead of once per field.
    change(ref, [&](DesignControl &c) {
        const bool left = differs(c.Left, g.Left);
        const bool top = differs(c.Top, g.Top);
        const bool width = differs(c.Width, g.Width);
        const bool height = differs(c.Height, g.Height);
        if (!(left || top || width || height))
            return false;
        if (left)
            c.Left = g.Left;
        if (top)
            c.Top = g.Top;
        if (width)
            c.Width = g.Width;
        if (height)
            c.Height = g.Height;
        return true;
    });
}

void Design::setWords(ControlRef ref, const QString &words)
{
    ++m_wordChanges;
    change(ref, [&](DesignControl &c) { c.words = words; });
}

void Design::setToolTip(ControlRef ref, const QString &toolTip)
{
    // A tooltip does not change what the surface shows.
    mut(ref).toolTip = toolTip;
}

void Design::setVisible(ControlRef ref, bool visible)
{
    if (visible != control(ref).visible) {
        ++m_visibilityChanges;
        if (!visible)
            ++m_hidings;
    }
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
    stackingReordered();
    change(ref, [](DesignControl &) {});
}

void Design::setStacking(const std::vector<ControlRef> &order, const std::vector<ControlRef> &moved)
{
    Q_ASSERT(order.size() == m_stacking.size());
    m_stacking = order;
    stackingReordered();
    const Batch batch(*this);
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
    DesignState copy = state;
    swapState(copy);
}

void Design::swapState(DesignState &state)
{
    Q_ASSERT(isConsistent(state));
    const Batch batch(*this);
    for (ControlKind kind : allControlKinds)
        editablePool(kind).swapCreated(state.elements[kindSlot(kind)]);
    std::swap(m_stacking, state.stacking);
    stackingReordered();
    ++m_hidings;
    ++m_visibilityChanges;
    ++m_wordChanges;
    // What was gathered before concerns a design that is gone.
    forgetNoted(m_pendingChanges);
    m_pendingChanges.clear();
    m_replacedInBatch = true;
}

void Design::appendElement(const DesignControl &element)
{
    Q_ASSERT(!element.visible);
    editablePool(element.kind).append(element);
    pushOnTop(element.ref());
}

void Design::removeLastElement(ControlKind kind)
{
    const ControlRef ref{kind, counter(kind)};
    Q_ASSERT(ref.index > 0 && !control(ref).visible);
    auto it = std::find(m_stacking.rbegin(), m_stacking.rend(), ref);
    Q_ASSERT(it != m_stacking.rend());
    if (it != m_stacking.rbegin())
        stackingReordered(); // the elements above it move down a place
    else
        ++m_stackingChanges;
    m_stacking.erase(std::next(it).base());
    editablePool(kind).removeLast();
}

} // namespace vantrel
