#include "surface/DesignSurface.h"

#include "core/GridPitch.h"
#include "core/ProgramInfo.h"
#include "core/StartupWindow.h"
#include "shell/Prompts.h"
#include "shell/ScreenTwips.h"
#include "sizer/ControlSizer.h"
#include "sizer/SelectionKeys.h"
#include "surface/PixelMapping.h"
#include "surface/PositionReadout.h"
#include "surface/SpatialIndex.h"
#include "surface/SurfaceAccessible.h"
#include "surface/SurfaceGesture.h"
#include "surface/SurfaceImage.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QUndoStack>
#include <QWindow>
#include <QToolTip>

namespace vantrel {

namespace {
// Beyond this many pieces the area to rebuild is taken as one rectangle:
// cheaper to keep than a region of every control a large edit touched.
constexpr int mostPendingRects = 32;
constexpr size_t mostChangesTraced = 4096;
} // namespace

DesignSurface::DesignSurface(Prompts &prompts, QWidget *owner) : DesignSurface(nullptr, prompts, owner) {}

DesignSurface::DesignSurface(Document &document, Prompts &prompts, QWidget *owner)
    : DesignSurface(&document, prompts, owner)
{
}

DesignSurface::DesignSurface(Document *document, Prompts &prompts, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_ownDocument(document ? nullptr : std::make_unique<Document>()),
      m_document(document ? *document : *m_ownDocument), m_prompts(prompts),
      m_controlCommands(m_document, prompts, *this), m_index(std::make_unique<SpatialIndex>(m_document.design())),
      m_image(std::make_unique<SurfaceImage>(m_document.design(), *m_index, *this))
{
    setObjectName(QStringLiteral("frmFormDesign"));
    setWindowTitle(StartupWindow::caption());
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Clicked, or its window activated from the keyboard, it takes the
    // keyboard: arrow keys, Escape, Tab through the controls.
    setFocusPolicy(Qt::StrongFocus);
    installSurfaceAccessibility();
    // The picture stands still from the top-left corner: a larger window
    // needs only what it uncovers painted, a smaller one nothing.
    setAttribute(Qt::WA_StaticContents);
    const TwipScale s = twipScale();
    m_index->setScale(s);
    // Cells as far as the screen reaches, so that resizing the window seldom outgrows them.
    if (const QScreen *screen = screenOf(this))
        m_index->coverAtLeast(screen->size());
    m_image->setScale(s);
    move(s.twipsToPixelsX(StartupWindow::left), s.twipsToPixelsY(StartupWindow::top));
    resize(s.twipsToPixelsX(StartupWindow::clientWidth), s.twipsToPixelsY(StartupWindow::clientHeight));
    noteWindowInDocument();
    connect(&m_document, &Document::controlsChanged, this, &DesignSurface::onControlsChanged);
    connect(&m_document, &Document::stateReplaced, this, &DesignSurface::onStateReplaced);
    connect(&m_document, &Document::windowReplaced, this, &DesignSurface::showWindow);
    connect(&m_document, &Document::selectionAboutToChange, this, &DesignSurface::beforeSelectionChange);
    connect(&m_document, &Document::selectionChanged, this, &DesignSurface::followSelection);
    connect(m_document.undoStack(), &QUndoStack::indexChanged, this, &DesignSurface::followUndoStep);

    // Load: the sizer, attached to the surface, and the dot grid.
    m_ctlMover = std::make_unique<ControlSizer>();
    m_ctlMover->GridSize = surfaceGridPitch;
    m_ctlMover->AttachForm(this);
    m_ctlMover->DrawGrid();
    m_gesture = std::make_unique<SurfaceGesture>(*this, m_document);
    m_gesture->attachSizer(m_ctlMover.get());

    m_readout = new PositionReadout(this);
    connect(m_ctlMover.get(), &ControlSizer::dragMoved, this, &DesignSurface::showDragReadout);
    connect(m_ctlMover.get(), &ControlSizer::dragEnded, m_readout, &QWidget::hide);
}

DesignSurface::~DesignSurface()
{
    // A document that outlives the surface must not call it back.
    disconnect(&m_document, nullptr, this, nullptr);
    disconnect(m_document.undoStack(), nullptr, this, nullptr);
}

TwipScale DesignSurface::twipScale() const { return twipScaleOf(this); }

float DesignSurface::ScaleWidth() const { return twipScale().pixelsToTwipsX(width()); }
float DesignSurface::ScaleHeight() const { return twipScale().pixelsToTwipsY(height()); }
float DesignSurface::outerWidthTwips() const { return float(outerSizeInTwips(this).width()); }
float DesignSurface::outerHeightTwips() const { return float(outerSizeInTwips(this).height()); }

void DesignSurface::setWindowTwips(float left, float top, float width, float height)
{
    const TwipScale s = twipScale();
    move(s.twipsToPixelsX(left), s.twipsToPixelsY(top));
    m_pendingOuterSize = QSize(s.twipsToPixelsX(width), s.twipsToPixelsY(height));
    fitOuterSize();
    if (isVisible()) // no Show to come: the wait starts now
        waitForFrame();
    noteWindowInDocument();
}

// Until the frame is known, resizes are the program's own fitting; without a
// window manager no frame ever comes, and the user's resizes must count.
void DesignSurface::waitForFrame()
{
    if (!m_pendingOuterSize)
        return;
    if (!m_frameWait) {
        m_frameWait = new QTimer(this);
        m_frameWait->setSingleShot(true);
        m_frameWait->setInterval(3000);
        connect(m_frameWait, &QTimer::timeout, this, [this] { m_pendingOuterSize.reset(); });
    }
    m_frameWait->start();
}

FormSettings DesignSurface::formSettings() const
{
    const TwipScale s = twipScale();
    const QPoint at = frameGeometry().topLeft();
    return {windowTitle(), s.pixelsToTwipsX(at.x()), s.pixelsToTwipsY(at.y()), outerWidthTwips(),
            outerHeightTwips()};
}

void DesignSurface::showWindow(const FormSettings &window)
{
    setWindowTitle(window.caption);
    setWindowTwips(window.Left, window.Top, window.Width, window.Height);
}

// The document keeps the window's caption and size for the files, the
// export and other views; they are read here, as the window shows them.
void DesignSurface::noteWindowInDocument()
{
    m_document.noteWindowShown(formSettings(), QSizeF(ScaleWidth(), ScaleHeight()));
}

void DesignSurface::fitOuterSize()
{
    if (!m_pendingOuterSize)
        return;
    // The frame is known only once the window is on screen (and a window
    // manager may add it later still); until then the client takes the whole
    // size, and it is fitted again when the frame shows up.
    const QSize frameExtra = frameGeometry().size() - size();
    resize(std::max(0, m_pendingOuterSize->width() - frameExtra.width()),
           std::max(0, m_pendingOuterSize->height() - frameExtra.height()));
    if (!frameExtra.isNull())
        m_pendingOuterSize.reset();
}

void DesignSurface::setGridBackground(const QImage &tile, const QSize &area)
{
    m_image->setGrid(tile, area);
    update();
}

void DesignSurface::invertOutline(const SizerRect &formRect)
{
    // Only the band's strips are repainted: the picture beneath is not redrawn.
    update(m_rubberBand.invert(rubberBandPixels(formRect, twipScale())));
}

void DesignSurface::addControl(ControlKind kind)
{
    if (m_document.addControl(kind) != Document::AddOutcome::PoolFull)
        return;
    m_prompts.messageBox(this,
                         QStringLiteral("No more controls of this kind can be added: the design already "
                                        "holds %1 of them, the most it can hold.")
                             .arg(ControlPool::maxIndex),
                         ProgramInfo::titleWith(QStringLiteral(" - Add")), Prompts::Icon::Exclamation,
                         Prompts::Buttons::Ok);
}

void DesignSurface::commitDrag(ControlRef ctl, const ControlGeometry &geometry, bool moved)
{
    m_document.commitDrag(ctl, geometry, moved);
}

void DesignSurface::followUndoStep()
{
    m_readout->hide(); // its numbers are those of before the step
    // Handles are not part of the design: they follow the framed control,
    // and go when it is gone or hidden.
    if (!m_ctlMover || !m_ctlMover->sizedControl())
        return;
    const ControlRef framed = *m_ctlMover->sizedControl();
    if (!design().exists(framed))
        m_ctlMover->forgetControl();
    else if (!design().control(framed).visible)
        m_ctlMover->HideHandles();
    else if (m_ctlMover->handlesVisible())
        m_ctlMover->AttachControl(framed);
}

void DesignSurface::closeWithOwner()
{
    m_ownerClosing = true;
    close();
}

std::optional<ControlRef> DesignSurface::controlAt(const QPoint &pixel) const
{
    return m_index->topmostAt(pixel);
}

std::vector<ControlRef> DesignSurface::controlsMeeting(const QRect &pixels) const
{
    return m_index->meeting(pixels);
}

QRect DesignSurface::pixelRectOf(ControlRef ref) const
{
    return vantrel::pixelRectOf(design().control(ref), twipScale());
}

QImage DesignSurface::renderedImage()
{
    m_pendingRedraw += m_image->resize(size());
    redrawPending();
    return m_image->image().copy(m_image->rect());
}

void DesignSurface::redrawPending()
{
    // Many writes of one edit (Align, an undo) are drawn together, once.
    for (const QRect &r : std::as_const(m_pendingRedraw))
        m_image->redraw(r);
    m_pendingRedraw = QRegion();
}

void DesignSurface::onStateReplaced()
{
    // The document has cleared the selection already.
    if (m_ctlMover)
        m_ctlMover->forgetControl();
    m_pendingRedraw = QRegion();
    m_index->invalidate();
    m_image->invalidate();
    update();
}

void DesignSurface::onControlsChanged(const ControlChanges &changes)
{
    stopDragUnderChange();
    m_index->update(changes);
    const QRegion changed = pixelsChangedBy(changes);
    m_pendingRedraw += changed;
    if (m_pendingRedraw.rectCount() > mostPendingRects)
        m_pendingRedraw = m_pendingRedraw.boundingRect();
    update(changed);
    update(selectionFramesMovedBy(changes));
}

QRegion DesignSurface::pixelsChangedBy(const ControlChanges &changes) const
{
    // A redraw costs what can be seen, so past this many controls the whole
    // surface is cheaper than working out where each one was and went.
    if (changes.size() > mostChangesTraced)
        return rect();
    const TwipScale s = twipScale();
    QRegion pieces;
    QRect bounds;
    for (const ControlChange &change : changes) {
        const ControlGeometry &was = change.before;
        QRect r = pixelRectOfTwips(was.Left, was.Top, was.Width, was.Height, s);
        if (design().exists(change.ref) && design().control(change.ref).visible)
            r |= vantrel::pixelRectOf(design().control(change.ref), s);
        if (changes.size() <= size_t(mostPendingRects))
            pieces += r;
        else
            bounds |= r;
    }
    return bounds.isNull() ? pieces : QRegion(bounds);
}

void DesignSurface::paintEvent(QPaintEvent *event)
{
    m_pendingRedraw += m_image->resize(size());
    redrawPending();
    QPainter p(this);
    for (const QRect &r : event->region())
        p.drawImage(r.topLeft(), m_image->image(), r);
    m_rubberBand.paint(p, event->region());
    paintSelection(p, event->region());
}

void DesignSurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The picture is kept: only what the window uncovers is drawn.
    m_pendingRedraw += m_image->resize(size());
    // Only the window system's resizes are the user's; the program's own,
    // fitting a frame included, are not.
    noteWindowInDocument();
    if (event->spontaneous() && isVisible() && !m_pendingOuterSize && event->size() != event->oldSize())
        m_document.noteWindowResizedByUser();
}

void DesignSurface::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    noteWindowInDocument();
}

