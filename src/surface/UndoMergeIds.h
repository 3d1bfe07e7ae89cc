#pragma once

namespace vantrel {

// The undo steps that merge with the one before them, each under an id of
// its own; a step of any other kind keeps QUndoCommand's -1 and never merges.
// The arrow keys' steps take ids of 1000 and up.
enum class UndoMergeId : int {
    ResizeWindow = 1,
};

} // namespace vantrel
