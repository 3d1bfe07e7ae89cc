#include "surface/SurfaceAccessible.h"

#include "core/Design.h"
#include "document/Document.h"
#include "xmlfile/InterfaceXml.h"
#include "surface/DesignSurface.h"
#include "surface/PositionReadout.h"

#include <QAccessible>
#include <QWindow>
#include <algorithm>

namespace vantrel {

namespace {

// Past this many controls in one edit or one change of the selection, one
// event for the whole surface tells more than a flood of them, and costs
// nothing per control: Align or Select All on a large design.
constexpr size_t mostEventsPerChange = 64;
constexpr size_t mostSelectedCompared = 4096;

QAccessible::Role roleOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label: return QAccessible::StaticText;
    case ControlKind::TextBox:
    case ControlKind::EditBox: return QAccessible::EditableText;
    case ControlKind::CheckBox: return QAccessible::CheckBox;
    case ControlKind::OptionButton: return QAccessible::RadioButton;
    case ControlKind::Button: return QAccessible::Button;
    }
    return QAccessible::Client;
}

// The Id Interface.xml gives the control; multi-line edit boxes are never
// exported, so they go by their pool element's name.
QString idOf(ControlRef ref)
{
    const QString id = exportIdOf(ref);
    if (id.isEmpty())
        return QStringLiteral("%1(%2)").arg(QLatin1StringView(kindInfo(ref.kind).poolName)).arg(ref.index);
    return id;
}

SurfaceAccessibilityListener listener = nullptr;

void send(QAccessibleEvent &event)
{
    if (listener)
        listener(&event);
    QAccessible::updateAccessibility(&event);
}

QString twips(float value) { return QString::number(double(value), 'g', 9); }

} // namespace