void DesignSurface::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange)
        noteWindowInDocument();
}

void DesignSurface::mousePressEvent(QMouseEvent *event) { m_gesture->press(*event); }

void DesignSurface::mouseMoveEvent(QMouseEvent *event) { m_gesture->move(*event); }

void DesignSurface::mouseDoubleClickEvent(QMouseEvent *event) { m_gesture->doubleClick(*event); }

void DesignSurface::keyPressEvent(QKeyEvent *event)
{
    if (!keyForSelection(*event))
        QWidget::keyPressEvent(event);
}

void DesignSurface::mouseReleaseEvent(QMouseEvent *event) { m_gesture->release(*event); }

void DesignSurface::pressOnControl(ControlRef ref, Qt::MouseButton button) { m_controlCommands.press(ref, button); }

void DesignSurface::releaseOnControl(ControlRef ref, Qt::MouseButton button)
{
    m_controlCommands.release(ref, button);
}

void DesignSurface::pressOnEmptyArea()
{
    if (m_ctlMover) // released once the surface has closed
        m_ctlMover->HideHandles();
    update();
}

void DesignSurface::releaseOnEmptyArea(Qt::MouseButton button, const QPoint &globalPos)
{
    if (button == Qt::RightButton && m_toolsMenu)
        m_prompts.popupExistingMenu(m_toolsMenu, globalPos);
}

