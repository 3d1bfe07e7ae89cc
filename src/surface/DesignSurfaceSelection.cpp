// The design surface's selection: several controls at once, the rubber band,
// moving a control by its body, the keys, and the position readout.

#include "surface/DesignSurface.h"

#include "core/ArrangeMath.h"
#include "core/GridPitch.h"
#include "sizer/ControlSizer.h"
#include "sizer/DragMath.h"
#include "sizer/PointerLoss.h"
#include "sizer/SelectionKeys.h"
#include "surface/PixelMapping.h"
#include "surface/PositionReadout.h"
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

int DesignSurface::gridPitch() const { return m_ctlMover ? m_ctlMover->GridSize : surfaceGridPitch; }

void DesignSurface::beforeSelectionChange()
{
    stopDragUnderChange();
    m_framesBefore = selectionFramesBounds();
    m_framedBefore = m_document.selection().framed();
}

void DesignSurface::followSelection()
{
    const std::optional<ControlRef> framed = m_document.selection().framed();
    update(m_framesBefore | selectionFramesBounds());
    m_framesBefore = QRect();
    if (framed != m_framedBefore)
        m_readout->hide(); // it spoke of the control framed before
    // The handles stand around the framed control, whenever there is one.
    if (m_ctlMover) {
        if (framed && (m_ctlMover->sizedControl() != framed || !m_ctlMover->handlesVisible()))
            m_ctlMover->AttachControl(*framed);
        else if (!framed && m_framedBefore)
            m_ctlMover->HideHandles();
    }
    m_framedBefore = framed;
}

void DesignSurface::editText(ControlRef ref) { m_controlCommands.editText(ref); }

// The controls that show a thin frame: the selected ones on screen but the
// framed one, which has the handles.
std::vector<QRect> DesignSurface::unframedSelectedPixels() const
{
    std::vector<QRect> pixels;
    const TwipScale s = twipScale();
    const Selection &selection = m_document.selection();
    for (const ControlRef &ref : visibleOf(design(), selection.controls()))
        if (ref != selection.framed())
            pixels.push_back(vantrel::pixelRectOf(design().control(ref), s));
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
    m_bodyPressAt.reset();
    dropBand(); // one whose release never came
    const bool adding = addsToSelection(event.modifiers());
    const bool selecting = event.button() == Qt::LeftButton && m_document.designMode();
    const QPoint at = event.position().toPoint();
    if (!hit) {
        // The press has hidden the handles; the selection goes with them
        // unless a rubber band is to add to it.
        if (!(adding && selecting))
            m_document.clearSelection();
        if (selecting)
            startBand(at, adding);
        return;
    }
    if (!selecting)
        return;
    if (adding) {
        m_document.toggleSelected(*hit);
        return;
    }
    // A control already among several keeps them: the group can then be
    // dragged by this one's body.
    if (m_document.selection().contains(*hit))
        m_document.addToSelection({}, *hit);
    else
        m_document.selectOnly(*hit);
    m_bodyPressAt = at;
}

void DesignSurface::moveForSelection(const QMouseEvent &event)
{
    if (!(event.buttons() & Qt::LeftButton))
        return;
    const QPoint at = event.position().toPoint();
    if (m_bodyPressAt) {
        if ((at - *m_bodyPressAt).manhattanLength() < QApplication::startDragDistance())
            return;
        const QPoint pressedAt = *m_bodyPressAt;
        m_bodyPressAt.reset();
        if (m_ctlMover)
            m_ctlMover->dragMoveHandleFrom(pressedAt, event.position());
    } else if (m_bandStart) {
        setSelectionBand(QRect(*m_bandStart, at).normalized());
    }
}

void DesignSurface::releaseForSelection(const QMouseEvent &event)
{
    m_bodyPressAt.reset();
    if (!m_bandStart || event.button() != Qt::LeftButton)
        return;
    const QRect band = QRect(*m_bandStart, event.position().toPoint()).normalized();
    dropBand();
    const std::vector<ControlRef> touched = controlsMeeting(band);
    // The topmost control in the band is framed; a band that adds nothing
    // leaves the framed control as it was.
    const Selection &selection = m_document.selection();
    if (!m_bandAdds) {
        m_document.selectOnlyThese(touched, touched.empty() ? ControlRef{} : touched.front());
        return;
    }
    m_document.addToSelection(touched, touched.empty() ? selection.framed().value_or(ControlRef{}) : touched.front());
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
        if (const std::optional<ControlRef> framed = m_document.selection().framed(); framed && m_ctlMover)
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
        m_document.clearSelection();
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
    if (m_document.step(*key, step, twipScale(), gridPitch()) && m_document.selection().framed()) {
        const ControlRef framed = *m_document.selection().framed();
        m_readout->flash(ControlGeometry::of(design().control(framed)), pixelRectOf(framed));
    }
    return true;
}

// The frames of selected controls that an edit moved, where they were and
// where they are now.
QRect DesignSurface::selectionFramesMovedBy(const ControlChanges &changes) const
{
    const Selection &selection = m_document.selection();
    if (selection.isEmpty())
        return QRect();
    // An edit may move thousands of selected controls: their frames are
    // repainted together.
    const TwipScale s = twipScale();
    QRect moved;
    for (const ControlChange &change : changes) {
        const ControlRef ref = change.ref;
        if (!selection.contains(ref) || ref == selection.framed())
            continue;
        // A control an undo took away leaves its frame behind to repaint too.
        moved |= selectionFrameRect(pixelRectOfTwips(change.oldRect(), s));
        if (design().exists(ref))
            moved |= selectionFrameRect(vantrel::pixelRectOf(design().control(ref), s));
    }
    return moved;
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

} // namespace vantrel
