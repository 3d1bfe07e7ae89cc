#include "surface/DesignSurface.h"

#include "core/GridPitch.h"
#include "core/ProgramInfo.h"
#include "core/StartupWindow.h"
#include "widgets/Prompts.h"
#include "widgets/ScreenTwips.h"
#include "widgets/WindowState.h"
#include "widgets/WindowText.h"
#include "sizer/ControlSizer.h"
#include "sizer/SelectionKeys.h"
#include "surface/ControlPainter.h"
#include "widgets/PixelMapping.h"
#include "surface/PositionReadout.h"
#include "surface/SelectionOverlay.h"
#include "surface/SpatialIndex.h"
#include "surface/SurfaceAccessible.h"
#include "surface/SurfaceGesture.h"
#include "surface/SurfaceImage.h"
#include "surface/WindowSizeCommand.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QUndoStack>
#include <QWindow>
#include <QToolTip>
#include <algorithm>
#include <utility>

namespace vantrel {

namespace {
// Beyond this many pieces the area to rebuild is taken as one rectangle:
// cheaper to keep than a region of every control a large edit touched.
constexpr int mostPendingRects = 32;
constexpr size_t mostChangesTraced = 4096;
// Sizes asked for and never reported back (a window manager gave another)
// are forgotten past this many.
constexpr size_t mostAskedSizes = 16;
// A pause this long between two of the user's resizes ends the drag of the
// frame they came from: the next resize is an undo step of its own.
constexpr int resizeGesturePauseMs = 1000;

// Hands the window system's size reports to the surface as they reach its
// window, before its widget hears of them (which it does only when the size
// is not its own already).
class SizeReports : public QObject {
public:
    SizeReports(QObject *parent, std::function<void(const QSize &)> report)
        : QObject(parent), m_report(std::move(report))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && event->spontaneous())
            m_report(static_cast<QResizeEvent *>(event)->size());
        return false;
    }

private:
    std::function<void(const QSize &)> m_report;
};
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
    setCaption(StartupWindow::caption());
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
    m_wordChangesSeen = design().wordChanges();
    connect(&m_document, &Document::controlsChanged, this, &DesignSurface::onControlsChanged);
    connect(&m_document, &Document::stateReplaced, this, &DesignSurface::onStateReplaced);
    connect(&m_document, &Document::windowReplaced, this, &DesignSurface::showWindow);
    connect(&m_document, &Document::selectionAboutToChange, this, &DesignSurface::beforeSelectionChange);
    connect(&m_document, &Document::selectionChanged, this, &DesignSurface::followSelection);
    connect(m_document.undoStack(), &QUndoStack::indexChanged, this, &DesignSurface::followUndoStep);
    m_resizeGesture = new QTimer(this);
    m_resizeGesture->setSingleShot(true);
    m_resizeGesture->setInterval(resizeGesturePauseMs);
    m_sizeReports = new SizeReports(this, [this](const QSize &reported) { noteSizeReport(reported); });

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
    connect(m_ctlMover.get(), &ControlSizer::dragMoved, this, &DesignSurface::followSelectionDrag);
    connect(m_ctlMover.get(), &ControlSizer::dragEnded, this, [this] { showSelectionOutline(QRect()); });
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
    noteWindowInDocument();
}

void DesignSurface::setResizeGesturePause(int milliseconds) { m_resizeGesture->setInterval(milliseconds); }

void DesignSurface::resizeClientTo(const QSize &size)
{
    const QSize before = this->size();
    if (size == before)
        return;
    resize(size);
    // Only a window on screen hears back from the window system; the size
    // asked of it is the widget's, as Qt bounded it.
    if (isVisible() && windowHandle() && this->size() != before) {
        m_askedSizes.push_back(this->size());
        if (m_askedSizes.size() > mostAskedSizes)
            m_askedSizes.erase(m_askedSizes.begin());
    }
}

FormSettings DesignSurface::formSettings() const
{
    const TwipScale s = twipScale();
    const QPoint at = frameGeometry().topLeft();
    return {m_caption, s.pixelsToTwipsX(at.x()), s.pixelsToTwipsY(at.y()), outerWidthTwips(),
            outerHeightTwips()};
}

void DesignSurface::setCaption(const QString &caption)
{
    m_caption = caption;
    setWindowTitle(shownInWindow(caption));
}

