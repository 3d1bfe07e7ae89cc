#pragma once

#include <QPixmap>

namespace vantrel {

// The pictures at the top of the two wizard steps, drawn rather than shipped
// as files. Each has a fixed pixel size and is shown unscaled.

// 270 x 122: a window's title bar with the caption part framed in red.
QPixmap captionBanner();

// 426 x 50: a script line that opens a window from Interface.xml by its
// window ID, with the ID framed in red.
QPixmap windowIdBanner();

} // namespace vantrel
