#pragma once

namespace vantrel {

// Starts the windows for a command line that is not made of options: the
// design surface, then the palette, then both shown, the palette last;
// returns when the program ends.
int Main(int argc, char **argv);

} // namespace vantrel
