#include "CommandLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// lib/ beside the program's bin/, found from the program's own file so that a
// copied or installed tree finds its own library.
std::string libraryPath()
{
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        program = fs::path(".");
    return (program.parent_path().parent_path() / "lib" / VELORA_COMMAND_LIBRARY).string();
}

} // namespace

int runCommandLibrary(int argc, char** argv)
{
    const std::string path = libraryPath();
    // Local: the library's symbols bind to its own copies of the core, never to this program's.
    void* library = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "velora: cannot open the commands library: %s\n", dlerror());
        return 1;
    }
    using Entry = int (*)(int, char**);
    auto entry = reinterpret_cast<Entry>(dlsym(library, "veloraCommandLine"));
    if (!entry) {
        std::fprintf(stderr, "velora: %s has no command line: %s\n", path.c_str(), dlerror());
        return 1;
    }
    // Never closed: objects of the library live until the process ends.
    return entry(argc, argv);
}
