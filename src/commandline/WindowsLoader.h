#pragma once

#include <string>
#include <vector>

namespace vantrel {

// The places the windows library is looked for, in order, for a program
// whose own file is `program` (an absolute path): the installed layout, then
// the build folder's. Never the current folder or a place an environment
// variable names: whoever can write there could run code as the user.
std::vector<std::string> windowsLibraryPlaces(const std::string &program);

// Loads the windows library from beside the running program and runs the
// windows; when it cannot be loaded, says why on standard error and returns
// a failure status.
int startWindows(int argc, char **argv);

} // namespace vantrel
