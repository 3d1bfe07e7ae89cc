#pragma once

namespace vantrel {

// Which undo steps may merge: two steps merge only when they carry the same
// id, one right after the other. An arrow key and its way of stepping merge
// only with the same key stepped the same way.
enum class UndoMergeId : int {
    None = -1,
    ResizeWindow = 1, // one drag of the design window's frame
    MoveLeft = 1000,
    MoveRight,
    MoveUp,
    MoveDown,
    ResizeLeft,
    ResizeRight,
    ResizeUp,
    ResizeDown,
    NudgeLeft,
    NudgeRight,
    NudgeUp,
    NudgeDown,
};

} // namespace vantrel
