#pragma once

// PlatformUtils: the host operations around a workout: the start countdown and the
// hand-over to the host while the app is in the background; the web view the tips
// are shown in, laid over the screen below its header bar; the confirmation the
// host asks before every workout is deleted.

#include "host/HostClasses.h"
#include "stage/Array.h"

#include <string>

class QTip;

class PlatformUtils {
public:
    static constexpr const char* HostClass = HostClasses::PlatformUtils;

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

    // Where the web view goes, in frame pixels: from the top of the frame to the
    // bottom of the screen's header bar, the space kept free at the bottom, and the
    // side margins (letterboxing).
    struct WebViewArea {
        double top = 0;
        double bottom = 0;
        double side = 0;
    };
    // The tip's texts (the day's first three) and its quote; the program
    // description is flagged so the host can style it.
    static void showWebView(QTip* tip, stage::Array<QTip>* tipArray, WebViewArea area);
    static void openBrowserWithUrl(const char* url, WebViewArea area);
    static void removeWebView();
    // The host asks; a yes comes back through the deleteAllLogs callback.
    static void confirmDeletingAllLogs();
};
