#pragma once

// PlatformUtilsScreen: the screen side of host class PlatformUtils.
// preventAutolock "(Z)V" keeps the device screen awake while the run screen is
// locked; a PC has no such lock, so the host only remembers the wish (the host
// log records every call).
//
//   desktop::PlatformUtilsScreen::shared().registerIn(*registry);

#include "host/HostClasses.h"

namespace host {
class Registry;
}

namespace desktop {

class PlatformUtilsScreen {
public:
    static constexpr const char* HostClass = HostClasses::PlatformUtils;

    static PlatformUtilsScreen& shared();

    void registerIn(host::Registry& registry);
    void reset() { m_autolockPrevented = false; }

    bool isAutolockPrevented() const { return m_autolockPrevented; }

private:
    PlatformUtilsScreen() = default;

    bool m_autolockPrevented = false;
};

} // namespace desktop
