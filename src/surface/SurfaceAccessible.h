#pragma once

#include "core/DesignControl.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <optional>
#include <vector>

namespace vantrel {

class DesignSurface;
class ControlAccessible;
struct ControlChange;
using ControlChanges = std::vector<ControlChange>;

// Makes the surface's painted controls known to screen readers and other
// assistive technology: called once before the first surface is shown.
void installSurfaceAccessibility();

// Every event the surface sends goes to Qt's bridge to the platform, which
// passes it on only while assistive technology listens (never on the
// offscreen platform); a listener set here hears each of them as well.
using SurfaceAccessibilityListener = void (*)(QAccessibleEvent *event);
void setSurfaceAccessibilityListener(SurfaceAccessibilityListener listener);

// What assistive technology sees of the design surface: one child per control
// on show, bottom of the stacking order first. The controls are painted, not
// widgets, so a child is made only when something asks for it and is kept
// while it may be asked again; a design of 163,835 controls costs nothing
// until a screen reader walks it.
class SurfaceAccessible : public QAccessibleWidget {
public:
    explicit SurfaceAccessible(DesignSurface *surface);
    ~SurfaceAccessible() override;

    DesignSurface *surface() const;

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // The child of one control, made now if it was not there; null for a
    // control that does not show.
    QAccessibleInterface *childFor(ControlRef ref) const;
    int indexOf(ControlRef ref) const;

private:
    void knowOrder() const;
    void forgetChildren();
    void onControlsChanged(const ControlChanges &changes);
    void onStateReplaced();
    void beforeSelectionChange();
    void onSelectionChanged();
    void sendForChild(ControlRef ref, QAccessible::Event type) const;

    std::vector<QMetaObject::Connection> m_connections; // from the document
    mutable std::vector<ControlRef> m_order;  // controls on show, bottom first
    mutable std::vector<int> m_indexBySlot;   // place in m_order by Design::slotOf, or -1
    mutable bool m_orderKnown = false;
    mutable quint64 m_orderStacking = 0;      // the design's stackingChanges() when m_order was worked out
    mutable quint64 m_orderVisibility = 0;    // and its visibilityChanges()
    quint64 m_hidingsHeard = 0;               // the design's hidings() at the last change heard
    mutable QHash<ControlRef, QAccessible::Id> m_children;
    QSet<ControlRef> m_selectedBefore;
    bool m_manyBefore = false; // the selection before was too large to copy
    std::optional<ControlRef> m_framedBefore;
};

} // namespace vantrel
