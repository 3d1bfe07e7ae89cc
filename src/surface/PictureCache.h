#pragma once

#include "core/DesignControl.h"
#include "core/TwipScale.h"

#include <QCache>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QSize>
#include <optional>

class QStyle;

namespace vantrel {

// Pictures of controls as they were painted, so that painting a control
// copies more than it paints. Two kinds are kept, for the same look (style,
// palette, font and screen scale):
// - whole pictures, for controls that look the same as another one painted
//   before: the same kind, pixel size and words;
// - frames, all of a control but its words, by kind and pixel size.
// Both hold at most a given number of bytes, letting the pictures used
// least recently go first.
class PictureCache {
public:
    struct Look {
        const QStyle *style = nullptr;
        qint64 palette = 0; // the palette's cache key
        QFont font;
        TwipScale scale;
        friend bool operator==(const Look &a, const Look &b)
        {
            return a.style == b.style && a.palette == b.palette && a.font == b.font && a.scale.x == b.scale.x &&
                   a.scale.y == b.scale.y;
        }
    };

    static constexpr qsizetype defaultBytes = qsizetype(16) << 20;

    explicit PictureCache(qsizetype bytesAtMost = defaultBytes);

    // Pictures painted in another look no longer count, and go.
    void setLook(const Look &look);

    const QImage *picture(const DesignControl &control, const QSize &size) const;
    // A picture of the control, just painted, kept (as a copy) when it is
    // worth keeping: when another control that looks the same was painted
    // before. A control painted again, as after it moved, does not count.
    // Whether it was kept.
    bool offer(const DesignControl &control, const QImage &painted);

    // A control's own picture, as it was last painted, whatever other
    // controls look like: a control painted again where it moved, or again
    // after the picture around it was redrawn, is copied instead of laid
    // out anew. Kept apart from the shared pictures, in a room of their own,
    // so that many controls of their own look do not push those out.
    const QImage *ownPicture(const DesignControl &control, const QSize &size) const;
    void keepOwn(const DesignControl &control, const QImage &painted);
    // Sizes the room of the own pictures to a whole window whose own
    // pictures take shownBytes: room for those of the window as it is, for
    // those of the window before the last change and as many again, so that
    // the Undo or Redo of an edit of everything shown copies its pictures
    // rather than painting them anew. Never less than the room the cache
    // was made with, nor more than mostOwnBytes.
    void fitOwnRoom(qsizetype shownBytes);
    // What the own picture of a control painted at a size would take in its
    // room: nothing for one the cache would not keep.
    qsizetype ownBytesOf(const DesignControl &control, const QSize &size) const
    {
        return worthKeeping(control, size) ? bytesOf(size) : 0;
    }
    qsizetype ownRoom() const { return m_own.maxCost(); }
    static constexpr qsizetype mostOwnBytes = qsizetype(64) << 20;
    // What a picture of that size takes in the rooms.
    static qsizetype bytesOf(const QSize &size) { return qsizetype(size.width()) * size.height() * 4; }

    // The frame for controls of a kind and size, once worked out: a null
    // image when they are painted whole.
    const QImage *frame(ControlKind kind, const QSize &size) const;
    void keepFrame(ControlKind kind, const QSize &size, const QImage &frame);

private:
    // Hashed once, when made: the words are read again only to tell two
    // keys of the same hash apart.
    struct Key {
        Key(ControlKind kind, const QSize &size, const QString &words)
            : kind(kind), size(size), words(words),
              hash(qHashMulti(0, static_cast<int>(kind), size.width(), size.height(), words))
        {
        }
        ControlKind kind;
        QSize size;
        QString words;
        size_t hash;
        friend bool operator==(const Key &a, const Key &b)
        {
            return a.hash == b.hash && a.kind == b.kind && a.size == b.size && a.words == b.words;
        }
        friend size_t qHash(const Key &key, size_t seed = 0) { return qHash(key.hash, seed); }
    };

    // The look and the control it belongs to.
    struct OwnKey {
        Key look;
        qint16 index;
        friend bool operator==(const OwnKey &a, const OwnKey &b) { return a.index == b.index && a.look == b.look; }
        friend size_t qHash(const OwnKey &key, size_t seed = 0) { return qHash(key.look.hash ^ size_t(key.index), seed); }
    };

    bool worthKeeping(const DesignControl &control, const QSize &size) const;

    QCache<Key, QImage> m_pictures;
    QCache<Key, QImage> m_frames; // words left empty
    QCache<OwnKey, QImage> m_own;
    qsizetype m_leastOwnRoom;
    QHash<Key, ControlRef> m_seen; // the first control painted so, of pictures not kept
    std::optional<Look> m_look;
};

} // namespace vantrel
