#pragma once

// com/korvane/utils/DateUtils on a PC. The current date is the simulation clock, so
// the engine's stage clock and the director's frames share one time line. Day and
// month are those of the local time zone; month names are the short stand-alone
// names of the app's language, as they fit the date badge of the history list.
//
//   getCurrentDate "()D"                           seconds since the epoch
//   dayOfMonthToString "(D)Ljava/lang/String;"     "7"
//   nameOfMonthToString "(D)Ljava/lang/String;"    "Jan", "janv.", "1月"

#include "desktop/host/DesktopHostConfig.h"
#include "host/Registry.h"

#include <string>
#include <string_view>

namespace desktop {

class DateUtils {
public:
    static constexpr const char* ClassPath = "com/korvane/utils/DateUtils";

    static void registerIn(host::Registry& registry, DesktopHostConfig& config);

    // Empty for a time stamp that is not a representable date.
    static std::string dayOfMonth(double timestamp);
    static std::string monthName(double timestamp, std::string_view language);
    // month 1 to 12; empty outside.
    static std::string nameOfMonth(int month, std::string_view language);
};

} // namespace desktop
