#pragma once

#include <array>

#include "core/NudgeMath.h"

#include <QString>

namespace vantrel {

class DesignSurface;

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

// The commands that work on the selection of the surface, each one undo step:
// the Arrange menu and the arrow keys. The framed control is the reference.
class SelectionCommands {
public:
    explicit SelectionCommands(DesignSurface &surface) : m_surface(surface) {}

    // Whether a command applies to the selection as it is: enough visible
    // controls selected, and one of them framed.
    bool canArrange(ArrangeCommand command) const;
    // The same for every command at once, the selection read only once.
    std::array<bool, arrangeCommandCount> arrangeable() const;
    void arrange(ArrangeCommand command);
    // Returns whether anything moved.
    bool step(ArrowKey key, ArrowStep step);

    // The Arrange menu's item, with its access key: "Align &Lefts", ...
    static QString menuCaption(ArrangeCommand command);
    // What the Edit menu offers to undo: "Align Lefts", ...
    static QString undoText(ArrangeCommand command);

private:
    DesignSurface &m_surface;
};

} // namespace vantrel
