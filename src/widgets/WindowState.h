#pragma once

class QWidget;

namespace vantrel {

// A window the palette owns has no taskbar entry of its own, so once a window
// manager has minimised it alone, nothing on the desktop brings it back. The
// actions that work on it do: this shows it again, in front, when it is
// minimised, and leaves it alone otherwise.
void showIfMinimized(QWidget *window);

} // namespace vantrel
