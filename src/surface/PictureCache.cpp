#include "surface/PictureCache.h"

#include <algorithm>

namespace vantrel {

namespace {
// Words compared on every look-up are kept short.
constexpr qsizetype wordsAtMost = 256;
// No picture takes more than this share of the room.
constexpr qsizetype shareAtMost = 16;
// Past this many, the controls painted once are forgotten, all of them.
constexpr qsizetype seenAtMost = 16384;

} // namespace

PictureCache::PictureCache(qsizetype bytesAtMost)
    : m_pictures(bytesAtMost), m_frames(bytesAtMost / 4), m_own(bytesAtMost), m_leastOwnRoom(bytesAtMost)
{
}

void PictureCache::setLook(const Look &look)
{
    if (m_look == look)
        return;
    m_pictures.clear();
    m_frames.clear();
    m_own.clear();
    m_seen.clear();
    m_look = look;
}

bool PictureCache::worthKeeping(const DesignControl &control, const QSize &size) const
{
    return control.words.size() <= wordsAtMost && bytesOf(size) <= m_pictures.maxCost() / shareAtMost;
}

const QImage *PictureCache::picture(const DesignControl &control, const QSize &size) const
{
    if (control.words.size() > wordsAtMost)
        return nullptr;
    return m_pictures.object(Key(control.kind, size, control.words));
}

bool PictureCache::offer(const DesignControl &control, const QImage &painted)
{
    if (!worthKeeping(control, painted.size()))
        return false;
    const Key key(control.kind, painted.size(), control.words);
    const auto seen = m_seen.find(key);
    if (seen == m_seen.end()) {
        if (m_seen.size() >= seenAtMost)
            m_seen.clear();
        m_seen.insert(key, control.ref());
        return false;
    }
    if (*seen == control.ref())
        return false;
    m_seen.erase(seen);
    m_pictures.insert(key, new QImage(painted.copy()), bytesOf(painted.size()));
    return true;
}

const QImage *PictureCache::ownPicture(const DesignControl &control, const QSize &size) const
{
    if (control.words.size() > wordsAtMost)
        return nullptr;
    return m_own.object({Key(control.kind, size, control.words), control.index});
}

void PictureCache::keepOwn(const DesignControl &control, const QImage &painted)
{
    if (!worthKeeping(control, painted.size()))
        return;
    m_own.insert({Key(control.kind, painted.size(), control.words), control.index}, new QImage(painted.copy()),
                 bytesOf(painted.size()));
}

void PictureCache::fitOwnRoom(qsizetype shownBytes)
{
    // Bounded before it is tripled, so that it cannot overflow.
    const qsizetype wanted = 3 * std::min(shownBytes, mostOwnBytes);
    m_own.setMaxCost(std::clamp(wanted, m_leastOwnRoom, std::max(m_leastOwnRoom, mostOwnBytes)));
}

const QImage *PictureCache::frame(ControlKind kind, const QSize &size) const
{
    return m_frames.object(Key(kind, size, QString()));
}

void PictureCache::keepFrame(ControlKind kind, const QSize &size, const QImage &frame)
{
    // One too large to keep is kept as none: those controls are painted whole.
    const bool fits = bytesOf(size) <= m_frames.maxCost() / shareAtMost;
    m_frames.insert(Key(kind, size, QString()), new QImage(fits ? frame : QImage()),
                    fits ? std::max<qsizetype>(1, bytesOf(frame.size())) : 1);
}

} // namespace vantrel
