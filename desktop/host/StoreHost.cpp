/*
 * Adds the handlers of FileUtilsExtensions and ConvertingUtils to one registry, giving both the
 * same configuration.
 */
#include "desktop/host/StoreHost.h"

#include "desktop/host/ConvertingUtils.h"
#include "desktop/host/FileUtilsExtensions.h"

namespace desktop {

void registerStoreHost(host::Registry& registry, DesktopHostConfig& config)
{
    FileUtilsExtensions::registerIn(registry, config);
    ConvertingUtils::registerIn(registry, config);
}

} // namespace desktop
