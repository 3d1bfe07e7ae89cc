#pragma once

#include <QString>

namespace vantrel {

// The Arrange menu's commands, in the menu's order.
enum class ArrangeCommand {
    AlignLefts,
    AlignCentres,
    AlignRights,
    AlignTops,
    AlignMiddles,
    AlignBottoms,
    SameWidth,
    SameHeight,
    SameSize,
    DistributeHorizontally,
    DistributeVertically,
    CentreHorizontally,
    CentreVertically,
    BringToFront,
    SendToBack,
};
inline constexpr int arrangeCommandCount = static_cast<int>(ArrangeCommand::SendToBack) + 1;

// How an arrow key changes the selection: to the next grid line (plain),
// its far edge to the next grid line (Shift), by one pixel (Ctrl).
enum class ArrowStep { ToGrid, ResizeToGrid, Pixel };

// The Arrange menu's item, with its access key: "Align &Lefts", ...
QString arrangeMenuCaption(ArrangeCommand command);
// What the Edit menu offers to undo: "Align Lefts", ...
QString arrangeUndoText(ArrangeCommand command);
// The fewest visible selected controls a command needs.
int fewestSelectedFor(ArrangeCommand command);

} // namespace vantrel
