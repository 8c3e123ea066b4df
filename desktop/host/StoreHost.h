#pragma once

// The host classes a command that only reads the store and prints it calls: the
// data folder's files and the locale's number formatting. Registering these
// alone keeps the window's, drawing's, GPS and music code (and the libraries
// they load) out of a program that lists the history.
//
//   desktop::registerStoreHost(*registry, config);
//   host::setBackend(registry);

#include "desktop/host/DesktopHostConfig.h"
#include "host/Registry.h"

namespace desktop {

// config must outlive the registry's handlers.
void registerStoreHost(host::Registry& registry, DesktopHostConfig& config);

} // namespace desktop