void DesignSurface::showWindow(const FormSettings &window)
{
    setCaption(window.caption);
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
    resizeClientTo(QSize(std::max(0, m_pendingOuterSize->width() - frameExtra.width()),
                         std::max(0, m_pendingOuterSize->height() - frameExtra.height())));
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
    if (!kindInfo(kind).addWordsPrefix)
        return; // edit boxes only come from files
    // The new control is to be seen where it lands.
    showIfMinimized(this);
    if (m_document.addControl(kind) == Document::AddOutcome::PoolFull)
        warnPoolFull();
}

void DesignSurface::warnPoolFull()
{
    m_prompts.messageBox(this,
                         QStringLiteral("No more controls of this kind can be added: the design already "
                                        "holds %1 of them, the most it can hold.")
                             .arg(ControlPool::maxIndex),
                         ProgramInfo::titleWith(QStringLiteral(" - Add")), Prompts::Icon::Exclamation,
                         Prompts::Buttons::Ok);
}

std::optional<ControlRef> DesignSurface::existingFramedControl() const
{
    if (!m_ctlMover || !m_ctlMover->sizedControl() || !design().exists(*m_ctlMover->sizedControl()))
        return std::nullopt;
    return m_ctlMover->sizedControl();
}

void DesignSurface::commitDrag(ControlRef ctl, const ControlGeometry &geometry, bool moved)
{
    m_document.commitDrag(ctl, geometry, moved);
}

void DesignSurface::followUndoStep()
{
    m_resizeGesture->stop(); // a resize after any step is a step of its own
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
    followKeptArea();
    redrawPending();
    return m_image->image().copy(QRect(QPoint(0, 0), m_image->rect().size()));
}

// A window may be far larger than any screen (a design file may ask for
// 32,767 pixels a side): the picture keeps only the part that can be on
// show, the desktop's size (and the painting's margin) at most, placed over
// the part of the window that lies on the desktop.
QRect DesignSurface::keptArea() const
{
    const QScreen *screen = screenOf(this);
    if (!screen)
        return rect();
    const QRect desktop = screen->virtualGeometry();
    const QSize kept = size().boundedTo(desktop.size() + QSize(paintingMargin, paintingMargin));
    const QPoint shown = desktop.topLeft() - mapToGlobal(QPoint(0, 0));
    return QRect(QPoint(std::clamp(shown.x(), 0, width() - kept.width()),
                        std::clamp(shown.y(), 0, height() - kept.height())),
                 kept);
}

void DesignSurface::followKeptArea()
{
    const QRect was = m_image->rect();
    m_pendingRedraw += m_image->setArea(keptArea());
    // Another part kept is painted anew: what the window held there was
    // never painted, being beyond the part kept until now.
    if (m_image->rect().topLeft() != was.topLeft())
        update(m_image->rect());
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
    m_wordChangesSeen = design().wordChanges();
    m_selectionBoundsKnown = false;
    forgetKeptFrames();
    m_index->invalidate();
    m_image->invalidate();
    update();
}

void DesignSurface::onControlsChanged(const ControlChanges &changes)
{
    stopDragUnderChange();
    m_selectionBoundsKnown = false;
    m_index->update(changes);
    if (followShiftOfEverything())
        return;
    forgetKeptFrames();
    const ChangedPixels changed = pixelsChangedBy(changes);
    redrawLater(changed.controls);
    update(changed.controls);
    update(changed.frames);
}

// Pixels of the picture to rebuild at the next paint. Past a few pieces
// they are taken as the rectangle around them, so that no region of many
// pieces is kept and walked.
void DesignSurface::redrawLater(const QRegion &pixels)
{
    m_pendingRedraw += pixels;
    if (m_pendingRedraw.rectCount() > mostPendingRects)
        m_pendingRedraw = m_pendingRedraw.boundingRect();
}

// Every control moved by the same pixels (an arrow key, the drag of a whole
// selection, their undo) with nothing else changed: the window shows what
// it showed, moved, and the picture and the frames are moved rather than
// drawn anew, but for what comes into view. False where that cannot be.
bool DesignSurface::followShiftOfEverything()
{
    const quint64 words = design().wordChanges();
    const bool sameWords = std::exchange(m_wordChangesSeen, words) == words;
    const std::optional<QPoint> shift = m_index->lastShift();
    QRegion exposed;
    if (!shift || !sameWords || !m_image->scroll(*shift, exposed))
        return false;
    m_pendingRedraw.translate(*shift);
    redrawLater(exposed);
    shiftKeptFrames(*shift);
    update();
    return true;
}