// One control on the surface, as assistive technology sees it. It holds only
// the control's name: everything else is read from the document when asked.
class ControlAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ControlAccessible(const SurfaceAccessible *surface, ControlRef ref)
        : m_surface(surface->surface()), m_ref(ref)
    {
    }

    ControlRef ref() const { return m_ref; }

    bool isValid() const override
    {
        if (!m_surface)
            return false;
        const Design &design = m_surface->design();
        return design.exists(m_ref) && design.control(m_ref).visible;
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_surface ? m_surface->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_surface ? QAccessible::queryAccessibleInterface(m_surface.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        // A control just hidden still says what it was, for the event that
        // tells it went.
        if (!m_surface || !m_surface->design().exists(m_ref))
            return QString();
        const DesignControl &c = m_surface->design().control(m_ref);
        switch (t) {
        case QAccessible::Name:
            return c.words.isEmpty() ? idOf(m_ref) : c.words;
        case QAccessible::Description:
            return QStringLiteral("%1 %2, Left %3, Top %4, Width %5, Height %6 twips")
                .arg(QLatin1StringView(kindInfo(m_ref.kind).displayName), idOf(m_ref), twips(c.Left), twips(c.Top),
                     twips(c.Width), twips(c.Height));
        case QAccessible::Help:
            return c.toolTip;
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect pixels = m_surface->pixelRectOf(m_ref);
        return QRect(m_surface->mapToGlobal(pixels.topLeft()), pixels.size());
    }

    QAccessible::Role role() const override { return roleOf(m_ref.kind); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    // What a screen reader's user can do to a control without the mouse:
    // frame it, as a click does, and open its menu, as a right-click does.
    QStringList actionNames() const override
    {
        if (!isValid())
            return {};
        QStringList names{showMenuAction()};
        if (m_surface->document().designMode())
            names.prepend(setFocusAction());
        return names;
    }
    void doAction(const QString &name) override
    {
        if (!actionNames().contains(name))
            return;
        if (name == setFocusAction())
            m_surface->document().selectOnly(m_ref);
        else if (name == showMenuAction())
            m_surface->openMenuFor(m_ref); // as a right-click, which frames nothing
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const Selection &selection = m_surface->document().selection();
        s.selectable = true;
        s.focusable = true;
        s.selected = selection.contains(m_ref);
        s.focused = selection.framed() == m_ref;
        if (!m_surface->isVisible())
            s.invisible = true;
        if (!m_surface->rect().intersects(m_surface->pixelRectOf(m_ref)))
            s.offscreen = true;
        if (m_ref.kind == ControlKind::EditBox)
            s.multiLine = true;
        return s;
    }

private:
    QPointer<DesignSurface> m_surface;
    ControlRef m_ref;
};

namespace {

QAccessibleInterface *surfaceFactory(const QString &, QObject *object)
{
    if (auto *surface = qobject_cast<DesignSurface *>(object))
        return new SurfaceAccessible(surface);
    return nullptr;
}

} // namespace

void setSurfaceAccessibilityListener(SurfaceAccessibilityListener l) { listener = l; }

void installSurfaceAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(surfaceFactory);
}

SurfaceAccessible::SurfaceAccessible(DesignSurface *surface) : QAccessibleWidget(surface, QAccessible::Client)
{
    // The surface is the context: as it goes, it cuts every connection of
    // the document to it, these included, before this interface goes.
    Document &document = surface->document();
    m_connections = {
        QObject::connect(&document, &Document::controlsChanged, surface,
                         [this](const ControlChanges &changes) { onControlsChanged(changes); }),
        QObject::connect(&document, &Document::stateReplaced, surface, [this] { onStateReplaced(); }),
        QObject::connect(&document, &Document::selectionAboutToChange, surface,
                         [this] { beforeSelectionChange(); }),
        QObject::connect(&document, &Document::selectionChanged, surface, [this] { onSelectionChanged(); }),
    };
    m_hidingsHeard = document.design().hidings();
    beforeSelectionChange();
}

SurfaceAccessible::~SurfaceAccessible()
{
    for (const QMetaObject::Connection &connection : m_connections)
        QObject::disconnect(connection);
    forgetChildren();
}

DesignSurface *SurfaceAccessible::surface() const { return static_cast<DesignSurface *>(widget()); }

QString SurfaceAccessible::text(QAccessible::Text t) const
{
    // While a drag runs, the readout's numbers are the surface's value, so a
    // screen reader can say where the control is going.
    if (t == QAccessible::Value) {
        const PositionReadout *readout = surface()->readout();
        return readout && readout->isVisible() ? readout->text() : QString();
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State SurfaceAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = true;
    return s;
}

void SurfaceAccessible::knowOrder() const
{
    if (m_orderKnown)
        return;
    const Design &design = surface()->design();
    if (m_indexBySlot.empty())
        m_indexBySlot.assign(Design::slotCount, -1);
    for (const ControlRef &ref : m_order)
        m_indexBySlot[size_t(Design::slotOf(ref))] = -1;
    m_order.clear();
    for (const ControlRef &ref : design.stacking()) {
        if (!design.control(ref).visible)
            continue;
        m_indexBySlot[size_t(Design::slotOf(ref))] = int(m_order.size());
        m_order.push_back(ref);
    }
    m_orderStacking = design.stackingChanges();
    m_orderVisibility = design.visibilityChanges();
    m_orderKnown = true;
}

int SurfaceAccessible::childCount() const
{
    knowOrder();
    return int(m_order.size());
}

QAccessibleInterface *SurfaceAccessible::child(int index) const
{
    knowOrder();
    if (index < 0 || size_t(index) >= m_order.size())
        return nullptr;
    return childFor(m_order[size_t(index)]);
}

QAccessibleInterface *SurfaceAccessible::childFor(ControlRef ref) const
{
    if (const auto found = m_children.constFind(ref); found != m_children.cend())
        return QAccessible::accessibleInterface(*found);
    const Design &design = surface()->design();
    if (!design.exists(ref) || !design.control(ref).visible)
        return nullptr;
    auto *child = new ControlAccessible(this, ref);
    m_children.insert(ref, QAccessible::registerAccessibleInterface(child));
    return child;
}

int SurfaceAccessible::indexOf(ControlRef ref) const
{
    knowOrder();
    const Design &design = surface()->design();
    if (!design.exists(ref))
        return -1;
    return m_indexBySlot[size_t(Design::slotOf(ref))];
}

int SurfaceAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *control = dynamic_cast<const ControlAccessible *>(child);
    if (!control)
        return -1;
    const auto found = m_children.constFind(control->ref());
    if (found == m_children.cend() || QAccessible::accessibleInterface(*found) != child)
        return -1;
    return indexOf(control->ref());
}

QAccessibleInterface *SurfaceAccessible::childAt(int x, int y) const
{
    const std::optional<ControlRef> hit = surface()->controlAt(surface()->mapFromGlobal(QPoint(x, y)));
    return hit ? childFor(*hit) : nullptr;
}

QAccessibleInterface *SurfaceAccessible::focusChild() const
{
    const std::optional<ControlRef> framed = surface()->document().selection().framed();
    if (!framed || !surface()->hasFocus())
        return nullptr;
    return childFor(*framed);
}

void SurfaceAccessible::forgetChildren()
{
    for (const QAccessible::Id id : std::as_const(m_children))
        QAccessible::deleteAccessibleInterface(id);
    m_children.clear();
}

void SurfaceAccessible::sendForChild(ControlRef ref, QAccessible::Event type) const
{
    if (QAccessibleInterface *child = childFor(ref)) {
        QAccessibleEvent event(child, type);
        send(event);
    }
}

void SurfaceAccessible::onStateReplaced()
{
    forgetChildren();
    m_orderKnown = false;
    m_hidingsHeard = surface()->design().hidings();
    m_selectedBefore.clear();
    m_framedBefore.reset();
    QAccessibleEvent event(surface(), QAccessible::ObjectReorder);
    send(event);
}

void SurfaceAccessible::onControlsChanged(const ControlChanges &changes)
{
    const Design &design = surface()->design();
    const bool few = changes.size() <= mostEventsPerChange;
    const bool knewOrder = m_orderKnown;
    // Which of a few changed controls were children before, read before the
    // order is worked out anew.
    std::vector<bool> wasChild;
    if (few && knewOrder)
        for (const ControlChange &change : changes)
            wasChild.push_back(m_indexBySlot[size_t(Design::slotOf(change.ref))] >= 0);
    // The order holds while the stacking order does and no control was
    // shown or hidden: an edit of the places of every control of a large
    // design then keeps it as it is, rather than walking the design.
    const bool orderKept = knewOrder && m_orderStacking == design.stackingChanges() &&
                           m_orderVisibility == design.visibilityChanges();
    const std::vector<ControlRef> orderBefore = knewOrder && !orderKept ? m_order : std::vector<ControlRef>();
    if (!orderKept)
        m_orderKnown = false;

    // Children of controls that are gone or hidden go at once: a screen
    // reader asking again gets nothing rather than a stale control.
    // Of many changes, only children that a screen reader asked for need
    // looking at: none, most of the time, and an edit of every control of a
    // large design then does not look each one up. While no control was
    // hidden since the last change, none has gone either.
    const bool someHidden = std::exchange(m_hidingsHeard, design.hidings()) != design.hidings();
    std::vector<bool> gone(few ? changes.size() : 0);
    for (size_t i = 0; (few || (!m_children.isEmpty() && someHidden)) && i < changes.size(); ++i) {
        const ControlRef ref = changes[i].ref;
        if (design.exists(ref) && design.control(ref).visible)
            continue;
        if (few)
            gone[i] = true;
        if (const auto found = m_children.constFind(ref); found != m_children.cend()) {
            QAccessibleEvent hidden(QAccessible::accessibleInterface(*found), QAccessible::ObjectHide);
            send(hidden);
            QAccessible::deleteAccessibleInterface(*found);
            m_children.erase(found);
        }
    }
    // An edit of a design whose order no client has asked for since it was
    // opened tells a new order without working it out: a client that wants
    // it asks, and the edit does not walk every control for nobody.
    if (knewOrder)
        knowOrder();
    if (!knewOrder || (!orderKept && orderBefore != m_order)) {
        QAccessibleEvent reorder(surface(), QAccessible::ObjectReorder);
        send(reorder);
    }
    if (!few) {
        QAccessibleEvent many(surface(), QAccessible::VisibleDataChanged);
        send(many);
        return;
    }
    for (size_t i = 0; i < changes.size(); ++i) {
        const ControlChange &change = changes[i];
        if (gone[i])
            continue;
        if (knewOrder && !wasChild[i]) {
            sendForChild(change.ref, QAccessible::ObjectShow);
            continue;
        }
        // Only a child some client holds can have been told its name or place.
        if (!m_children.contains(change.ref))
            continue;
        if (change.before != ControlGeometry::of(design.control(change.ref))) {
            sendForChild(change.ref, QAccessible::LocationChanged);
            sendForChild(change.ref, QAccessible::DescriptionChanged);
        } else {
            sendForChild(change.ref, QAccessible::NameChanged);
        }
    }
}

void SurfaceAccessible::beforeSelectionChange()
{
    const Selection &selection = surface()->document().selection();
    // A selection of more than this many controls is not copied: any change
    // of it or to it tells of the whole surface's selection.
    m_manyBefore = selection.size() > qsizetype(mostSelectedCompared);
    m_selectedBefore = m_manyBefore ? QSet<ControlRef>()
                                    : QSet<ControlRef>(selection.controls().begin(), selection.controls().end());
    m_framedBefore = selection.framed();
}

void SurfaceAccessible::onSelectionChanged()
{
    const Selection &selection = surface()->document().selection();
    std::vector<ControlRef> added, removed;
    const bool many = std::exchange(m_manyBefore, false) || selection.size() > qsizetype(mostSelectedCompared);
    if (!many) {
        for (const ControlRef &ref : selection.controls())
            if (!m_selectedBefore.contains(ref))
                added.push_back(ref);
        for (const ControlRef &ref : std::as_const(m_selectedBefore))
            if (!selection.contains(ref))
                removed.push_back(ref);
    }
    const std::optional<ControlRef> framed = selection.framed();
    const std::optional<ControlRef> framedBefore = m_framedBefore;
    m_selectedBefore.clear();
    m_framedBefore.reset();

    if (many || added.size() + removed.size() > mostEventsPerChange) {
        QAccessibleEvent within(surface(), QAccessible::SelectionWithin);
        send(within);
    } else {
        QAccessible::State selected;
        selected.selected = true;
        for (const ControlRef &ref : removed) {
            if (QAccessibleInterface *child = childFor(ref)) {
                QAccessibleStateChangeEvent changed(child, selected);
                send(changed);
                sendForChild(ref, QAccessible::SelectionRemove);
            }
        }
        for (const ControlRef &ref : added) {
            if (QAccessibleInterface *child = childFor(ref)) {
                QAccessibleStateChangeEvent changed(child, selected);
                send(changed);
                sendForChild(ref, QAccessible::SelectionAdd);
            }
        }
    }
    if (framed == framedBefore)
        return;
    QAccessible::State focused;
    focused.focused = true;
    for (const std::optional<ControlRef> &ref : {framedBefore, framed}) {
        if (QAccessibleInterface *child = ref ? childFor(*ref) : nullptr) {
            QAccessibleStateChangeEvent changed(child, focused);
            send(changed);
        }
    }
    // The framed control is where the keyboard works: a screen reader
    // announces it as the user moves through the controls.
    if (framed && surface()->hasFocus())
        sendForChild(*framed, QAccessible::Focus);
}

} // namespace vantrel
