#pragma once

// Handlers: the behaviour behind every exported callback, installed by the layers
// that own it. core/host only converts and dispatches, so it never includes the
// engine, the app or a screen; each of those fills in its members at start-up:
//
//   exports::handlers().startTraining = [] { KVNotificationsCenter::postKvNotification(...); };
//   exports::handlers().renderFrame = [](double dt) { director->mainLoop(dt); };
//
// A callback whose member is empty logs once and answers the neutral value (nothing,
// false, "", 0). Callbacks that only report an event are expected to post a
// notification through the app's delayed poster, so that the reaction runs inside
// the main loop; that poster belongs to the app layer, so the handler the app
// installs does the posting, not this layer. Handlers are installed on the main
// thread before the host starts calling; a callback may arrive on any thread.

#include "host/Value.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exports {

// A Java string argument: nullopt when the host passed null.
using Text = std::optional<std::string>;

struct Handlers {
    // com.korvane.utils.PlatformUtils
    std::function<void()> applicationBecameActive;
    std::function<void()> startTraining;
    std::function<bool()> isTrainingStarted;
    std::function<void()> notifySmthChanged;
    std::function<std::string()> getCurrentStageChanged;
    std::function<std::string()> getCurrentDistanceChanged;
    std::function<std::string()> getCurrentTimeLeftChanged;
    std::function<void()> deleteAllLogs;

    // com.korvane.utils.GpsUtils, com.korvane.utils.SoundsAndroid
    std::function<void()> locationChanged;
    std::function<void()> musicChanged;

    // com.korvane.utils.FacebookHelper
    std::function<double(const Text& id, const Text& name, const Text& email, const Text& birthday)> fbLoggedIn;
    std::function<void()> fbLoggedInEvent;
    std::function<void()> notifyFBUpdated;
    std::function<void()> notifySuccessShareAchieve;
    std::function<void()> notifyFailedToShareAchieve;
    std::function<void(int32_t workoutId)> notifySuccessShareTrainingLog;
    std::function<void()> notifyFailedToShareTrainingLog;
    std::function<std::string()> getFBIdentifyer;
    std::function<std::string()> getFBPostAction;
    std::function<std::string()> getEarnAction;
    std::function<std::string()> getEarnURL;

    // com.korvane.utils.TwitterHelper
    std::function<void()> notifyTwitterLoggedIn;
    std::function<void()> notifyTwitterFailedLoggedIn;
    std::function<void()> notifyTwitterPostSuccess;
    std::function<void()> notifyTwitterPostFailed;

    // com.korvane.utils.RunkeeperHelper, FitbitHelper, MMRHelper
    std::function<void()> notifyRKLoggedIn;
    std::function<void()> notifyRKFailedLoggedIn;
    std::function<void(int64_t workoutId)> notifyRKTrainingPosted;
    std::function<void()> notifyRKTrainingPostFailed;
    std::function<void()> notifyFitbitLoggedIn;
    std::function<void()> notifyFitbitFailedLoggedIn;
    std::function<void(int64_t workoutId)> notifyFitbitTrainingPosted;
    std::function<void()> notifyFitbitTrainingPostFailed;
    std::function<void()> notifyMMRLoggedIn;
    std::function<void()> notifyMMRFailedLoggedIn;
    std::function<void(int64_t workoutId)> notifyMMRTrainingPosted;
    std::function<void()> notifyMMRTrainingPostFailed;

    // com.korvane.utils.TrackingSystems, com.korvane.utils.AdvertUtils
    std::function<void()> achievmentDismissed;
    std::function<void()> appboyDismissed;
    std::function<void()> fullScreenDissmised;

    // com.korvane.gamekit.StageRenderer: the engine's own entry points.
    // rendererInit runs on every renderer initialisation; the first one launches the app.
    std::function<void(int width, int height)> rendererInit;
    // One main-loop frame; dt in seconds (see exports/StageRenderer.h).
    std::function<void(double dt)> renderFrame;
    std::function<void()> rendererPause;
    std::function<void()> rendererResume;
    // Touches in frame pixels, origin at the top left as the host reports them.
    std::function<void(int id, float x, float y)> touchesBegin;
    std::function<void(int id, float x, float y)> touchesMove;
    std::function<void(int id, float x, float y)> touchesEnd;
    std::function<void(int id, float x, float y)> touchesCancel;
};

// The installed handlers; members are replaced in place.
Handlers& handlers();
// Empties every member (tests).
void resetHandlers();

// Sees every callback as it arrives (the host log), before its handler runs.
// classPath is the host class's path, e.g. HostClasses::PlatformUtils.
using CallbackListener
    = std::function<void(std::string_view classPath, std::string_view method, const std::vector<host::Value>& args)>;
void setCallbackListener(CallbackListener listener);

} // namespace exports
