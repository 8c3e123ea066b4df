#pragma once

// PlatformUtils: the host operations around a workout: the start countdown and the
// hand-over to the host while the app is in the background.

#include <string>

class PlatformUtils {
public:
    static constexpr const char* HostClass = "com/korvane/utils/PlatformUtils";

    // While a workout runs, the host takes over the clock in the background.
    static void registerLocalNotifications();
    static void unregisterAllLocalNotifications();
    // The host counts 3, 2, 1 at the voice volume, then calls the start callback.
    static void startCountDown();
    // While the run screen is locked the device screen must not lock itself.
    static void preventAutolock(bool prevent);
    // Twitter's login and posting (host class com/korvane/utils/TwitterHelper).
    static void authorizeTwitter();
    static void publishToTwitter(const std::string& text);
};