void DesignSurface::closeEvent(QCloseEvent *event)
{
    if (!m_ownerClosing) {
        event->ignore(); // the surface closes only with the palette
        return;
    }
    m_gesture->attachSizer(nullptr);
    m_ctlMover.reset();
    emit unloading();
    event->accept();
}

void DesignSurface::followScreen()
{
    // Another screen may have another scale: where controls show, and so
    // what lies under the pointer, is worked out anew.
    const TwipScale s = twipScale();
    m_index->setScale(s);
    m_image->setScale(s);
    m_image->invalidate();
    m_pendingRedraw = QRegion();
    update();
}

bool DesignSurface::event(QEvent *event)
{
    // Tab must reach the surface before the focus chain takes it.
    if (event->type() == QEvent::KeyPress && keyForKeyboardUse(*static_cast<QKeyEvent *>(event)))
        return true;
    if (event->type() == QEvent::Show && windowHandle())
        connect(windowHandle(), &QWindow::screenChanged, this, &DesignSurface::followScreen, Qt::UniqueConnection);
    if (m_pendingOuterSize && (event->type() == QEvent::Show || event->type() == QEvent::Move)) {
        const bool handled = QWidget::event(event);
        fitOuterSize();
        if (event->type() == QEvent::Show)
            waitForFrame();
        noteWindowInDocument();
        return handled;
    }
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const std::optional<ControlRef> hit = controlAt(help->pos());
        const QString tip = hit ? design().control(*hit).toolTip : QString();
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this, pixelRectOf(*hit));
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace vantrel
