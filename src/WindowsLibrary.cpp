// The entry of the windows library, the one symbol it shows: everything else
// in it comes from the static libraries and stays inside.
#include "shell/Main.h"
#include "commandline/WindowsEntry.h"

extern "C" __attribute__((visibility("default"))) int vantrel_run_windows(int argc, char **argv)
{
    static_assert(sizeof(vantrel::windowsEntryName) == sizeof("vantrel_run_windows"));
    return vantrel::Main(argc, argv);
}
