#pragma once

// TrackingSystems: the host's own screens around the app: the store page, the
// support screen, the rewards programme and the invitation e-mail. Each call is a
// no-op when the host lacks the method; only isMPointsAvailable answers.
//
//   if (TrackingSystems::isMPointsAvailable())
//       TrackingSystems::showMPointsCenter();

class TrackingSystems {
public:
    TrackingSystems() = delete;

    static constexpr const char* HostClass = "com/korvane/utils/TrackingSystems";
    static constexpr const char* MailHostClass = "com/korvane/utils/AdvertUtils";

    static void rateApp();
    static void showAppboySupport();
    // False when the host has no rewards programme.
    static bool isMPointsAvailable();
    static void showMPointsCenter();
    static void showMPointsInroduction();
    static void showMPointsAchievmentIfAvailable();
    // The invitation's subject and body (with the app's link) in the current language.
    static void inviteFriend();
};
