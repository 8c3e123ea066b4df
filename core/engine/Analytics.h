#pragma once

// Analytics: events recorded by name. The host decides what becomes of them (the
// desktop host writes them to its log); nothing is returned or waited for.
//
//   Analytics::logEvent("STARTED_TRAINING_EVENT");

#include <string>

class Analytics {
public:
    static constexpr const char* HostClass = "com/korvane/utils/TrackingSystems";
    static void logEvent(const std::string& name);
};
