#pragma once

// TrackingSystems: the host's own screens around the app: the store page, the
// support screen, the rewards programme, the maker's other apps and the
// invitation e-mail. Each call is a no-op when the host lacks the method.
//
//   if (TrackingSystems::isMPointsAvailable())
//       TrackingSystems::showMPointsCenter();

#include <string>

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
    // The rewards programme presents a pending reward of its own, when it has one.
    static void showMPointsAchievmentIfAvailable();
    // The cross-promotion page of the maker's other apps.
    static void showMoreApps();
    // The app's short web link, a deployment setting: the tweet and the invitation use it.
    static std::string getAppShortURL();
    // The invitation's subject and body (with the app's link) in the current language.
    static void inviteFriend();
};
