// The design surface's selection: several controls at once, the rubber band,
// moving a control by its body, the keys, and the position readout.

#include "surface/DesignSurface.h"

#include "core/ArrangeMath.h"
#include "sizer/ControlSizer.h"
#include "sizer/DragMath.h"
#include "sizer/PointerLoss.h"
#include "sizer/SelectionKeys.h"
#include "surface/ControlCommands.h"
#include "surface/PixelMapping.h"
#include "surface/PositionReadout.h"
#include "surface/SelectionCommands.h"
#include "surface/SelectionOverlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vantrel {

namespace {

std::optional<ArrowKey> arrowKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Left: return ArrowKey::Left;
    case Qt::Key_Right: return ArrowKey::Right;
    case Qt::Key_Up: return ArrowKey::Up;
    case Qt::Key_Down: return ArrowKey::Down;
    default: return std::nullopt;
    }
}

} // namespace

int DesignSurface::gridPitch() const { return m_ctlMover ? m_ctlMover->GridSize : 6; }

void DesignSurface::changeSelection(const std::function<void(Selection &)> &change)
{
    stopDragUnderChange();
    const QRect framesBefore = selectionFramesBounds();
    const std::optional<ControlRef> framedBefore = m_selection.framed();
    change(m_selection);
    update(framesBefore | selectionFramesBounds());
    if (m_selection.framed() != framedBefore)
        m_readout->hide(); // it spoke of the control framed before
    // The handles stand around the framed control, whenever there is one.
    if (m_ctlMover) {
        const std::optional<ControlRef> framed = m_selection.framed();
        if (framed && (m_ctlMover->sizedControl() != framed || !m_ctlMover->handlesVisible()))
            m_ctlMover->AttachControl(*framed);
        else if (!framed && framedBefore)
            m_ctlMover->HideHandles();
    }
    emit selectionChanged();
}

void DesignSurface::narrowSelectionToFramed()
{
    if (const std::optional<ControlRef> framed = m_selection.framed(); framed && m_selection.size() > 1)
        changeSelection([ref = *framed](Selection &s) { s.selectOnly(ref); });
}

void DesignSurface::toggleSelected(ControlRef ref)
{
    changeSelection([ref](Selection &s) { s.toggle(ref); });
}

void DesignSurface::deselect(ControlRef ref)
{
    if (m_selection.contains(ref))
        toggleSelected(ref);
}

void DesignSurface::selectAll()
{
    // Selection is for sizing, which design mode allows.
    if (!DesignMode)
        return;
    const std::vector<ControlRef> shown = visibleOf(m_design, m_design.stacking());
    if (shown.empty())
        return;
    changeSelection([&shown](Selection &s) {
        const ControlRef framed = s.framed().value_or(shown.back());
        s.add(shown, framed);
    });
}

void DesignSurface::clearSelection()
{
    changeSelection([](Selection &s) { s.clear(); });
}

void DesignSurface::deleteSelection()
{
    const std::vector<ControlRef> shown = visibleOf(m_design, m_selection.controls());
    if (shown.empty())
        return;
    deleteControls(shown);
    if (m_ctlMover)
        m_ctlMover->HideHandles();
    clearSelection();
}

void DesignSurface::editText(ControlRef ref)
{
    ControlCommands commands(*this, m_prompts);
    commands.editText(ref);
}

// The controls that show a thin frame: the selected ones on screen but the
// framed one, which has the handles.
std::vector<QRect> DesignSurface::unframedSelectedPixels() const
{
    std::vector<QRect> pixels;
    const TwipScale s = twipScale();
    for (const ControlRef &ref : visibleOf(m_design, m_selection.controls()))
        if (ref != m_selection.framed())
            pixels.push_back(vantrel::pixelRectOf(m_design.control(ref), s));
    return pixels;
}

QRect DesignSurface::selectionFramesBounds() const
{
    QRect bounds;
    for (const QRect &control : unframedSelectedPixels())
        bounds |= selectionFrameRect(control);
    return bounds;
}

void DesignSurface::paintSelection(QPainter &painter, const QRegion &clip) const
{
    paintSelectionFrames(painter, unframedSelectedPixels(), clip, palette());
    paintSelectionBand(painter, m_selectionBand, clip);
}

void DesignSurface::pressForSelection(const QMouseEvent &event, std::optional<ControlRef> hit)
{
    m_bodyPress.reset();
    dropBand(); // one whose release never came
    const bool adding = addsToSelection(event.modifiers());
    const bool selecting = event.button() == Qt::LeftButton && DesignMode;
    const QPoint at = event.position().toPoint();
    if (!hit) {
        // The press has hidden the handles; the selection goes with them
        // unless a rubber band is to add to it.
        if (!(adding && selecting))
            clearSelection();
        if (selecting)
            startBand(at, adding);
        return;
    }
    if (!selecting)
        return;
    if (adding) {
        toggleSelected(*hit);
        return;
    }
    // A control already among several keeps them: the group can then be
    // dragged by this one's body.
    changeSelection([&hit](Selection &s) {
        if (s.contains(*hit))
            s.add({}, *hit);
        else
            s.selectOnly(*hit);
    });
    m_bodyPress = BodyPress{at, *hit};
}

void DesignSurface::moveForSelection(const QMouseEvent &event)
{
    if (!(event.buttons() & Qt::LeftButton))
        return;
    const QPoint at = event.position().toPoint();
    if (m_bodyPress) {
        if ((at - m_bodyPress->at).manhattanLength() < QApplication::startDragDistance())
            return;
        const BodyPress press = *m_bodyPress;
        m_bodyPress.reset();
        // An undo since the press may have taken the control away, or put
        // another one in its place.
        if (m_ctlMover && existingFramedControl() == press.control)
            m_ctlMover->dragMoveHandleFrom(press.at, event.position());
    } else if (m_bandStart) {
        setSelectionBand(QRect(*m_bandStart, at).normalized());
    }
}

