#pragma once

#include <dlfcn.h>

namespace vantrel {

// The windows of the program live in a library of their own, loaded only
// when they are to be shown, so that the command line of options (an export
// on a build machine) starts with QtCore alone. This is the one function the
// library gives: it runs the windows for a command line that is not made of
// options, and returns when the program ends.
using WindowsEntry = int (*)(int argc, char **argv);
inline constexpr char windowsEntryName[] = "vantrel_run_windows";

// How the library is opened: every symbol it takes from Qt bound at once, so
// that a Qt without one of them stops the start with a message rather than
// a running program at its first use; and its own symbols kept to itself.
// The start-up benchmark opens it the same way.
inline constexpr int windowsLibraryOpenMode = RTLD_NOW | RTLD_LOCAL;

// The library's file name; WindowsLoader knows where it lies.
inline constexpr char windowsLibraryName[] = "vantrel-designer-windows.so";

} // namespace vantrel
