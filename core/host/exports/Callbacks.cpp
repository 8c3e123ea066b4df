/*
 * Passes host events and questions on to the installed handlers. Each exported function gives
 * dispatch() its class path, its method name, its slot in the handler table and its arguments in
 * two forms: as host::Values for the listener and as plain C++ values for the handler. The return
 * type decides what happens away from the frame thread: a void callback is posted to the frame
 * queue, while one with a result waits for the frame lock and runs on the calling thread. No state
 * is kept here.
 */
#include "host/exports/Callbacks.h"

#include "host/Bridge.h"
#include "host/HostClasses.h"
#include "host/exports/Dispatch.h"

namespace exports {

namespace {
// A Text without a value is reported as Null, while a present but empty string stays a String, so
// the listener can tell the two apart.
host::Value valueOf(const Text& text) { return text ? host::Value(*text) : host::Value(); }

// A queued call keeps only the string_view, not the characters, so these paths must refer to
// storage that lasts as long as the process. A path put together at run time would dangle by the
// time the frame thread reads it.
constexpr std::string_view PlatformUtilsPath = HostClasses::PlatformUtils;
constexpr std::string_view GpsUtilsPath = "com/korvane/utils/GpsUtils";
constexpr std::string_view SoundsAndroidPath = "com/korvane/utils/SoundsAndroid";
constexpr std::string_view FacebookHelperPath = "com/korvane/utils/FacebookHelper";
constexpr std::string_view TwitterHelperPath = "com/korvane/utils/TwitterHelper";
constexpr std::string_view RunkeeperHelperPath = "com/korvane/utils/RunkeeperHelper";
constexpr std::string_view FitbitHelperPath = "com/korvane/utils/FitbitHelper";
constexpr std::string_view MMRHelperPath = "com/korvane/utils/MMRHelper";
constexpr std::string_view TrackingSystemsPath = "com/korvane/utils/TrackingSystems";
constexpr std::string_view AdvertUtilsPath = "com/korvane/utils/AdvertUtils";
} // namespace

using detail::dispatch;

void PlatformUtils::applicationBecameActive()
{
    // The slot goes by reference and is read when the call runs, so a queued event reaches the
    // handler installed at that moment, not the one present when the host called. The {} is the
    // empty argument list for the listener.
    dispatch(PlatformUtilsPath, "applicationBecameActive", handlers().applicationBecameActive, {});
}
// Off the frame thread this can return before the handler has run. While frames are paused, the
// calling thread runs the queue itself under the frame lock.
void PlatformUtils::startTraining() { dispatch(PlatformUtilsPath, "startTraining", handlers().startTraining, {}); }
// Off the frame thread this waits for the frame lock, so the caller must not hold a lock that the
// current frame needs. It does not run the queue first: a startTraining() posted just before may
// still be pending when this answers. Without a handler, or when it throws, the answer is false.
bool PlatformUtils::isTrainingStarted()
{
    return dispatch(PlatformUtilsPath, "isTrainingStarted", handlers().isTrainingStarted, {});
}
void PlatformUtils::notifySmthChanged()
{
    dispatch(PlatformUtilsPath, "notifySmthChanged", handlers().notifySmthChanged, {});
}
// An empty string is also the answer when no handler is installed or the handler throws, so the
// caller cannot tell these cases from a handler that returned nothing. The same holds for the
// other string callbacks.
std::string PlatformUtils::getCurrentStageChanged()
{
    return dispatch(PlatformUtilsPath, "getCurrentStageChanged", handlers().getCurrentStageChanged, {});
}
std::string PlatformUtils::getCurrentDistanceChanged()
{
    return dispatch(PlatformUtilsPath, "getCurrentDistanceChanged", handlers().getCurrentDistanceChanged, {});
}
std::string PlatformUtils::getCurrentTimeLeftChanged()
{
    return dispatch(PlatformUtilsPath, "getCurrentTimeLeftChanged", handlers().getCurrentTimeLeftChanged, {});
}
void PlatformUtils::deleteAllLogs() { dispatch(PlatformUtilsPath, "deleteAllLogs", handlers().deleteAllLogs, {}); }

void GpsUtils::locationChanged()
{
    // A new fix comes with its own accuracy: what the core kept of the last one is old.
    host::answersChanged();
    // answersChanged() has already run on the calling thread, so it comes before the handler
    // whether that runs at once or in a later frame.
    dispatch(GpsUtilsPath, "locationChanged", handlers().locationChanged, {});
}

void SoundsAndroid::musicChanged() { dispatch(SoundsAndroidPath, "musicChanged", handlers().musicChanged, {}); }

// With a double to return, this is never queued, so the four references stay valid for the whole
// call and the handler can get them uncopied. The result is 0 without a handler.
double FacebookHelper::fbLoggedIn(const Text& id, const Text& name, const Text& email, const Text& birthday)
{
    return dispatch(FacebookHelperPath, "fbLoggedIn", handlers().fbLoggedIn,
                    {valueOf(id), valueOf(name), valueOf(email), valueOf(birthday)}, id, name, email, birthday);
}

void FacebookHelper::fbLoggedInEvent()
{
    dispatch(FacebookHelperPath, "fbLoggedInEvent", handlers().fbLoggedInEvent, {});
}
void FacebookHelper::notifyFBUpdated()
{
    dispatch(FacebookHelperPath, "notifyFBUpdated", handlers().notifyFBUpdated, {});
}
void FacebookHelper::notifySuccessShareAchieve()
{
    dispatch(FacebookHelperPath, "notifySuccessShareAchieve", handlers().notifySuccessShareAchieve, {});
}
void FacebookHelper::notifyFailedToShareAchieve()
{
    dispatch(FacebookHelperPath, "notifyFailedToShareAchieve", handlers().notifyFailedToShareAchieve, {});
}
// The id is 32 bits here and is reported as an Int; the other services' ids are 64 bits and are
// reported as Long. Values of different types never compare equal, so a listener expecting a Long
// of 5 does not match an Int of 5.
void FacebookHelper::notifySuccessShareTrainingLog(int32_t workoutId)
{
    dispatch(FacebookHelperPath, "notifySuccessShareTrainingLog", handlers().notifySuccessShareTrainingLog,
             {host::Value(workoutId)}, workoutId);
}

void FacebookHelper::notifyFailedToShareTrainingLog()
{
    dispatch(FacebookHelperPath, "notifyFailedToShareTrainingLog", handlers().notifyFailedToShareTrainingLog, {});
}
std::string FacebookHelper::getFBIdentifyer()
{
    // This string, not the C++ function's name, is what the listener and the log receive, so a
    // renamed callback needs both changed.
    return dispatch(FacebookHelperPath, "getFBIdentifyer", handlers().getFBIdentifyer, {});
}
std::string FacebookHelper::getFBPostAction()
{
    return dispatch(FacebookHelperPath, "getFBPostAction", handlers().getFBPostAction, {});
}
std::string FacebookHelper::getEarnAction()
{
    return dispatch(FacebookHelperPath, "getEarnAction", handlers().getEarnAction, {});
}
std::string FacebookHelper::getEarnURL()
{
    return dispatch(FacebookHelperPath, "getEarnURL", handlers().getEarnURL, {});
}

// Success and failure have separate slots: installing one handler leaves the other event
// unhandled, and that one is logged once.
void TwitterHelper::notifyTwitterLoggedIn()
{
    dispatch(TwitterHelperPath, "notifyTwitterLoggedIn", handlers().notifyTwitterLoggedIn, {});
}
void TwitterHelper::notifyTwitterFailedLoggedIn()
{
    dispatch(TwitterHelperPath, "notifyTwitterFailedLoggedIn", handlers().notifyTwitterFailedLoggedIn, {});
}
void TwitterHelper::notifyTwitterPostSuccess()
{
    dispatch(TwitterHelperPath, "notifyTwitterPostSuccess", handlers().notifyTwitterPostSuccess, {});
}
void TwitterHelper::notifyTwitterPostFailed()
{
    dispatch(TwitterHelperPath, "notifyTwitterPostFailed", handlers().notifyTwitterPostFailed, {});
}

void RunkeeperHelper::notifyRKLoggedIn()
{
    dispatch(RunkeeperHelperPath, "notifyRKLoggedIn", handlers().notifyRKLoggedIn, {});
}
void RunkeeperHelper::notifyRKFailedLoggedIn()
{
    dispatch(RunkeeperHelperPath, "notifyRKFailedLoggedIn", handlers().notifyRKFailedLoggedIn, {});
}
// The id is passed twice, for the listener and for the handler. A queued call holds its own copies
// of both, so nothing refers to this parameter after the return.
void RunkeeperHelper::notifyRKTrainingPosted(int64_t workoutId)
{
    dispatch(RunkeeperHelperPath, "notifyRKTrainingPosted", handlers().notifyRKTrainingPosted, {host::Value(workoutId)},
             workoutId);
}

void RunkeeperHelper::notifyRKTrainingPostFailed()
{
    dispatch(RunkeeperHelperPath, "notifyRKTrainingPostFailed", handlers().notifyRKTrainingPostFailed, {});
}

void FitbitHelper::notifyFitbitLoggedIn()
{
    dispatch(FitbitHelperPath, "notifyFitbitLoggedIn", handlers().notifyFitbitLoggedIn, {});
}
void FitbitHelper::notifyFitbitFailedLoggedIn()
{
    dispatch(FitbitHelperPath, "notifyFitbitFailedLoggedIn", handlers().notifyFitbitFailedLoggedIn, {});
}
// An exception from the handler is logged and goes no further, so the host sees a normal return
// even when handling the post failed.
void FitbitHelper::notifyFitbitTrainingPosted(int64_t workoutId)
{
    dispatch(FitbitHelperPath, "notifyFitbitTrainingPosted", handlers().notifyFitbitTrainingPosted,
             {host::Value(workoutId)}, workoutId);
}

void FitbitHelper::notifyFitbitTrainingPostFailed()
{
    dispatch(FitbitHelperPath, "notifyFitbitTrainingPostFailed", handlers().notifyFitbitTrainingPostFailed, {});
}

void MMRHelper::notifyMMRLoggedIn() { dispatch(MMRHelperPath, "notifyMMRLoggedIn", handlers().notifyMMRLoggedIn, {}); }
void MMRHelper::notifyMMRFailedLoggedIn()
{
    dispatch(MMRHelperPath, "notifyMMRFailedLoggedIn", handlers().notifyMMRFailedLoggedIn, {});
}
// Events that one other thread posts run in arrival order, so a login announced before this is
// handled before it.
void MMRHelper::notifyMMRTrainingPosted(int64_t workoutId)
{
    dispatch(MMRHelperPath, "notifyMMRTrainingPosted", handlers().notifyMMRTrainingPosted, {host::Value(workoutId)},
             workoutId);
}

void MMRHelper::notifyMMRTrainingPostFailed()
{
    dispatch(MMRHelperPath, "notifyMMRTrainingPostFailed", handlers().notifyMMRTrainingPostFailed, {});
}

void TrackingSystems::achievmentDismissed()
{
    dispatch(TrackingSystemsPath, "achievmentDismissed", handlers().achievmentDismissed, {});
}
void TrackingSystems::appboyDismissed()
{
    dispatch(TrackingSystemsPath, "appboyDismissed", handlers().appboyDismissed, {});
}

// The spelling has to agree in the function, the reported name and the handler slot; only the slot
// and the function are checked by the compiler.
void AdvertUtils::fullScreenDissmised()
{
    dispatch(AdvertUtilsPath, "fullScreenDissmised", handlers().fullScreenDissmised, {});
}

} // namespace exports