// One walk over the changes finds both.
DesignSurface::ChangedPixels DesignSurface::pixelsChangedBy(const ControlChanges &changes) const
{
    // A redraw costs what can be seen, so past this many controls the whole
    // surface is cheaper than working out where each one was and went.
    if (changes.size() > mostChangesTraced)
        return {rect(), rect()};
    const TwipScale s = twipScale();
    const Selection &selection = m_document.selection();
    QRegion pieces;
    QRect bounds;
    QRect frames;
    for (const ControlChange &change : changes) {
        const ControlGeometry &was = change.before;
        const QRect before = pixelRectOfTwips(was.Left, was.Top, was.Width, was.Height, s);
        QRect r = before;
        const bool exists = design().exists(change.ref);
        const QRect now = exists ? vantrel::pixelRectOf(design().control(change.ref), s) : QRect();
        if (exists && design().control(change.ref).visible)
            r |= now;
        if (changes.size() <= size_t(mostPendingRects))
            pieces += r;
        else
            bounds |= r;
        // A control an undo took away leaves its frame behind to repaint too.
        if (selection.contains(change.ref) && change.ref != selection.framed()) {
            frames |= selectionFrameRect(before);
            if (exists)
                frames |= selectionFrameRect(now);
        }
    }
    return {bounds.isNull() ? pieces : QRegion(bounds), frames};
}

void DesignSurface::paintEvent(QPaintEvent *event)
{
    followKeptArea();
    redrawPending();
    QPainter p(this);
    // Beyond the part kept nothing is painted: no screen shows it.
    const QRect kept = m_image->rect();
    for (const QRect &r : event->region())
        if (const QRect part = r & kept; !part.isEmpty())
            p.drawImage(part.topLeft(), m_image->image(), part.translated(-kept.topLeft()));
    m_rubberBand.paint(p, event->region());
    paintSelection(p, event->region());
    // After an edit of much of the design the index is built anew once
    // the events waiting now are handled, not by the press that needs it.
    if (!m_index->isBuilt() && !m_indexBuildQueued) {
        m_indexBuildQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_indexBuildQueued = false;
            m_index->prepare();
        });
    }
}

void DesignSurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The picture is kept: only what the window uncovers is drawn.
    followKeptArea();
    noteWindowInDocument();
    // The window system's own come as reports to the window first.
    if (!event->spontaneous())
        m_shownSize = size();
}

// The window system reports the sizes the program asked for, in their
// order, and those the user gave by dragging the frame (or a window manager
// chose): a size the program asked for is its own, any other is the user's,
// one undo step for each drag of the frame.
void DesignSurface::noteSizeReport(const QSize &reported)
{
    const auto asked = std::find(m_askedSizes.begin(), m_askedSizes.end(), reported);
    if (asked != m_askedSizes.end()) {
        m_askedSizes.erase(m_askedSizes.begin(), asked + 1);
        return;
    }
    if (!isVisible() || !m_shownSize.isValid() || reported == m_shownSize)
        return;
    // The user's size wins over a frame still to be fitted, and over asks
    // that the window system has answered otherwise.
    m_askedSizes.clear();
    m_pendingOuterSize.reset();
    const QSize before = std::exchange(m_shownSize, reported);
    const bool continuesGesture = m_resizeGesture->isActive();
    m_document.undoStack()->push(new WindowSizeCommand(*this, before, reported, continuesGesture));
    m_resizeGesture->start();
}

void DesignSurface::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    followKeptArea();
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
    // The frames kept were placed at the old scale.
    forgetKeptFrames();
    update();
}

bool DesignSurface::event(QEvent *event)
{
    if (event->type() == QEvent::Show && windowHandle()) {
        connect(windowHandle(), &QWindow::screenChanged, this, &DesignSurface::followScreen, Qt::UniqueConnection);
        windowHandle()->removeEventFilter(m_sizeReports); // installed once
        windowHandle()->installEventFilter(m_sizeReports);
    }
    // A press or a key of the user's comes between two drags of the frame.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
        m_resizeGesture->stop();
    // Tab must reach the surface before the focus chain takes it.
    if (event->type() == QEvent::KeyPress && keyForKeyboardUse(*static_cast<QKeyEvent *>(event)))
        return true;
    if (m_pendingOuterSize && (event->type() == QEvent::Show || event->type() == QEvent::Move)) {
        const bool handled = QWidget::event(event);
        fitOuterSize();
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
            QToolTip::showText(help->globalPos(), shownInWindowByLine(tip, mostTitleCharacters, 32), this,
                               pixelRectOf(*hit));
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace vantrel
