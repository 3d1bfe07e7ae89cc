#include "sizer/ControlSizer.h"

#include "core/Design.h"
#include "core/Rounding.h"
#include "sizer/DragMath.h"
#include "sizer/SizerHandle.h"
#include "sizer/SizerHost.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vantrel {

ControlSizer::ControlSizer(QObject *parent) : QObject(parent) {}

ControlSizer::~ControlSizer() = default;

void ControlSizer::AttachForm(SizerHost *frm)
{
    m_host = frm;
    if (!frm || !frm->hostWidget())
        return;
    if (frm->hostWidget()->findChild<QWidget *>(QStringLiteral("pTL"), Qt::FindDirectChildrenOnly))
        return; // the form already carries handles; they stay bound as they are
    for (HandleId id : allHandles)
        createHandle(id);
    const TwipScale s = frm->twipScale();
    m_moveHandleWidth = s.pixelsToTwipsX(2 * HandleSize);
    m_moveHandleHeight = s.pixelsToTwipsY(2 * HandleSize);
    if (SizerHandle *m = handle(HandleId::M))
        m->resize(2 * HandleSize, 2 * HandleSize);
}

void ControlSizer::createHandle(HandleId id)
{
    auto *h = new SizerHandle(id, m_host->hostWidget());
    m_handles[static_cast<int>(id)] = h;
    connect(h, &SizerHandle::pressed, this, &ControlSizer::handlePressed);
    connect(h, &SizerHandle::moved, this,
            [this](HandleId id, Qt::MouseButtons, QPointF pos) { emit handleMoved(id, pos); });
    connect(h, &SizerHandle::released, this,
            [this](HandleId, Qt::MouseButton, Qt::MouseButtons stillHeld, QPointF) { emit handleReleased(stillHeld); });
    connect(h, &SizerHandle::doubleClicked, this, &ControlSizer::handleDoubleClicked);
    styleHandle(h);
}

void ControlSizer::styleHandle(SizerHandle *h)
{
    const TwipScale s = m_host->twipScale();
    m_handleWidth = s.pixelsToTwipsX(HandleSize);
    m_handleHeight = s.pixelsToTwipsY(HandleSize);
    h->resize(HandleSize, HandleSize);
    h->raise();
}

HandleGeometry ControlSizer::handleGeometry() const
{
    HandleGeometry g;
    g.w = m_handleWidth;
    g.h = m_handleHeight;
    g.wM = m_moveHandleWidth;
    g.hM = m_moveHandleHeight;
    g.gap = m_host ? static_cast<float>(roundHalfEven(m_host->twipScale().pixelsToTwipsX(3))) : 45.0f;
    return g;
}

void ControlSizer::placeHandle(HandleId id, const DesignControl &ctl, const HandleGeometry &g)
{
    SizerHandle *h = handle(id);
    if (!h)
        return;
    const QPointF pos = handlePosition(id, ctl.Left, ctl.Top, ctl.Width, ctl.Height, g);
    const TwipScale s = m_host->twipScale();
    h->setFormPosition(pos, QPoint(s.twipsToPixelsX(pos.x()), s.twipsToPixelsY(pos.y())));
}

const DesignControl *ControlSizer::framedControl() const
{
    if (!m_host || !m_sizedControl || !m_host->hostDesign().exists(*m_sizedControl))
        return nullptr;
    return &m_host->hostDesign().control(*m_sizedControl);
}

void ControlSizer::AttachControl(ControlRef ctl)
{
    if (!m_host || !m_host->hostDesign().exists(ctl)) {
        forgetControl();
        return;
    }
    const HandleGeometry g = handleGeometry();
    m_sizedControl = ctl;
    const DesignControl &c = m_host->hostDesign().control(ctl);
    for (HandleId id : allHandles)
        placeHandle(id, c, g);
    for (HandleId id : allHandles) {
        SizerHandle *h = handle(id);
        if (!h)
            continue;
        if (id == HandleId::M)
            h->raise();
        h->show();
    }
}

void ControlSizer::HideHandles()
{
    for (SizerHandle *h : m_handles)
        if (h)
            h->hide();
}

void ControlSizer::forgetControl()
{
    HideHandles();
    m_sizedControl.reset();
}

bool ControlSizer::handlesVisible() const
{
    for (SizerHandle *h : m_handles)
        if (h && h->isVisibleTo(h->parentWidget()))
            return true;
    return false;
}

