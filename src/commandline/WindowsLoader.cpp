#include "commandline/WindowsLoader.h"

#include "commandline/WindowsEntry.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace vantrel {

namespace {

// Installed, the library lies in the program's private library folder, this
// path from the folder of the program (the build sets it from the install
// folders); in a build folder, beside the program.
constexpr char windowsLibraryFromProgram[] = VANTREL_WINDOWS_LIBRARY_FROM_BINDIR;

// The program's own file, symbolic links followed, as the kernel has it.
std::string runningProgram()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

int failToStart(const char *argv0, const std::string &why)
{
    std::fprintf(stderr, "%s: the windows cannot start: %s\n", argv0 ? argv0 : "vantrel-designer", why.c_str());
    return EXIT_FAILURE;
}

} // namespace

std::vector<std::string> windowsLibraryPlaces(const std::string &program)
{
    const std::string::size_type slash = program.rfind('/');
    if (program.empty() || program.front() != '/' || slash == std::string::npos)
        return {};
    const std::string folder = program.substr(0, slash + 1);
    return {folder + windowsLibraryFromProgram + '/' + windowsLibraryName, folder + windowsLibraryName};
}

int startWindows(int argc, char **argv)
{
    const char *argv0 = argc > 0 ? argv[0] : nullptr;
    const std::vector<std::string> places = windowsLibraryPlaces(runningProgram());
    if (places.empty())
        return failToStart(argv0, "the program's own file is not known");
    std::string why;
    for (const std::string &place : places) {
        if (::access(place.c_str(), F_OK) != 0)
            continue;
        // Loaded for good: its objects live until the process ends.
        void *library = ::dlopen(place.c_str(), windowsLibraryOpenMode);
        if (!library) {
            why = ::dlerror();
            break;
        }
        const auto entry = reinterpret_cast<WindowsEntry>(::dlsym(library, windowsEntryName));
        if (!entry) {
            why = place + " has no " + windowsEntryName;
            break;
        }
        return entry(argc, argv);
    }
    if (why.empty())
        why = "no " + std::string(windowsLibraryName) + " at " + places.front() + " or " + places.back();
    return failToStart(argv0, why);
}

} // namespace vantrel
