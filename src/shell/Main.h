#pragma once

namespace vantrel {

// Starts the program: the design surface, then the palette, then both shown,
// the palette last; returns when the program ends.
int Main(int argc, char **argv);

} // namespace vantrel
