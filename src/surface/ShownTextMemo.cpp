#include "surface/ShownTextMemo.h"

#include <algorithm>

namespace vantrel {

namespace {

constexpr std::size_t entriesAtMost = 16;

// The words last: a long text is read only when all else is the same, and
// not when both strings share their characters.
bool sameShownTextKey(const ShownTextMemo::Key &a, const ShownTextMemo::Key &b)
{
    return a.kind == b.kind && a.box == b.box && a.widthWorthMeasuring == b.widthWorthMeasuring &&
           a.fontDpi == b.fontDpi && a.fontKey == b.fontKey && a.words.size() == b.words.size() &&
           (a.words.constData() == b.words.constData() || a.words == b.words);
}

} // namespace

ShownText ShownTextMemo::recall(const Key &key, const std::function<ShownText()> &work)
{
    // A text that only the memo still holds belongs to no control any more:
    // its room goes back, however long it was.
    std::erase_if(m_entries, [](const Entry &e) { return e.key.words.isDetached(); });
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const Entry &e) { return sameShownTextKey(e.key, key); });
    if (found != m_entries.end()) {
        std::rotate(found, found + 1, m_entries.end());
        return m_entries.back().shown;
    }
    if (m_entries.size() == entriesAtMost)
        m_entries.erase(m_entries.begin());
    m_entries.push_back({key, work()});
    return m_entries.back().shown;
}

} // namespace vantrel
