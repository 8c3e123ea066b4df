#pragma once

// PlatformUtils: host class PlatformUtils on a PC. So far: removeLoader "()V",
// which has nothing to remove here (the desktop draws no loading overlay of its own) and is
// answered so the call counts as found in the host log.

#include "desktop/host/DesktopHostConfig.h"
#include "host/HostClasses.h"
#include "host/Registry.h"

namespace desktop {

class PlatformUtils {
public:
    static constexpr const char* ClassPath = HostClasses::PlatformUtils;

    static void registerIn(host::Registry& registry, DesktopHostConfig& config);
};

} // namespace desktop
