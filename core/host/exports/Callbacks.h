#pragma once

// The exported callbacks as plain C++ functions, one namespace per host class. The
// JNI entry points (Java_com_korvane_utils_<Class>_<method>) only convert their
// arguments and results and call these; the desktop host calls them directly. Each
// reports itself to the callback listener, then runs its handler (Handlers.h), or
// logs once and answers the neutral value when none is installed.
//
//   exports::PlatformUtils::startTraining();        // the countdown ended
//   bool started = exports::PlatformUtils::isTrainingStarted();

#include "host/exports/Handlers.h"

#include <cstdint>
#include <string>

namespace exports {

namespace PlatformUtils {
void applicationBecameActive();
void startTraining();
bool isTrainingStarted();
void notifySmthChanged();
std::string getCurrentStageChanged();
std::string getCurrentDistanceChanged();
std::string getCurrentTimeLeftChanged();
void deleteAllLogs();
} // namespace PlatformUtils

namespace GpsUtils {
void locationChanged();
}

namespace SoundsAndroid {
void musicChanged();
}

namespace FacebookHelper {
double fbLoggedIn(const Text& id, const Text& name, const Text& email, const Text& birthday);
void fbLoggedInEvent();
void notifyFBUpdated();
void notifySuccessShareAchieve();
void notifyFailedToShareAchieve();
void notifySuccessShareTrainingLog(int32_t workoutId);
void notifyFailedToShareTrainingLog();
std::string getFBIdentifyer();
std::string getFBPostAction();
std::string getEarnAction();
std::string getEarnURL();
} // namespace FacebookHelper

namespace TwitterHelper {
void notifyTwitterLoggedIn();
void notifyTwitterFailedLoggedIn();
void notifyTwitterPostSuccess();
void notifyTwitterPostFailed();
} // namespace TwitterHelper

namespace RunkeeperHelper {
void notifyRKLoggedIn();
void notifyRKFailedLoggedIn();
void notifyRKTrainingPosted(int64_t workoutId);
void notifyRKTrainingPostFailed();
} // namespace RunkeeperHelper

namespace FitbitHelper {
void notifyFitbitLoggedIn();
void notifyFitbitFailedLoggedIn();
void notifyFitbitTrainingPosted(int64_t workoutId);
void notifyFitbitTrainingPostFailed();
} // namespace FitbitHelper

namespace MMRHelper {
void notifyMMRLoggedIn();
void notifyMMRFailedLoggedIn();
void notifyMMRTrainingPosted(int64_t workoutId);
void notifyMMRTrainingPostFailed();
} // namespace MMRHelper

namespace TrackingSystems {
void achievmentDismissed();
void appboyDismissed();
} // namespace TrackingSystems

namespace AdvertUtils {
void fullScreenDissmised();
}

} // namespace exports
