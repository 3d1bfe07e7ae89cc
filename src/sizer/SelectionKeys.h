#pragma once

#include <Qt>

namespace vantrel {

// Ctrl or Shift held with a left press: the press adds the control to the
// selection or takes it out, wherever on the control it lands.
inline bool addsToSelection(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ControlModifier | Qt::ShiftModifier);
}

} // namespace vantrel
