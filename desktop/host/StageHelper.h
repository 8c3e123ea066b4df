#pragma once

// com/korvane/gamekit/StageHelper on a PC: the engine's helper that tells the
// device's language. The desktop's "device" is the configuration: --lang, else the
// locale.
//
//   getCurrentLanguage "()Ljava/lang/String;"   a language code such as "fr"

#include "desktop/host/DesktopHostConfig.h"
#include "host/Registry.h"

namespace desktop {

class StageHelper {
public:
    static constexpr const char* ClassPath = "com/korvane/gamekit/StageHelper";

    // The language is read from the configuration on every call.
    static void registerIn(host::Registry& registry, const DesktopHostConfig& config);
};

} // namespace desktop
