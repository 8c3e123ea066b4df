/*
 * Fills one registry with the handlers of the host classes. Some classes register through static
 * functions, others through one shared object that keeps its state between calls. Handlers given
 * config read it later by reference, which is why it has to outlive them.
 */
#include "desktop/host/DesktopHost.h"

#include "desktop/host/ConvertingUtils.h"
#include "desktop/host/DateUtils.h"
#include "desktop/host/FileUtilsExtensions.h"
#include "desktop/host/GpsUtilsHost.h"
#include "desktop/host/HostActions.h"
#include "desktop/host/ImageUtils.h"
#include "desktop/host/PlatformUtils.h"
#include "desktop/host/PlatformUtilsScreen.h"
#include "desktop/host/PlatformUtilsTips.h"
#include "desktop/host/PlatformUtilsWorkout.h"
#include "desktop/host/SocialServices.h"
#include "desktop/host/SoundsAndroidCues.h"
#include "desktop/host/StageHelper.h"
#include "stage/Renderer.h"
#include "desktop/host/SoundsAndroidMusic.h"

namespace desktop {

void registerDesktopHost(host::Registry& registry, DesktopHostConfig& config)
{
    FileUtilsExtensions::registerIn(registry, config);
    StageHelper::registerIn(registry, config);
    DateUtils::registerIn(registry, config);
    ConvertingUtils::registerIn(registry, config);
    PlatformUtils::registerIn(registry, config);
    PlatformUtilsWorkout::shared().registerIn(registry);
    GpsUtilsHost::shared().registerIn(registry);
    // The map is painted over the finished stage frame, not as part of a scene. The lambda
    // captures nothing and fetches the shared object at each call, so it depends on neither
    // registry nor config.
    stage::Renderer::setFrameOverlay(
        [](cairo_t* cr, int width, int height) { GpsUtilsHost::shared().drawMap(cr, width, height); });
    SoundsAndroidCues::shared().registerIn(registry);
    SoundsAndroidMusic::shared().registerIn(registry, config);
    ImageUtils::shared().registerIn(registry);
    ImageUtils::shared().setCacheFolder(ImageUtils::defaultCacheFolder());
    PlatformUtilsScreen::shared().registerIn(registry);
    PlatformUtilsTips::shared().registerIn(registry, config);
    HostActions::registerIn(registry, config);
    SocialServices::shared().registerIn(registry, config);
}

} // namespace desktop
