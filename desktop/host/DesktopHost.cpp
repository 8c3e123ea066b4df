#include "desktop/host/DesktopHost.h"

#include "desktop/host/ConvertingUtils.h"
#include "desktop/host/DateUtils.h"
#include "desktop/host/FileUtilsExtensions.h"
#include "desktop/host/GpsUtilsHost.h"
#include "desktop/host/ImageUtils.h"
#include "desktop/host/PlatformUtils.h"
#include "desktop/host/PlatformUtilsScreen.h"
#include "desktop/host/PlatformUtilsWorkout.h"
#include "desktop/host/SocialServices.h"
#include "desktop/host/SoundsAndroidCues.h"

namespace desktop {

void registerDesktopHost(host::Registry& registry, DesktopHostConfig& config)
{
    FileUtilsExtensions::registerIn(registry, config);
    DateUtils::registerIn(registry, config);
    ConvertingUtils::registerIn(registry, config);
    PlatformUtils::registerIn(registry, config);
    PlatformUtilsWorkout::shared().registerIn(registry);
    GpsUtilsHost::shared().registerIn(registry);
    SoundsAndroidCues::shared().registerIn(registry);
    ImageUtils::shared().registerIn(registry);
    PlatformUtilsScreen::shared().registerIn(registry);
    SocialServices::shared().registerIn(registry, config);
}

} // namespace desktop
