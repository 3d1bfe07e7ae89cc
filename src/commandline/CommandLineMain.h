#pragma once

namespace vantrel {

// Whether the program's command line is one of options (--export, --help,
// --version, or one refused), decided before any application object exists:
// the options path must not load a platform plugin, which would need a
// display.
bool isCommandLineOfOptions(int argc, char **argv);

// Runs a command line of options with QtCore alone and returns the exit
// status: it opens no window and needs no display.
int runCommandLine(int argc, char **argv);

// The names the settings (recent files) are kept under, and the version;
// for the command line and the windows alike.
void setProgramNames();

} // namespace vantrel
