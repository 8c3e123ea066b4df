/*
 * Keeps the latest preventAutolock request in one shared object.
 */
#include "desktop/host/PlatformUtilsScreen.h"

#include "host/Registry.h"

namespace desktop {

PlatformUtilsScreen& PlatformUtilsScreen::shared()
{
    static PlatformUtilsScreen instance;
    return instance;
}

void PlatformUtilsScreen::registerIn(host::Registry& registry)
{
    // The handler captures this, so the object must outlive it. A call without arguments counts as
    // false.
    registry.add(HostClass, "preventAutolock", "(Z)V", [this](const std::vector<host::Value>& args) {
        m_autolockPrevented = !args.empty() && args[0].asBool();
        return host::Value();
    });
}

} // namespace desktop
