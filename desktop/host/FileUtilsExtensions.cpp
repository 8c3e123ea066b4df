/*
 * Answers the app's questions about its writable folder and about existing paths. File system
 * errors are taken as error codes, so they don't reach the bridge as exceptions.
 */
#include "desktop/host/FileUtilsExtensions.h"

#include "stage/Log.h"

#include <filesystem>
#include <system_error>

namespace desktop {

namespace fs = std::filesystem;

std::string FileUtilsExtensions::internalPath(const DesktopHostConfig& config)
{
    if (config.dataDirectory.empty())
        return {};
    std::string path = config.dataDirectory;
    // "/data//" becomes "/data", while a lone "/" is kept, as removing it would leave an empty
    // path.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::error_code ec;
    fs::create_directories(path, ec);
    // A failure is only logged; the caller still gets the path.
    if (ec)
        stage::log("data directory %s cannot be created: %s", path.c_str(), ec.message().c_str());
    return path;
}

bool FileUtilsExtensions::fileExists(const std::string& path)
{
    if (path.empty())
        return false;
    // A path that can't be examined counts as missing.
    std::error_code ec;
    return fs::exists(path, ec);
}

void FileUtilsExtensions::registerIn(host::Registry& registry, DesktopHostConfig& config)
{
    if (!config.dataDirectory.empty()) {
        registry.add(ClassPath, "getInternalPath", "()Ljava/lang/String;",
                     [&config](const std::vector<host::Value>&) { return host::Value(internalPath(config)); });
    }
    registry.add(ClassPath, "fileExistsAtPath", "(Ljava/lang/String;)Z",
                 [](const std::vector<host::Value>& args) { return host::Value(fileExists(args.at(0).asString())); });
}

} // namespace desktop
