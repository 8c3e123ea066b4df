#pragma once

// com/korvane/gamekit/FileUtilsExtensions on a PC: the writable folder is the data
// directory of the configuration, created on first use.
//
//   getInternalPath "()Ljava/lang/String;"   the folder, no trailing separator
//   fileExistsAtPath "(Ljava/lang/String;)Z" whether something exists at the path

#include "desktop/host/DesktopHostConfig.h"
#include "host/Registry.h"

#include <string>

namespace desktop {

class FileUtilsExtensions {
public:
    static constexpr const char* ClassPath = "com/korvane/gamekit/FileUtilsExtensions";

    // Without a data directory at registration getInternalPath is left out: the app
    // then has no writable folder, as on a host that lacks the method. The folder
    // itself is read from the configuration on every call.
    static void registerIn(host::Registry& registry, DesktopHostConfig& config);

    static std::string internalPath(const DesktopHostConfig& config);
    static bool fileExists(const std::string& path);
};

} // namespace desktop
