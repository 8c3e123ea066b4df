#include "host/ResourceRoot.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace host {

namespace fs = std::filesystem;

namespace {

std::string findLoadedImagePath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&loadedImagePath), &info) && info.dli_fname && *info.dli_fname) {
        std::error_code ec;
        auto path = fs::canonical(info.dli_fname, ec);
        if (!ec)
            return path.string();
    }
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

} // namespace

std::string loadedImagePath()
{
    // dladdr walks the image's symbols, and the answer never changes in a process.
    static const std::string path = findLoadedImagePath();
    return path;
}

std::string resourceRoot()
{
    if (const char* env = std::getenv("VELORA_RESOURCES"); env && *env)
        return fs::path(env).lexically_normal().string();

    std::string image = loadedImagePath();
    if (!image.empty()) {
        // The build folder (bin/ beside Velora/), then an installed tree (bin/ beside share/velora/).
        const fs::path prefix = fs::path(image).parent_path().parent_path();
        for (const fs::path& candidate : {prefix, prefix / "share" / "velora"}) {
            std::error_code ec;
            if (fs::is_directory(candidate / "Velora", ec))
                return candidate.string();
        }
    }
    return VELORA_BUILD_RESOURCE_ROOT;
}

} // namespace host
