/*
 * Answers one host method from the desktop configuration.
 */
#include "desktop/host/StageHelper.h"

namespace desktop {

void StageHelper::registerIn(host::Registry& registry, const DesktopHostConfig& config)
{
    // The lambda holds config by reference, so config must outlive the registry's use of it.
    registry.add(ClassPath, "getCurrentLanguage", "()Ljava/lang/String;",
                 [&config](const std::vector<host::Value>&) { return host::Value(config.language); });
}

} // namespace desktop
