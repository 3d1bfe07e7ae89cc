// The design surface's selection: several controls at once, the rubber band,
// moving a control by its body, the keys, and the position readout.

#include "surface/DesignSurface.h"

#include "core/ArrangeMath.h"
#include "core/GridPitch.h"
#include "sizer/ControlSizer.h"
#include "sizer/DragMath.h"
#include "surface/SurfaceGesture.h"
#include "sizer/SelectionKeys.h"
#include "widgets/PixelMapping.h"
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

void DesignSurface::setSelectionBand(const QRect &band)
{
    update(selectionBandRegion(m_selectionBand) + selectionBandRegion(band));
    m_selectionBand = band;
}

bool DesignSurface::keyForSelection(const QKeyEvent &event)
{
    if (m_gesture->key(event))
        return true;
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
    if (m_gesture->dragging())
        m_gesture->cancel();
}

void DesignSurface::showDragReadout(const SizerRect &rect)
{
    const ControlGeometry geometry = appliedGeometry(rect);
    m_readout->showFor(geometry,
                       pixelRectOfTwips(geometry.Left, geometry.Top, geometry.Width, geometry.Height, twipScale()));
}

} // namespace vantrel
