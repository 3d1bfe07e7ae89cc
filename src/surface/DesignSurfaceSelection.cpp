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
#include "surface/SpatialIndex.h"
#include "surface/SurfaceImage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vantrel {

namespace {

// Past this many selected controls, a change of the selection repaints the
// window rather than working out where each frame stands.
constexpr qsizetype mostFramesTraced = 256;
// A repaint of no more pieces than this finds the frames of each apart.
constexpr int mostPiecesApart = 64;

// The pixels a repaint covers, not those of the rectangle around it.
qint64 pixelsIn(const QRegion &region)
{
    qint64 pixels = 0;
    for (const QRect &piece : region)
        pixels += qint64(piece.width()) * piece.height();
    return pixels;
}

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
    m_selectionBoundsKnown = false;
    m_framesBefore = selectionFramesBounds();
    m_framedBefore = m_document.selection().framed();
}

void DesignSurface::followSelection()
{
    forgetKeptFrames();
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

// The controls that show a thin frame whose pixels meet an area: the
// selected ones on screen but the framed one, which has the handles. Found
// through the index, so that a repaint costs what it shows.
const std::vector<QRect> &DesignSurface::unframedSelectedPixels(const QRect &area) const
{
    const Selection &selection = m_document.selection();
    m_framePixels.clear();
    if (selection.isEmpty() || area.isEmpty())
        return m_framePixels;
    // A frame stands one pixel outside its control.
    m_index->markedPixelsMeeting(area.adjusted(-1, -1, 1, 1), selection.marks(), selection.framed(), m_framePixels);
    return m_framePixels;
}

QRect DesignSurface::selectionFramesBounds() const
{
    const Selection &selection = m_document.selection();
    // Where each of a great many frames stands is not worked out: the
    // window is repainted, which costs what it shows.
    if (selection.size() > mostFramesTraced)
        return rect();
    QRect bounds;
    const TwipScale s = twipScale();
    for (const ControlRef &ref : visibleOf(design(), selection.controls()))
        if (ref != selection.framed())
            bounds |= selectionFrameRect(vantrel::pixelRectOf(design().control(ref), s));
    return bounds;
}

void DesignSurface::paintSelection(QPainter &painter, const QRegion &clip) const
{
    if (!paintKeptFrames(painter, clip)) {
        // A few thin pieces (the strips of a band that moved) each take the
        // frames that reach them, not those of the whole area they span.
        const QRect bounds = clip.boundingRect();
        if (clip.rectCount() <= mostPiecesApart && pixelsIn(clip) * 4 < qint64(bounds.width()) * bounds.height()) {
            for (const QRect &piece : clip)
                paintSelectionFrames(painter, unframedSelectedPixels(piece), QRegion(piece), palette());
        } else {
            paintSelectionFrames(painter, unframedSelectedPixels(bounds), clip, palette());
        }
    }
    paintSelectionBand(painter, m_selectionBand, clip);
    paintSelectionBand(painter, m_selectionOutline, clip);
}

// The frames of a large selection from the picture kept of them, drawn at a
// paint of most of the window or at the second repaint of a part of it since
// the frames last changed; false where none is kept, and the frames are
// found as for any selection.
bool DesignSurface::paintKeptFrames(QPainter &painter, const QRegion &clip) const
{
    // The picture is laid over what is beneath as painting the frames there
    // would lay them: pixel for pixel, in a colour that hides what it covers.
    constexpr qint64 mostKeptPixels = qint64(4096) * 4096;
    const QColor colour = palette().color(QPalette::Highlight);
    KeptFrames &kept = m_keptFrames;
    if (m_document.selection().size() <= mostFramesTraced || colour.alpha() != 255 ||
        painter.device()->devicePixelRatio() != 1 || !painter.worldTransform().isIdentity() ||
        qint64(width()) * height() > mostKeptPixels) {
        kept.picture = QImage();
        return false;
    }
    const TwipScale scale = twipScale();
    const bool stillShows = kept.current && kept.picture.size() == size() && kept.scale.x == scale.x &&
                            kept.scale.y == scale.y && kept.colour == colour.rgba();
    if (!stillShows) {
        // A paint of most of the window costs about what drawing the picture
        // does, and draws it for the repaints and moves to come; a single
        // repaint of a part costs less without it.
        if (pixelsIn(clip) * 2 < qint64(width()) * height() && ++kept.partsPainted < 2)
            return false;
        if (kept.picture.size() != size())
            kept.picture = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        if (kept.picture.isNull())
            return false; // no memory for it: the frames are painted as they are found
        drawKeptFrames(rect());
        kept.current = true;
        kept.scale = scale;
        kept.colour = colour.rgba();
    }
    for (const QRect &piece : clip)
        painter.drawImage(piece.topLeft(), kept.picture, piece);
    return true;
}

// The frames kept, moved with every control, and those that come into
// view drawn where the picture had none.
void DesignSurface::shiftKeptFrames(const QPoint &offset)
{
    KeptFrames &kept = m_keptFrames;
    if (!kept.current || kept.picture.size() != size()) {
        forgetKeptFrames();
        return;
    }
    drawKeptFrames(movePixels(kept.picture, kept.picture.rect(), offset));
}

// The frames within area drawn into the kept picture, over nothing: each
// piece is cleared, and the frames copied in rather than laid over it, so
// that the picture costs no more than the frames painted on the window.
void DesignSurface::drawKeptFrames(const QRegion &area) const
{
    QPainter painter(&m_keptFrames.picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &piece : area) {
        painter.fillRect(piece, Qt::transparent);
        paintSelectionFrames(painter, unframedSelectedPixels(piece), QRegion(piece), palette());
    }
}

// The selected controls' bounds, twips, worked out once per drag: the
// outline that goes with the drag of a large selection.
QRectF DesignSurface::selectionBoundsTwips() const
{
    if (m_selectionBoundsKnown)
        return m_selectionBounds;
    double left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    for (const ControlRef &ref : visibleOf(design(), m_document.selection().controls())) {
        const DesignControl &c = design().control(ref);
        const double r = double(c.Left) + c.Width;
        const double b = double(c.Top) + c.Height;
        if (!any) {
            left = c.Left, top = c.Top, right = r, bottom = b;
            any = true;
        }
        left = std::min(left, double(c.Left));
        top = std::min(top, double(c.Top));
        right = std::max(right, r);
        bottom = std::max(bottom, b);
    }
    m_selectionBounds = any ? QRectF(left, top, right - left, bottom - top) : QRectF();
    m_selectionBoundsKnown = true;
    return m_selectionBounds;
}

// While a large selection is dragged its frames stay where the controls
// are, and an outline of the whole selection goes with the pointer, moved
// as far as the framed control's band.
void DesignSurface::followSelectionDrag(const SizerRect &rect)
{
    QRect outline;
    const Selection &selection = m_document.selection();
    const std::optional<ControlRef> framed = selection.framed();
    if (selection.size() > mostFramesTraced && framed && design().exists(*framed) && m_ctlMover &&
        m_ctlMover->sizedControl() == framed) {
        const DesignControl &c = design().control(*framed);
        const ControlGeometry dragged = appliedGeometry(rect);
        // Only a move: a resize of the framed control leaves the rest in place.
        if (dragged.Width == c.Width && dragged.Height == c.Height) {
            const QRectF bounds = selectionBoundsTwips();
            if (!bounds.isNull())
                outline = pixelRectOfTwips(bounds.translated(double(dragged.Left) - c.Left, double(dragged.Top) - c.Top),
                                           twipScale());
        }
    }
    showSelectionOutline(outline);
}

void DesignSurface::showSelectionOutline(const QRect &outline)
{
    if (outline == m_selectionOutline)
        return;
    update(selectionBandRegion(m_selectionOutline) + selectionBandRegion(outline));
    m_selectionOutline = outline;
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

void DesignSurface::stopDragUnderChange()
{
    showSelectionOutline(QRect());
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
