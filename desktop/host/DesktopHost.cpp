#include "desktop/host/DesktopHost.h"

#include "desktop/host/ConvertingUtils.h"
#include "desktop/host/DateUtils.h"
#include "desktop/host/FileUtilsExtensions.h"
#include "desktop/host/PlatformUtils.h"

namespace desktop {

void registerDesktopHost(host::Registry& registry, DesktopHostConfig& config)
{
    FileUtilsExtensions::registerIn(registry, config);
    DateUtils::registerIn(registry, config);
    ConvertingUtils::registerIn(registry, config);
    PlatformUtils::registerIn(registry, config);
}

} // namespace desktop