void ControlSizer::DrawGrid()
{
    if (!m_host)
        return;
    const QWidget *w = m_host->hostWidget();
    const QScreen *screen = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const TwipScale s = m_host->twipScale();
    const QSize px = screen ? screen->size() : QSize(1920, 1080);
    // The screen's size in twips, divided back by whole twips per pixel.
    const qint32 rows = roundedDiv(s.pixelsToTwipsY(px.height()), roundHalfEven(s.y));
    const qint32 cols = roundedDiv(s.pixelsToTwipsX(px.width()), roundHalfEven(s.x));
    const qint32 pitch = GridSize;
    if (pitch < 1) {
        m_host->setGridBackground(QImage(), QSize()); // a pitch below one pixel draws no dot
        return;
    }
    QImage tile(pitch, pitch, QImage::Format_RGB32);
    tile.fill(w ? w->palette().color(QPalette::Window) : QColor(Qt::lightGray));
    tile.setPixel(0, 0, qRgb(0, 0, 0));
    // Dots at 0, pitch, 2*pitch ... as long as the coordinate is at most cols/rows.
    m_host->setGridBackground(tile, QSize(cols + 1, rows + 1));
}

void ControlSizer::beginDrag(HandleId id, QPointF pos)
{
    m_dragHandle = id;
    BeginDrag(roundHalfEven(pos.x()), roundHalfEven(pos.y()));
}

void ControlSizer::dragTo(HandleId id, QPointF pos) { dragMove(id, pos.x(), pos.y()); }

void ControlSizer::endDrag() { EndDrag(); }

void ControlSizer::abandonDrag()
{
    if (!Dragging)
        return;
    DrawDragRect(true);
    Dragging = false;
    DragRect = m_dragRectBefore; // as if this drag had never begun
    if (m_sizedControl)
        AttachControl(*m_sizedControl);
    emit dragEnded();
}

void ControlSizer::BeginDrag(qint32 X, qint32 Y)
{
    // Another button pressed during a drag starts it afresh: the band on the
    // surface is taken away first, or it would outlive the drag.
    if (Dragging) {
        DrawDragRect(true);
        Dragging = false;
    } else {
        m_dragRectBefore = DragRect;
    }
    HideHandles();
    // Not dragging yet: this reads the control and draws the band around it.
    DrawDragRect(false);
    Dragging = true;
    DragStartX = X;
    DragStartY = Y;
    DragRect = ControlRect;
    emit dragMoved(DragRect);
}

void ControlSizer::dragMove(HandleId id, double X, double Y)
{
    if (!Dragging || !m_host)
        return;
    const DesignControl *c = framedControl();
    if (m_sizedControl && !c) {
        // The control went without a change to say so.
        abandonDrag();
        emit framedControlLost();
        return;
    }
    DrawDragRect(true);
    const float width = c ? c->Width : 0;
    const float height = c ? c->Height : 0;
    DragRect = dragStep(id, ControlRect, DragRect, DragPointer{DragStartX, DragStartY, X, Y}, m_host->twipScale(),
                        GridSize, width, height);
    DrawDragRect(false);
    emit dragMoved(DragRect);
}

// Runs on every release, whether a press started a drag or not: without one
// there is nothing to erase and the last rectangle is written again.
void ControlSizer::EndDrag()
{
    DrawDragRect(true);
    const bool wasDragging = Dragging;
    Dragging = false;
    ApplyDragRect();
    if (m_sizedControl)
        AttachControl(*m_sizedControl);
    if (wasDragging)
        emit dragEnded();
}

void ControlSizer::DrawDragRect(bool EraseOnly)
{
    if (!m_host)
        return;
    if (DragRectShown)
        drawRubberBand(); // the figure the last call drew, so this takes it away
    if (EraseOnly) {
        DragRectShown = false;
        return;
    }
    if (const DesignControl *c = framedControl())
        ControlRect = controlRectOf(c->Left, c->Top, c->Width, c->Height);
    drawRubberBand();
    DragRectShown = true;
}

void ControlSizer::drawRubberBand() { m_host->invertOutline(Dragging ? DragRect : ControlRect); }

void ControlSizer::ApplyDragRect()
{
    DragRect = orderedForApply(DragRect);
    if (!framedControl())
        return;
    // The host writes Left, Top, Width and Height, each on its own.
    m_host->commitDrag(*m_sizedControl, appliedGeometry(DragRect), m_dragHandle == HandleId::M);
}

} // namespace vantrel
