#pragma once

#include "core/DesignControl.h"

#include <vector>

namespace vantrel {

// The per-kind array of controls. Element 0 is the hidden template every new
// element copies; the counter is the highest index created. Only an undo
// takes the last element out again and lowers it; otherwise an index, once
// given out, is never given out again.
class ControlPool {
public:
    static constexpr qint16 maxIndex = 32767;

    explicit ControlPool(ControlKind kind);

    ControlKind kind() const { return m_kind; }
    qint16 counter() const { return m_counter; }
    // Number of elements held, the template included.
    int elementCount() const { return static_cast<int>(m_created.size()) + 1; }
    bool isFull() const { return m_counter >= maxIndex; }

    const DesignControl &templateElement() const { return m_template; }
    DesignControl &at(qint16 index) { return index == 0 ? m_template : m_created.at(static_cast<size_t>(index) - 1); }
    const DesignControl &at(qint16 index) const
    {
        return index == 0 ? m_template : m_created.at(static_cast<size_t>(index) - 1);
    }

    // Loads the next element as a hidden copy of the template and raises the
    // counter to its index. Returns 0 and changes nothing when the pool is full.
    qint16 loadNext();

    // For undo and for opening a saved design, which bring back exactly what
    // a pool held: the element with the next index, as given; the last
    // element taken out again, lowering the counter; every element at once.
    void append(const DesignControl &element);
    void removeLast();
    const std::vector<DesignControl> &created() const { return m_created; }
    // Every element at once, without a copy: the pool takes these elements
    // and gives back those it had, at once whatever their number.
    void swapCreated(std::vector<DesignControl> &elements);

private:
    ControlKind m_kind;
    qint16 m_counter = 0;
    DesignControl m_template;
    // Index 1 up, apart from the template, so that the elements of a design
    // opened or undone change places with the pool's as a whole.
    std::vector<DesignControl> m_created;
};

} // namespace vantrel
