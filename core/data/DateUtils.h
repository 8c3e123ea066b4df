#pragma once

// DateUtils: the host's clock and its day and month texts. The core never interprets
// a time stamp; it stores it and hands it back to the host for display.
//
//   double now = DateUtils::getCurrentTime();
//   auto day = DateUtils::dayOfMonthToChar(log->getTimeStamp());   // "14"

#include <optional>
#include <string>

class DateUtils {
public:
    DateUtils() = delete;

    // 0 when the host has no clock.
    static double getCurrentTime();
    static std::optional<std::string> dayOfMonthToChar(double timeStamp);
    static std::optional<std::string> nameOfMonthToChar(double timeStamp);

    static constexpr const char* kHostClass = "com/korvane/utils/DateUtils";
};
