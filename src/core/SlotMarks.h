#pragma once

#include <QtGlobal>
#include <QtAlgorithms>
#include <algorithm>
#include <vector>

namespace vantrel {

// One bit for each of a fixed number of slots (a design's controls, by
// Design::slotOf): marking every control of a full design costs a bit each,
// not a hash insertion, and the room is taken only at the first mark.
class SlotMarks {
public:
    explicit SlotMarks(size_t count) : m_count(count) {}

    size_t slotCount() const { return m_count; }
    bool contains(size_t slot) const
    {
        return slot / 64 < m_words.size() && (m_words[slot / 64] >> (slot % 64)) & 1u;
    }
    // Marks the slot; false when it was marked already. Slots out of range
    // are never marked.
    bool mark(size_t slot)
    {
        if (slot >= m_count)
            return false;
        if (m_words.empty())
            m_words.assign(m_count / 64 + 1, 0);
        quint64 &word = m_words[slot / 64];
        const quint64 bit = quint64(1) << (slot % 64);
        if (word & bit)
            return false;
        word |= bit;
        ++m_marked;
        return true;
    }
    void unmark(size_t slot)
    {
        if (slot / 64 >= m_words.size())
            return;
        quint64 &word = m_words[slot / 64];
        const quint64 bit = quint64(1) << (slot % 64);
        if (word & bit) {
            word &= ~bit;
            --m_marked;
        }
    }
    // How many slots are marked.
    size_t count() const { return m_marked; }
    // Calls visit(slot) for every marked slot, in slot order.
    template <typename Visit>
    void forEachMarked(Visit &&visit) const
    {
        for (size_t w = 0; w < m_words.size(); ++w)
            for (quint64 word = m_words[w]; word != 0; word &= word - 1)
                visit(w * 64 + size_t(qCountTrailingZeroBits(word)));
    }
    // Every slot at once; the room is kept.
    void clearAll()
    {
        std::fill(m_words.begin(), m_words.end(), 0);
        m_marked = 0;
    }

private:
    size_t m_count;
    std::vector<quint64> m_words;
    size_t m_marked = 0;
};

} // namespace vantrel
