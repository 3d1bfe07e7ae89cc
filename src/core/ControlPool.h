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
    int elementCount() const { return static_cast<int>(m_elements.size()); }
    bool isFull() const { return m_counter >= maxIndex; }

    const DesignControl &templateElement() const { return m_elements.front(); }
    DesignControl &at(qint16 index) { return m_elements.at(static_cast<size_t>(index)); }
    const DesignControl &at(qint16 index) const { return m_elements.at(static_cast<size_t>(index)); }

    // Loads the next element as a hidden copy of the template and raises the
    // counter to its index. Returns 0 and changes nothing when the pool is full.
    qint16 loadNext();

    // For undo and for opening a saved design, which bring back exactly what
    // a pool held: the element with the next index, as given; the last
    // element taken out again, lowering the counter; every element at once.
    void append(const DesignControl &element);
    void removeLast();
    std::vector<DesignControl> created() const;
    void replaceCreated(const std::vector<DesignControl> &elements);

private:
    ControlKind m_kind;
    qint16 m_counter = 0;
    std::vector<DesignControl> m_elements;
};

} // namespace vantrel
