#include "commandline/CommandLineMain.h"
#include "commandline/WindowsLoader.h"

// QtCore only: the command line of options runs here, and the windows, with
// QtGui and QtWidgets, come from their own library only when shown.
int main(int argc, char **argv)
{
    if (vantrel::isCommandLineOfOptions(argc, argv))
        return vantrel::runCommandLine(argc, argv);
    return vantrel::startWindows(argc, argv);
}
