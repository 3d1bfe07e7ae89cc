#pragma once

class QWidget;

namespace vantrel {

// F6 moves the keyboard between the palette and the design surface, as it
// moves between the panes of one window elsewhere: the surface is a tool
// window that the window system's own switching may leave out, and a user
// without a mouse must reach it to work on the design.
void addWindowSwitchKey(QWidget *palette, QWidget *surface);

} // namespace vantrel
