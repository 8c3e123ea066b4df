#pragma once

// com/korvane/utils/PlatformUtils on a PC. So far: removeLoader "()V", which has
// nothing to remove here (the desktop draws no loading overlay of its own) and is
// answered so the call counts as found in the host log.

#include "desktop/host/DesktopHostConfig.h"
#include "host/Registry.h"

namespace desktop {

class PlatformUtils {
public:
    static constexpr const char* ClassPath = "com/korvane/utils/PlatformUtils";

    static void registerIn(host::Registry& registry, DesktopHostConfig& config);
};

} // namespace desktop
