#pragma once

// The desktop host: every host class of the app done for a PC, registered into a
// registry that then serves as the bridge's backend. Each host class lives in its
// own file (FileUtilsExtensions.h, DateUtils.h...) with a registerIn function; this
// one calls them all. config must outlive the registry's handlers.
//
//   desktop::DesktopHostConfig config;
//   config.dataDirectory = dataDir;
//   stage::RefPtr<host::Registry> registry = host::Registry::create();
//   desktop::registerDesktopHost(*registry, config);
//   host::setBackend(registry);

#include "desktop/host/DesktopHostConfig.h"
#include "host/Registry.h"

namespace desktop {

void registerDesktopHost(host::Registry& registry, DesktopHostConfig& config);

} // namespace desktop
