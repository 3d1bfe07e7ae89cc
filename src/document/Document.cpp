/*
 * Holds one design together with its selection, window settings and undo history. Every edit is
 * routed through the history as an undo step, so undo, redo and the unsaved flag follow from the
 * stack alone. Edit methods first drop changes that would change nothing, then push a command. The
 * stack's index and clean signals drive followUndoStep, which drops hidden controls from the
 * selection, and followUnsavedState, which reports the unsaved flag. Every selection change passes
 * through changeSelection. The client size set by noteWindowShown is what adds and centring work
 * against.
 */
#include "document/Document.h"

#include "core/ArrangeMath.h"
#include "core/DesignCommands.h"
#include "document/AddControlCommand.h"
#include "document/DeleteControlsCommand.h"
#include "document/GeometryCommand.h"
#include "document/OpenDesignCommand.h"
#include "document/SetWordsCommand.h"
#include "document/ShiftCommand.h"
#include "document/StackingCommand.h"
#include "document/TextsCommand.h"
#include "document/WindowCommand.h"

#include "document/UndoHistory.h"

#include <algorithm>

namespace vantrel {

namespace {

AlignTo alignmentOf(ArrangeCommand command)
{
    // Relies on AlignTo listing the six alignments in the menu's order: AlignTops, the fourth
    // command, becomes the fourth AlignTo value.
    return static_cast<AlignTo>(static_cast<int>(command) - static_cast<int>(ArrangeCommand::AlignLefts));
}

// From this many controls on, a move or resize of them by one amount is a
// step that keeps the amount rather than each control's floats.
constexpr size_t fewestShiftedByOffset = 8192;

// Each arrow step owns four consecutive merge ids after MoveLeft, one per key, so UndoMergeId must
// list them step by step in ArrowStep order. For example, a Pixel step (2) on the key of value 1
// gives MoveLeft plus 9.
UndoMergeId mergeIdOf(ArrowKey key, ArrowStep step)
{
    constexpr int keysPerStep = 4;
    return static_cast<UndoMergeId>(static_cast<int>(UndoMergeId::MoveLeft) +
                                    static_cast<int>(step) * keysPerStep + static_cast<int>(key));
}

QString stepText(ArrowStep step)
{
    switch (step) {
    case ArrowStep::ToGrid:
    // A pixel step is a move, just as a grid step is.
    case ArrowStep::Pixel: return QStringLiteral("Move");
    case ArrowStep::ResizeToGrid: return QStringLiteral("Resize");
    }
    return QString();
}

} // namespace

Document::Document(QObject *parent) : QObject(parent)
{
    m_undoStack = new UndoHistory(this);
    connect(&m_design, &Design::controlsChanged, this, &Document::controlsChanged);
    // The selection lets go of what the design lost before views hear of it.
    connect(&m_design, &Design::stateReplaced, this, [this] {
        changeSelection([](Selection &s) { s.clear(); });
        emit stateReplaced();
    });
    // Every push, undo and redo moves the stack's index, so the selection is checked after each.
    connect(m_undoStack, &QUndoStack::indexChanged, this, &Document::followUndoStep);
    connect(m_undoStack, &QUndoStack::cleanChanged, this, &Document::followUnsavedState);
}

Document::~Document()
{
    // The steps reach into the design, which goes before the stack would.
    disconnect(m_undoStack, nullptr, this, nullptr);
    // Once disconnected, the stack's teardown can no longer call followUndoStep or
    // followUnsavedState on a document that is halfway through its destructor.
    delete m_undoStack;
}

Document::AddOutcome Document::addControl(ControlKind kind)
{
    if (!kindInfo(kind).addWordsPrefix)
        return AddOutcome::NotAddable; // edit boxes only come from files
    // Checked here so that a full pool gives the caller an outcome and leaves no empty step on the
    // stack.
    if (m_design.pool(kind).isFull())
        return AddOutcome::PoolFull;
    // The stack runs the command's redo on push, so the control exists once this returns.
    m_undoStack->push(new AddControlCommand(m_design, kind, float(m_client.width()), float(m_client.height())));
    return AddOutcome::Added;
}

void Document::alignAll()
{
    GeometryChanges changes = alignChanges(m_design);
    // Nothing to align leaves no step and keeps the document saved.
    if (!changes.empty())
        m_undoStack->push(new GeometryCommand(m_design, std::move(changes), QStringLiteral("Align")));
}

void Document::setWords(ControlRef ref, const QString &words, const QString &undoText)
{
    // The same words again change nothing: no step to undo, nothing unsaved.
    if (!m_design.exists(ref) || m_design.control(ref).words == words)
        return;
    m_undoStack->push(new SetWordsCommand(m_design, ref, words, undoText));
}

void Document::deleteControls(const std::vector<ControlRef> &controls)
{
    // There is no check for an empty list here; deleteSelection only calls this with shown
    // controls.
    m_undoStack->push(new DeleteControlsCommand(m_design, controls));
}

void Document::deleteSelection()
{
    const std::vector<ControlRef> shown = visibleOf(m_design, m_selection.controls());
    if (shown.empty())
        return;
    deleteControls(shown);
    // Cleared after the delete, since the hidden controls no longer belong in the selection.
    clearSelection();
}

void Document::changeGeometry(GeometryChanges changes, const QString &undoText, UndoMergeId mergeId)
{
    // When any one change would go beyond the geometry limits, the whole set is dropped, so a
    // command never applies in part.
    if (changes.empty() || !staysWithinGeometryLimits(changes))
        return;
    m_undoStack->push(new GeometryCommand(m_design, std::move(changes), undoText, mergeId));
}

void Document::commitDrag(ControlRef ctl, const ControlGeometry &geometry, bool moved)
{
    if (!m_design.exists(ctl))
        return;
    const ControlGeometry before = ControlGeometry::of(m_design.control(ctl));
    if (before == geometry)
        return; // nothing to undo
    // A resize, or a drag of a control outside the selection, changes only that control.
    if (!moved || !m_selection.contains(ctl)) {
        changeGeometry({{ctl, before, geometry}}, moved ? QStringLiteral("Move") : QStringLiteral("Resize"));
        return;
    }
    // The rest of the selection follows by the dragged control's offset.
    GeometryOffset offset;
    // Worked out in double so the offset keeps the floats' exact difference. A Left going from 960
    // to 1200 gives 240, so every selected control moves 240 twips, and the dragged control's own
    // change is passed along as well.
    offset.left = double(geometry.Left) - before.Left;
    offset.top = double(geometry.Top) - before.Top;
    std::unique_ptr<ShiftCommand> command =
        ShiftCommand::make(m_design, m_selection.controls(), offset, QStringLiteral("Move"),
                           UndoMergeId::None, 0, GeometryChange{ctl, before, geometry});
    // ShiftCommand::make may return nothing, and then no step is pushed.
    if (command)
        pushShift(std::move(command), UndoMergeId::None);
}

namespace {

std::vector<ControlRef> withoutValue(const Design &design, const std::vector<ControlRef> &controls,
                                     TextsCommand::Field field, const QString &value)
{
    std::vector<ControlRef> changed;
    for (const ControlRef &ref : controls) {
        if (!design.exists(ref))
            continue;
        const DesignControl &c = design.control(ref);
        // Controls that already hold the value, and gone ones, are left out. The step then records
        // only real changes, and there is no step at all when every control matches.
        if ((field == TextsCommand::Field::Words ? c.words : c.toolTip) != value)
            changed.push_back(ref);
    }
    return changed;
}

} // namespace

void Document::setWordsOf(const std::vector<ControlRef> &controls, const QString &words, const QString &undoText)
{
    std::vector<ControlRef> changed = withoutValue(m_design, controls, TextsCommand::Field::Words, words);
    if (!changed.empty())
        m_undoStack->push(new TextsCommand(m_design, TextsCommand::Field::Words, std::move(changed), words, undoText));
}

void Document::setToolTips(const std::vector<ControlRef> &controls, const QString &toolTip, const QString &undoText)
{
    std::vector<ControlRef> changed = withoutValue(m_design, controls, TextsCommand::Field::ToolTip, toolTip);
    if (changed.empty())
        return;
    m_undoStack->push(new TextsCommand(m_design, TextsCommand::Field::ToolTip, std::move(changed), toolTip, undoText));
    // Emitted only when a step was pushed; setting an unchanged tool tip sends nothing.
    emit toolTipsChanged();
}

void Document::restack(std::vector<ControlRef> order, const std::vector<ControlRef> &moved, const QString &undoText)
{
    // An order equal to the current one makes no step.
    if (order != m_design.stacking())
        m_undoStack->push(new StackingCommand(m_design, std::move(order), moved, undoText));
}

std::array<bool, arrangeCommandCount> Document::arrangeable() const
{
    std::array<bool, arrangeCommandCount> can{};
    // With no framed control there is no reference to arrange against, so every command is off.
    if (!m_selection.framed())
        return can;
    // Counted only as far as the most any command needs: the menu follows
    // every change of a selection of any size.
    int most = 0;
    for (int i = 0; i < arrangeCommandCount; ++i)
        most = std::max(most, fewestSelectedFor(static_cast<ArrangeCommand>(i)));
    size_t shown = 0;
    for (const ControlRef &ref : m_selection.controls()) {
        // Counting stops at the largest need, 3 for distribute. With two visible selected
        // controls, distribute stays off and every other command is on.
        if (m_design.exists(ref) && m_design.control(ref).visible && ++shown >= size_t(most))
            break;
    }
    for (int i = 0; i < arrangeCommandCount; ++i)
        can[i] = shown >= static_cast<size_t>(fewestSelectedFor(static_cast<ArrangeCommand>(i)));
    return can;
}

void Document::arrange(ArrangeCommand command)
{
    if (!canArrange(command))
        return;
    // The framed control is the reference that the align and same-size commands work against.
    const ControlRef reference = *m_selection.framed();
    const std::vector<ControlRef> &selected = m_selection.controls();
    GeometryChanges changes;
    switch (command) {
    case ArrangeCommand::AlignLefts:
    case ArrangeCommand::AlignCentres:
    case ArrangeCommand::AlignRights:
    case ArrangeCommand::AlignTops:
    case ArrangeCommand::AlignMiddles:
    case ArrangeCommand::AlignBottoms:
        changes = alignToReference(m_design, reference, selected, alignmentOf(command));
        break;
    case ArrangeCommand::SameWidth: changes = makeSameSize(m_design, reference, selected, SameSize::Width); break;
    case ArrangeCommand::SameHeight: changes = makeSameSize(m_design, reference, selected, SameSize::Height); break;
    case ArrangeCommand::SameSize: changes = makeSameSize(m_design, reference, selected, SameSize::Both); break;
    case ArrangeCommand::DistributeHorizontally: changes = distribute(m_design, selected, Axis::Horizontal); break;
    case ArrangeCommand::DistributeVertically: changes = distribute(m_design, selected, Axis::Vertical); break;
    case ArrangeCommand::CentreHorizontally:
    case ArrangeCommand::CentreVertically: {
        // Every control moves by one amount: the step keeps the amount, as
        // an arrow key's does, rather than each control's places.
        const bool across = command == ArrangeCommand::CentreHorizontally;
        const std::optional<double> shift =
            centringShift(m_design, selected, across ? Axis::Horizontal : Axis::Vertical,
                          float(across ? m_client.width() : m_client.height()));
        // No shift means nothing to move, so there is no step.
        if (!shift)
            return;
        GeometryOffset offset;
        (across ? offset.left : offset.top) = *shift;
        std::unique_ptr<ShiftCommand> step = ShiftCommand::make(m_design, selected, offset, arrangeUndoText(command));
        if (step)
            pushShift(std::move(step), UndoMergeId::None);
        return;
    }
    case ArrangeCommand::BringToFront:
    case ArrangeCommand::SendToBack: {
        // Only shown controls are restacked; hidden selected ones keep their place.
        const std::vector<ControlRef> shown = visibleOf(m_design, selected);
        restack(restacked(m_design.stacking(), shown, command == ArrangeCommand::BringToFront), shown,
                arrangeUndoText(command));
        return;
    }
    }
    // The align, same-size and distribute results all go through changeGeometry's limit check and
    // empty check.
    changeGeometry(std::move(changes), arrangeUndoText(command));
}

bool Document::step(ArrowKey key, ArrowStep step, const TwipScale &scale, int gridPitch)
{
    if (!m_selection.framed())
        return false;
    const ControlRef framed = *m_selection.framed();
    const bool horizontal = key == ArrowKey::Left || key == ArrowKey::Right;
    // A grid pitch in pixels becomes twips along the arrow's axis, and a pixel step is one pixel's
    // worth of twips on that axis.
    const float gridStep = horizontal ? scale.pixelsToTwipsX(gridPitch) : scale.pixelsToTwipsY(gridPitch);
    const float pixelTwips = horizontal ? scale.x : scale.y;
    std::optional<ArrowShift> shift;
    switch (step) {
    case ArrowStep::ToGrid: shift = snapMoveShift(m_design, framed, key, gridStep); break;
    case ArrowStep::ResizeToGrid: shift = snapResizeShift(m_design, framed, key, gridStep); break;
    case ArrowStep::Pixel: shift = pixelMoveShift(key, pixelTwips); break;
    }
    if (!shift)
        return false;
    // Every selected control by the one amount.
    GeometryOffset offset;
    // The shift fills one of four offset fields: a resize changes width or height, and a move
    // changes left or top, by the shift's axis.
    std::optional<double> &field = shift->resize ? (shift->horizontal ? offset.width : offset.height)
                                                 : (shift->horizontal ? offset.left : offset.top);
    field = shift->delta;
    std::unique_ptr<ShiftCommand> command =
        ShiftCommand::make(m_design, m_selection.controls(), offset, stepText(step),
                           mergeIdOf(key, step), shift->resize ? pixelTwips : 0.0f);
    if (!command)
        return false;
    // Repeated presses of one key with one step share a merge id, so the stack can fold them into
    // a single undo step.
    pushShift(std::move(command), mergeIdOf(key, step));
    return true;
}

// A step on a few thousand controls keeps each one's geometry before and
// after, as every other edit of geometry does; a step on more keeps the
// offset alone.
void Document::pushShift(std::unique_ptr<ShiftCommand> command, UndoMergeId mergeId)
{
    // Below the threshold, the planned changes go into an ordinary GeometryCommand, and the
    // ShiftCommand is freed when the pointer leaves scope.
    if (command->controls().size() < fewestShiftedByOffset) {
        m_undoStack->push(new GeometryCommand(m_design, command->plannedChanges(), command->text(), mergeId));
        return;
    }
    // The stack takes ownership of the released command.
    m_undoStack->push(command.release());
}

void Document::open(const FormSettings &window, DesignState state, const QString &path)
{
    // Pushed as a step so that opening can be undone. The push runs it at once, before markSaved
    // sets the clean point after it.
    m_undoStack->push(new OpenDesignCommand(*this, window, std::move(state), path));
    // The design is now what the file holds.
    markSaved();
}

void Document::open(const FormSettings &window, DesignState state, const QString &path, const ExportTexts &texts,
                    OpenDesignCommand::OfferedTexts offered)
{
    m_undoStack->push(new OpenDesignCommand(*this, window, std::move(state), path, texts, std::move(offered)));
    markSaved();
}

void Document::replace(const FormSettings &window, DesignState state, const QString &path)
{
    // Unlike open, nothing goes on the undo stack here.
    swapDesign(window, state);
    setFilePath(path);
    markSaved();
}

void Document::swapDesign(const FormSettings &window, DesignState &state)
{
    m_design.swapState(state);
    showWindow(window);
}

void Document::showWindow(const FormSettings &window)
{
    m_window = window;
    emit windowReplaced(window);
}

void Document::changeSelection(const std::function<void(Selection &)> &change)
{
    // Views hear before and after every selection change, whatever the change is.
    emit selectionAboutToChange();
    change(m_selection);
    emit selectionChanged();
}

void Document::selectOnly(ControlRef ref)
{
    changeSelection([ref](Selection &s) { s.selectOnly(ref); });
}

void Document::toggleSelected(ControlRef ref)
{
    changeSelection([ref](Selection &s) { s.toggle(ref); });
}

void Document::deselect(ControlRef ref)
{
    // Toggling a control that is not selected would add it, so membership is checked first.
    if (m_selection.contains(ref))
        toggleSelected(ref);
}

void Document::addToSelection(const std::vector<ControlRef> &refs, ControlRef framed)
{
    changeSelection([&](Selection &s) { s.add(refs, framed); });
}

void Document::selectOnlyThese(const std::vector<ControlRef> &refs, ControlRef framed)
{
    changeSelection([&](Selection &s) {
        s.clear();
        s.add(refs, framed);
    });
}

void Document::selectAll()
{
    // Selection is for sizing, which design mode allows.
    if (!m_designMode)
        return;
    const std::vector<ControlRef> shown = visibleOf(m_design, m_design.stacking());
    if (shown.empty())
        return;
    changeSelection([&shown](Selection &s) {
        // An existing framed control stays framed; otherwise the last shown control in stacking
        // order becomes framed.
        const ControlRef framed = s.framed().value_or(shown.back());
        s.add(shown, framed);
    });
}

void Document::clearSelection()
{
    changeSelection([](Selection &s) { s.clear(); });
}

void Document::narrowSelectionToFramed()
{
    // A single selected control is left alone, since selecting only it would change nothing.
    if (const std::optional<ControlRef> framed = m_selection.framed(); framed && m_selection.size() > 1)
        selectOnly(*framed);
}

void Document::setDesignMode(bool on)
{
    // No signal is sent when the mode is already set.
    if (m_designMode == on)
        return;
    m_designMode = on;
    emit designModeChanged(on);
}

void Document::followUndoStep()
{
    // Controls an undo hid or took away leave the selection; it is copied
    // only when some did. A step that hid no control (a move, an Arrange
    // command, a restack) leaves every selected control shown, and a large
    // selection is then not looked through.
    if (m_design.hidings() == m_hidingsSeen)
        return;
    // Recorded first, so the next step looks through the selection only if the design has hidden
    // more since.
    m_hidingsSeen = m_design.hidings();
    const bool anyGone = std::any_of(m_selection.controls().begin(), m_selection.controls().end(),
                                     [this](const ControlRef &ref) {
                                         return !m_design.exists(ref) || !m_design.control(ref).visible;
                                     });
    if (anyGone)
        changeSelection([this](Selection &s) { s.dropHidden(m_design); });
}

void Document::setFilePath(const QString &path)
{
    if (m_path == path)
        return;
    m_path = path;
    emit filePathChanged(path);
}

bool Document::hasUnsavedChanges() const { return !m_undoStack->isClean(); }

void Document::markSaved()
{
    // setClean sends no cleanChanged when the clean state does not change, and the direct call
    // covers that case. The cached flag keeps the signal from being sent twice.
    m_undoStack->setClean();
    followUnsavedState();
}

void Document::followUnsavedState()
{
    const bool unsaved = hasUnsavedChanges();
    // The signal fires only when the flag flips.
    if (unsaved == m_lastUnsaved)
        return;
    m_lastUnsaved = unsaved;
    emit unsavedChangesChanged(unsaved);
}

void Document::noteWindowShown(const FormSettings &window, QSizeF clientTwips)
{
    // This is not an undo step: it records what the window shows, for adds and centring to work
    // against.
    if (m_window == window && m_client == clientTwips)
        return;
    m_window = window;
    m_client = clientTwips;
    emit windowShownChanged();
}

void Document::setWindowCaption(const QString &caption, const QString &undoText)
{
    if (caption == m_window.caption)
        return;
    FormSettings after = m_window;
    after.caption = caption;
    // The current window settings go in as the before state, so undo can restore them.
    m_undoStack->push(new WindowCommand(*this, m_window, after, undoText));
}

void Document::setWindowSize(float width, float height, const QString &undoText)
{
    // An exact float comparison: only the very same size makes no step.
    if (width == m_window.Width && height == m_window.Height)
        return;
    FormSettings after = m_window;
    after.Width = width;
    after.Height = height;
    m_undoStack->push(new WindowCommand(*this, m_window, after, undoText));
}

void Document::setExportCaption(const QString &caption)
{
    if (m_exportCaption == caption)
        return;
    // Export texts are not undoable; setting them only signals the change.
    m_exportCaption = caption;
    emit exportTextsChanged();
}

void Document::setExportWindowId(const QString &windowId)
{
    if (m_exportWindowId == windowId)
        return;
    m_exportWindowId = windowId;
    emit exportTextsChanged();
}

} // namespace vantrel
