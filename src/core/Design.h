#pragma once

#include "core/ControlGeometry.h"
#include "core/ControlPool.h"
#include "core/DesignState.h"
#include "core/SlotMarks.h"

#include <QObject>
#include <QRectF>
#include <array>
#include <optional>
#include <vector>

namespace vantrel {

// A control whose look or place changed, and where it stood before.
struct ControlChange {
    ControlRef ref;
    ControlGeometry before;
    QRectF oldRect() const { return QRectF(before.Left, before.Top, before.Width, before.Height); }
};
using ControlChanges = std::vector<ControlChange>;

// The design on the surface: six control pools and the stacking order of the
// elements that have been created (bottom first). Every change goes through
// these methods so that views learn exactly what changed.
class Design : public QObject {
    Q_OBJECT
public:
    explicit Design(QObject *parent = nullptr);

    // While a batch lives, the writes are made as usual, one by one and in
    // their order, but views hear of them only when the outermost batch
    // ends: once, with every control that changed. So an edit of many
    // writes (Align, a drag's release, an undo step) repaints once.
    class Batch {
    public:
        // expectedChanges: room for that many changes, made at once rather
        // than step by step as they come.
        explicit Batch(Design &design, qsizetype expectedChanges = 0);
        ~Batch();
        Q_DISABLE_COPY_MOVE(Batch)

    private:
        Design &m_design;
    };

    // Every element the pools can hold has a slot of its own, from 0 up to
    // slotCount, for views that keep something per control in an array.
    static constexpr int slotCount = controlKindCount * (ControlPool::maxIndex + 1);
    static int slotOf(ControlRef ref) { return kindSlot(ref.kind) * (ControlPool::maxIndex + 1) + ref.index; }

    const ControlPool &pool(ControlKind kind) const { return m_pools[kindSlot(kind)]; }
    qint16 counter(ControlKind kind) const { return pool(kind).counter(); }

    const DesignControl &control(ControlRef ref) const { return pool(ref.kind).at(ref.index); }
    // Whether the element has been created (and not taken out again by an undo).
    bool exists(ControlRef ref) const { return ref.index >= 1 && ref.index <= counter(ref.kind); }
    // Whether the control exists and shows on the surface.
    bool isShown(ControlRef ref) const { return exists(ref) && control(ref).visible; }

    // Created elements, bottom of the stacking order first.
    const std::vector<ControlRef> &stacking() const { return m_stacking; }
    // Where a created element stands in the stacking order: its place in
    // stacking(). Of an element that does not exist, it tells nothing useful.
    qsizetype stackingPosition(ControlRef ref) const;
    // Counts the calls that changed the stacking order: that reordered it,
    // or added an element to it or took one out. A view that keeps something
    // in stacking order knows it is still in order while this stays the same.
    quint64 stackingChanges() const { return m_stackingChanges; }
    // Counts the times a shown control was hidden (and so the times one
    // could leave the design), and the design replaced as a whole: while it
    // stays the same, every control shown before still is.
    quint64 hidings() const { return m_hidings; }
    // The same for a control shown or hidden: while it stays the same, the
    // controls on show are the same ones.
    quint64 visibilityChanges() const { return m_visibilityChanges; }
    // Counts the writes of a control's words: while it stays the same, every
    // control reads as it did.
    quint64 wordChanges() const { return m_wordChanges; }

    // Loads the next element of the kind's pool as a hidden copy of its
    // template, on top of the stacking order. Nothing when the pool is full.
    std::optional<ControlRef> createElement(ControlKind kind);

    void setLeft(ControlRef ref, float value);
    void setTop(ControlRef ref, float value);
    void setWidth(ControlRef ref, float value);
    void setHeight(ControlRef ref, float value);
    void setGeometry(ControlRef ref, float left, float top, float width, float height);
    // Writes Left, Top, Width and Height, in this order and each on its own,
    // skipping those that already hold their new value.
    void applyGeometry(ControlRef ref, const ControlGeometry &geometry);
    void setWords(ControlRef ref, const QString &words);
    void setToolTip(ControlRef ref, const QString &toolTip);
    void setVisible(ControlRef ref, bool visible);
    void bringToFront(ControlRef ref);
    // A new stacking order, the same elements in another order; moved names
    // the controls whose place in it changed, which are then repainted. The
    // controls not named keep their order among themselves.
    void setStacking(const std::vector<ControlRef> &order, const std::vector<ControlRef> &moved);

    // The whole design as a value, and the design replaced by one (which
    // must be consistent). replaceState tells views through stateReplaced
    // alone, since nothing of the old design may be left on show.
    DesignState state() const;
    void replaceState(const DesignState &state);
    // The same without a copy, for a design opened and its undo: the design
    // takes this state and gives back the one it had.
    void swapState(DesignState &state);

    // Undo of an add and its redo. The element comes back hidden on top of
    // the stacking order, and only the last element of a pool can be taken
    // out; both are silent, because a hidden element shows nothing: make it
    // visible after appending, invisible before removing.
    void appendElement(const DesignControl &element);
    void removeLastElement(ControlKind kind);

    static QRectF rectOf(const DesignControl &c) { return QRectF(c.Left, c.Top, c.Width, c.Height); }

signals:
    // Controls whose look or place changed: each one once, in the order of
    // their first change, with where it stood before the batch (or the one
    // write outside a batch). Changes to controls that are hidden before and
    // after are left out. A control an undo took out of its pool within the
    // batch is named too, though it no longer exists.
    void controlsChanged(const vantrel::ControlChanges &changes);
    // Everything may have changed: the design was replaced as a whole. Within
    // a batch it comes at the end, before the changes made after the replacement.
    void stateReplaced();

private:
    // A pool written directly would change the design unseen by its views and
    // out of step with the stacking order: only the methods above write one.
    ControlPool &editablePool(ControlKind kind) { return m_pools[kindSlot(kind)]; }
    DesignControl &mut(ControlRef ref) { return editablePool(ref.kind).at(ref.index); }
    template <typename Change>
    void change(ControlRef ref, Change &&apply);
    void noteChange(ControlRef ref, const ControlGeometry &before);
    void forgetNoted(const ControlChanges &changes);
    void pushOnTop(ControlRef ref);
    void endBatch();
    void stackingReordered()
    {
        m_positionsKnown = false;
        ++m_stackingChanges;
    }
    qint32 &positionOf(ControlRef ref) const { return m_positions[kindSlot(ref.kind)][static_cast<size_t>(ref.index)]; }

    std::array<ControlPool, controlKindCount> m_pools;
    std::vector<ControlRef> m_stacking;

    int m_batchDepth = 0;
    bool m_replacedInBatch = false;
    ControlChanges m_pendingChanges;
    SlotMarks m_noted{size_t(slotCount)}; // in m_pendingChanges already

    mutable std::array<std::vector<qint32>, controlKindCount> m_positions; // by kind and index, while m_positionsKnown
    mutable bool m_positionsKnown = false;
    quint64 m_stackingChanges = 0;
    quint64 m_hidings = 0;
    quint64 m_visibilityChanges = 0;
    quint64 m_wordChanges = 0;
};

} // namespace vantrel

Q_DECLARE_METATYPE(vantrel::ControlRef)
Q_DECLARE_METATYPE(vantrel::ControlChanges)