void DesignSurface::releaseForSelection(const QMouseEvent &event)
{
    m_bodyPress.reset();
    if (!m_bandStart || event.button() != Qt::LeftButton)
        return;
    const QRect band = QRect(*m_bandStart, event.position().toPoint()).normalized();
    dropBand();
    const std::vector<ControlRef> touched = controlsMeeting(band);
    const bool adds = m_bandAdds;
    changeSelection([&](Selection &s) {
        if (!adds)
            s.clear();
        // The topmost control in the band is framed; a band that adds nothing
        // leaves the framed control as it was.
        const ControlRef framed = touched.empty() ? s.framed().value_or(ControlRef{}) : touched.front();
        s.add(touched, framed);
    });
}

void DesignSurface::startBand(const QPoint &at, bool adds)
{
    m_bandStart = at;
    m_bandAdds = adds;
    // Until the release: whatever takes the pointer away from a drag of the
    // sizer's drops the band too, or it would stay drawn, and the next
    // release on the surface would select by it.
    QCoreApplication::instance()->installEventFilter(this);
}

// The band is erased and forgotten: nothing is selected by it.
void DesignSurface::dropBand()
{
    if (!m_bandStart)
        return;
    m_bandStart.reset();
    setSelectionBand(QRect());
    QCoreApplication::instance()->removeEventFilter(this);
}

bool DesignSurface::eventFilter(QObject *watched, QEvent *event)
{
    if (m_bandStart && takesPointerAway(this, watched, event)) {
        dropBand();
        // The press hid the handles; a band that adds keeps the selection,
        // whose framed control has them back, as after a release.
        if (const std::optional<ControlRef> framed = m_selection.framed(); framed && m_ctlMover)
            m_ctlMover->AttachControl(*framed);
    }
    return QWidget::eventFilter(watched, event);
}

void DesignSurface::setSelectionBand(const QRect &band)
{
    update(selectionBandRegion(m_selectionBand) + selectionBandRegion(band));
    m_selectionBand = band;
}

bool DesignSurface::keyForSelection(const QKeyEvent &event)
{
    if (event.key() == Qt::Key_Escape) {
        dropBand();
        clearSelection();
        return true;
    }
    const std::optional<ArrowKey> key = arrowKeyOf(event.key());
    if (!key)
        return false;
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    ArrowStep step = ArrowStep::ToGrid;
    if (modifiers == Qt::ShiftModifier)
        step = ArrowStep::ResizeToGrid;
    else if (modifiers == Qt::ControlModifier)
        step = ArrowStep::Pixel;
    else if (modifiers != Qt::NoModifier)
        return false;
    SelectionCommands commands(*this);
    if (commands.step(*key, step) && m_selection.framed()) {
        const ControlRef framed = *m_selection.framed();
        m_readout->flash(ControlGeometry::of(m_design.control(framed)), pixelRectOf(framed));
    }
    return true;
}

void DesignSurface::followSelectedControls(const ControlChanges &changes)
{
    stopDragUnderChange();
    if (m_selection.isEmpty())
        return;
    // An edit may move thousands of selected controls: their frames are
    // repainted together.
    const TwipScale s = twipScale();
    QRect moved;
    for (const ControlChange &change : changes) {
        const ControlRef ref = change.ref;
        if (!m_selection.contains(ref) || ref == m_selection.framed())
            continue;
        // A control an undo took away leaves its frame behind to repaint too.
        moved |= selectionFrameRect(pixelRectOfTwips(change.oldRect(), s));
        if (m_design.exists(ref))
            moved |= selectionFrameRect(vantrel::pixelRectOf(m_design.control(ref), s));
    }
    update(moved);
}

void DesignSurface::followSelectionAfterUndo()
{
    // Controls an undo hid or took away leave the selection; their frames
    // went with the repaint of the change itself.
    const qsizetype before = m_selection.size();
    const bool framedGone = m_selection.dropHidden(m_design);
    if (m_selection.size() == before)
        return;
    if (framedGone && m_ctlMover)
        m_ctlMover->HideHandles();
    emit selectionChanged();
}

void DesignSurface::stopDragUnderChange()
{
    // A drag works out its rectangle from where the control stood at the
    // press; an edit made meanwhile (a key, an undo) would be overwritten at
    // the release, or a hidden control moved.
    if (m_ctlMover && m_ctlMover->dragging())
        m_ctlMover->cancelDrag();
}

void DesignSurface::showDragReadout(const SizerRect &rect)
{
    const ControlGeometry geometry = appliedGeometry(rect);
    m_readout->showFor(geometry,
                       pixelRectOfTwips(geometry.Left, geometry.Top, geometry.Width, geometry.Height, twipScale()));
}

GeometryChanges DesignSurface::withSelectionMoved(ControlRef framed, const ControlGeometry &before,
                                                  const ControlGeometry &after) const
{
    GeometryChanges changes{{framed, before, after}};
    if (!m_selection.contains(framed))
        return changes;
    const double dx = double(after.Left) - before.Left;
    const double dy = double(after.Top) - before.Top;
    for (const ControlRef &ref : visibleOf(m_design, m_selection.controls())) {
        if (ref == framed)
            continue;
        const ControlGeometry from = ControlGeometry::of(m_design.control(ref));
        ControlGeometry to = from;
        to.Left = float(from.Left + dx);
        to.Top = float(from.Top + dy);
        if (to != from)
            changes.push_back({ref, from, to});
    }
    return changes;
}

} // namespace vantrel
