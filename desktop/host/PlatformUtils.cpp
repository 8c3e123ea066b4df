/*
 * Registers a removeLoader handler that ignores its arguments and returns an empty value.
 */
#include "desktop/host/PlatformUtils.h"

namespace desktop {

void PlatformUtils::registerIn(host::Registry& registry, DesktopHostConfig&)
{
    registry.add(ClassPath, "removeLoader", "()V", [](const std::vector<host::Value>&) { return host::Value(); });
}

} // namespace desktop
