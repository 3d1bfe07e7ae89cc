#pragma once

#include <cstddef>

namespace vantrel {

// Advises the system to back the room from `from` on, `bytes` long, with
// large pages where it can: a large buffer that is filled at once is then
// made ready a few pages at a time instead of one fault for every 4 KiB.
// Only the whole large pages within the room are advised; where the advice
// is not taken, the pages come as usual.
void preferLargePages(void *from, std::size_t bytes);

} // namespace vantrel
