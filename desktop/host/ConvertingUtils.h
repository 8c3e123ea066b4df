#pragma once

// com/korvane/utils/ConvertingUtils on a PC: numbers in the app language's format
// and the unit system of the locale's country.
//
//   convertDoubleWithLocale "(DI)Ljava/lang/String;"  2.5, 2 in German gives "2,50"
//   isDefaultLocaleMetric "()Z"                       false only for US, LR and MM
//
// Numbers are rounded half up from their shortest decimal form, as a phone's
// formatter does (2.675 with 2 digits gives 2.68), with no grouping separator.

#include "desktop/host/DesktopHostConfig.h"
#include "host/Registry.h"

#include <string>
#include <string_view>

namespace desktop {

class ConvertingUtils {
public:
    static constexpr const char* ClassPath = "com/korvane/utils/ConvertingUtils";

    static void registerIn(host::Registry& registry, DesktopHostConfig& config);

    // digits outside 0..20 are brought inside (with a log line).
    static std::string formatDouble(double value, int digits, std::string_view language);
    static char decimalSeparator(std::string_view language);
    static bool isMetricRegion(std::string_view region);
};

} // namespace desktop
