#pragma once

namespace vantrel {

// The pitch of the design surface's dot grid, in pixels: drags and the arrow
// keys snap controls to it.
inline constexpr int surfaceGridPitch = 6;

} // namespace vantrel
