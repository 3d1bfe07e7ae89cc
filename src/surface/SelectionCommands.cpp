/*
 * Runs the Arrange menu and the arrow-key commands on the surface's current selection, each as one
 * undo step. A command reads the design and selection from the surface and has the arrange or
 * nudge math turn them into GeometryChanges. A GeometryCommand is pushed onto the surface's undo
 * stack only when the changes are non-empty and stay within the geometry limits. Bring to Front
 * and Send to Back push a StackingCommand instead. Arrow steps carry a merge id, so repeated
 * presses of one key in one way can fold into one undo step.
 */
#include "surface/SelectionCommands.h"

#include "core/ArrangeMath.h"
#include "surface/DesignSurface.h"
#include "surface/GeometryCommand.h"
#include "surface/StackingCommand.h"

#include <QUndoStack>

namespace vantrel {

namespace {

// The fewest visible selected controls a command needs.
int fewestFor(ArrangeCommand command)
{
    // Commands not listed here, the six alignments and the three same-size commands, fall to the
    // default of two.
    switch (command) {
    case ArrangeCommand::DistributeHorizontally:
    case ArrangeCommand::DistributeVertically: return 3;
    case ArrangeCommand::CentreHorizontally:
    case ArrangeCommand::CentreVertically:
    case ArrangeCommand::BringToFront:
    case ArrangeCommand::SendToBack: return 1;
    default: return 2;
    }
}

AlignTo alignmentOf(ArrangeCommand command)
{
    // This assumes AlignTo lists its values in the same order as the six Align commands, starting
    // from AlignLefts. AlignCentres gives 1 and AlignBottoms gives 5; it is called only for those
    // six.
    return static_cast<AlignTo>(static_cast<int>(command) - static_cast<int>(ArrangeCommand::AlignLefts));
}

// Each arrow key and way of stepping merges only with itself.
int mergeIdOf(ArrowKey key, ArrowStep step) { return 1000 + static_cast<int>(step) * 4 + static_cast<int>(key); }

// Both kinds of move share one undo text; the empty string after the switch is reached only by a
// value outside the enum.
QString stepText(ArrowStep step)
{
    switch (step) {
    case ArrowStep::ToGrid:
    case ArrowStep::Pixel: return QStringLiteral("Move");
    case ArrowStep::ResizeToGrid: return QStringLiteral("Resize");
    }
    return QString();
}

} // namespace

QString SelectionCommands::menuCaption(ArrangeCommand command)
{
    // The table is indexed by the command's value, so its entries must stay in the enum's order,
    // one per command.
    static const char *const captions[arrangeCommandCount] = {
        "Align &Lefts",          "Align &Centres",          "Align &Rights",
        "Align &Tops",           "Align &Middles",          "Align &Bottoms",
        "Make Same &Width",      "Make Same &Height",       "Make Same &Size",
        "Distribute Hori&zontally", "Distribute &Vertically", "Centre in Window H&orizontally",
        "Centre in Window V&ertically", "Bring to &Front",  "Send to Bac&k",
    };
    return QString::fromLatin1(captions[static_cast<int>(command)]);
}

// Drops the access-key marks, so "Align &Lefts" becomes "Align Lefts".
QString SelectionCommands::undoText(ArrangeCommand command) { return menuCaption(command).remove(u'&'); }

bool SelectionCommands::canArrange(ArrangeCommand command) const
{
    return arrangeable()[static_cast<int>(command)];
}

std::array<bool, arrangeCommandCount> SelectionCommands::arrangeable() const
{
    // Value-initialised to all false, which is returned as is when no control is framed.
    std::array<bool, arrangeCommandCount> can{};
    const Selection &selection = m_surface.selection();
    if (!selection.framed())
        return can;
    // Only visible selected controls count, so hidden ones never make a command available.
    const size_t shown = visibleOf(m_surface.design(), selection.controls()).size();
    for (int i = 0; i < arrangeCommandCount; ++i)
        can[i] = shown >= static_cast<size_t>(fewestFor(static_cast<ArrangeCommand>(i)));
    return can;
}

void SelectionCommands::arrange(ArrangeCommand command)
{
    // The check also guarantees that a control is framed before the dereference below.
    if (!canArrange(command))
        return;
    const Design &design = m_surface.design();
    const ControlRef reference = *m_surface.selection().framed();
    const std::vector<ControlRef> &selected = m_surface.selection().controls();
    GeometryChanges changes;
    switch (command) {
    case ArrangeCommand::AlignLefts:
    case ArrangeCommand::AlignCentres:
    case ArrangeCommand::AlignRights:
    case ArrangeCommand::AlignTops:
    case ArrangeCommand::AlignMiddles:
    case ArrangeCommand::AlignBottoms:
        changes = alignToReference(design, reference, selected, alignmentOf(command));
        break;
    case ArrangeCommand::SameWidth: changes = makeSameSize(design, reference, selected, SameSize::Width); break;
    case ArrangeCommand::SameHeight: changes = makeSameSize(design, reference, selected, SameSize::Height); break;
    case ArrangeCommand::SameSize: changes = makeSameSize(design, reference, selected, SameSize::Both); break;
    case ArrangeCommand::DistributeHorizontally: changes = distribute(design, selected, Axis::Horizontal); break;
    case ArrangeCommand::DistributeVertically: changes = distribute(design, selected, Axis::Vertical); break;
    case ArrangeCommand::CentreHorizontally:
        changes = centreInWindow(design, selected, Axis::Horizontal, m_surface.ScaleWidth());
        break;
    case ArrangeCommand::CentreVertically:
        changes = centreInWindow(design, selected, Axis::Vertical, m_surface.ScaleHeight());
        break;
    case ArrangeCommand::BringToFront:
    case ArrangeCommand::SendToBack: {
        const std::vector<ControlRef> shown = visibleOf(design, selected);
        // Only the visible selected controls are restacked. When the order does not change,
        // nothing is pushed, so no empty undo step appears.
        std::vector<ControlRef> order = restacked(design.stacking(), shown, command == ArrangeCommand::BringToFront);
        if (order != design.stacking())
            m_surface.undoStack()->push(
                new StackingCommand(m_surface.design(), std::move(order), shown, undoText(command)));
        return;
    }
    }
    // A change set that would leave the geometry limits is dropped whole, never applied in part.
    if (!changes.empty() && staysWithinGeometryLimits(changes))
        m_surface.undoStack()->push(new GeometryCommand(m_surface.design(), std::move(changes), undoText(command)));
}

bool SelectionCommands::step(ArrowKey key, ArrowStep step)
{
    const Selection &selection = m_surface.selection();
    // With no framed control there is no reference, and the caller is told that nothing moved.
    if (!selection.framed())
        return false;
    const Design &design = m_surface.design();
    const TwipScale scale = m_surface.twipScale();
    const bool horizontal = key == ArrowKey::Left || key == ArrowKey::Right;
    // The grid pitch is in pixels and is converted on the key's own axis, since the two axes scale
    // separately.
    const float gridStep = horizontal ? scale.pixelsToTwipsX(m_surface.gridPitch())
                                      : scale.pixelsToTwipsY(m_surface.gridPitch());
    GeometryChanges changes;
    switch (step) {
    case ArrowStep::ToGrid: changes = snapMove(design, *selection.framed(), selection.controls(), key, gridStep); break;
    case ArrowStep::ResizeToGrid:
        changes = snapResize(design, *selection.framed(), selection.controls(), key, gridStep,
                             horizontal ? scale.x : scale.y);
        break;
    case ArrowStep::Pixel:
        changes = pixelMove(design, selection.controls(), key, horizontal ? scale.x : scale.y);
        break;
    }
    // Empty or out-of-limit changes push nothing, and false reports that nothing moved.
    if (changes.empty() || !staysWithinGeometryLimits(changes))
        return false;
    // The merge id is 1000 + step × 4 + key; Pixel (2) with a key whose value is 1 gives 1009,
    // distinct for every pair.
    m_surface.undoStack()->push(
        new GeometryCommand(m_surface.design(), std::move(changes), stepText(step), mergeIdOf(key, step)));
    return true;
}

} // namespace vantrel
