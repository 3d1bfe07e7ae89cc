#pragma once

#include "core/ControlGeometry.h"
#include "core/ControlPool.h"
#include "core/DesignState.h"

#include <QObject>
#include <QRectF>
#include <array>
#include <optional>
#include <vector>

namespace vantrel {

// The design on the surface: six control pools and the stacking order of the
// elements that have been created (bottom first). Every change goes through
// these methods so that views learn exactly what changed.
class Design : public QObject {
    Q_OBJECT
public:
    explicit Design(QObject *parent = nullptr);

    ControlPool &pool(ControlKind kind) { return m_pools[kindSlot(kind)]; }
    const ControlPool &pool(ControlKind kind) const { return m_pools[kindSlot(kind)]; }
    qint16 counter(ControlKind kind) const { return pool(kind).counter(); }

    const DesignControl &control(ControlRef ref) const { return pool(ref.kind).at(ref.index); }

    // Created elements, bottom of the stacking order first.
    const std::vector<ControlRef> &stacking() const { return m_stacking; }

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
    // the controls whose place in it changed, which are then repainted.
    void setStacking(const std::vector<ControlRef> &order, const std::vector<ControlRef> &moved);

    // The whole design as a value, and the design replaced by one (which
    // must be consistent). replaceState tells views through stateReplaced
    // alone, since nothing of the old design may be left on show.
    DesignState state() const;
    void replaceState(const DesignState &state);

    // Undo of an add and its redo. The element comes back hidden on top of
    // the stacking order, and only the last element of a pool can be taken
    // out; both are silent, because a hidden element shows nothing: make it
    // visible after appending, invisible before removing.
    void appendElement(const DesignControl &element);
    void removeLastElement(ControlKind kind);

    static QRectF rectOf(const DesignControl &c) { return QRectF(c.Left, c.Top, c.Width, c.Height); }

signals:
    // A control's look or place changed; oldRect is where it stood before (twips).
    // Not emitted for changes to controls that are hidden before and after.
    void controlChanged(vantrel::ControlRef ref, QRectF oldRect);
    // Everything may have changed: the design was replaced as a whole.
    void stateReplaced();

private:
    DesignControl &mut(ControlRef ref) { return pool(ref.kind).at(ref.index); }
    template <typename Change>
    void change(ControlRef ref, Change &&apply);

    std::array<ControlPool, 6> m_pools;
    std::vector<ControlRef> m_stacking;
};

} // namespace vantrel

Q_DECLARE_METATYPE(vantrel::ControlRef)
