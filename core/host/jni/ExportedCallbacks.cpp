// The exported callbacks as JNI entry points, Java_com_korvane_utils_<Class>_<method>,
// each a static native method of its host class. They only convert arguments and
// results; the behaviour is in exports/Callbacks.h.

#include "host/exports/Callbacks.h"
#include "host/jni/JniConvert.h"

#include <jni.h>

namespace {
// The result is a local reference, which the JVM releases once the native method has returned it
// to Java. It is null, with no exception pending, when the string could not be made.
jstring text(JNIEnv* env, const std::string& value) { return host::jni::newString(env, value); }
// Copies the text, so the result does not depend on the Java string. A Java null becomes nullopt
// and stays distinct from an empty string.
exports::Text argument(JNIEnv* env, jstring value) { return host::jni::stringOf(env, value); }
} // namespace

extern "C" {

// com.korvane.utils.PlatformUtils
JNIEXPORT void JNICALL Java_com_korvane_utils_PlatformUtils_applicationBecameActive(JNIEnv*, jclass)
{
    exports::PlatformUtils::applicationBecameActive();
}
// The JVM finds this function by its exported name, made of package, class and method, so renaming
// it here alone gives an UnsatisfiedLinkError at the first Java call. The second parameter is the
// class, since the Java method is static.
JNIEXPORT void JNICALL Java_com_korvane_utils_PlatformUtils_startTraining(JNIEnv*, jclass)
{
    exports::PlatformUtils::startTraining();
}
JNIEXPORT jboolean JNICALL Java_com_korvane_utils_PlatformUtils_isTrainingStarted(JNIEnv*, jclass)
{
    // jboolean is an 8-bit integer, so the C++ bool is mapped onto the two JNI constants.
    return exports::PlatformUtils::isTrainingStarted() ? JNI_TRUE : JNI_FALSE;
}
JNIEXPORT void JNICALL Java_com_korvane_utils_PlatformUtils_notifySmthChanged(JNIEnv*, jclass)
{
    exports::PlatformUtils::notifySmthChanged();
}
JNIEXPORT jstring JNICALL Java_com_korvane_utils_PlatformUtils_getCurrentStageChanged(JNIEnv* env, jclass)
{
    // env belongs to the calling thread, and the Java string is made on that same thread after the
    // callback has answered.
    return text(env, exports::PlatformUtils::getCurrentStageChanged());
}
JNIEXPORT jstring JNICALL Java_com_korvane_utils_PlatformUtils_getCurrentDistanceChanged(JNIEnv* env, jclass)
{
    return text(env, exports::PlatformUtils::getCurrentDistanceChanged());
}
JNIEXPORT jstring JNICALL Java_com_korvane_utils_PlatformUtils_getCurrentTimeLeftChanged(JNIEnv* env, jclass)
{
    return text(env, exports::PlatformUtils::getCurrentTimeLeftChanged());
}
JNIEXPORT void JNICALL Java_com_korvane_utils_PlatformUtils_deleteAllLogs(JNIEnv*, jclass)
{
    exports::PlatformUtils::deleteAllLogs();
}

// com.korvane.utils.GpsUtils
JNIEXPORT void JNICALL Java_com_korvane_utils_GpsUtils_locationChanged(JNIEnv*, jclass)
{
    // Only the fact of a change crosses here; the call carries no position, so a handler has to
    // get it elsewhere.
    exports::GpsUtils::locationChanged();
}

// com.korvane.utils.SoundsAndroid
JNIEXPORT void JNICALL Java_com_korvane_utils_SoundsAndroid_musicChanged(JNIEnv*, jclass)
{
    exports::SoundsAndroid::musicChanged();
}

// com.korvane.utils.FacebookHelper
JNIEXPORT jdouble JNICALL Java_com_korvane_utils_FacebookHelper_fbLoggedIn(JNIEnv* env, jclass, jstring id,
                                                                           jstring name, jstring email,
                                                                           jstring birthday)
{
    // All four arguments have the type Text, so a swapped pair would compile unnoticed; the order
    // must follow the Java declaration: id, name, email, birthday. Each is converted on its own: a
    // null email arrives as nullopt while the other three keep their text.
    return exports::FacebookHelper::fbLoggedIn(argument(env, id), argument(env, name), argument(env, email),
                                               argument(env, birthday));
}
JNIEXPORT void JNICALL Java_com_korvane_utils_FacebookHelper_fbLoggedInEvent(JNIEnv*, jclass)
{
    exports::FacebookHelper::fbLoggedInEvent();
}
JNIEXPORT void JNICALL Java_com_korvane_utils_FacebookHelper_notifyFBUpdated(JNIEnv*, jclass)
{
    exports::FacebookHelper::notifyFBUpdated();
}
JNIEXPORT void JNICALL Java_com_korvane_utils_FacebookHelper_notifySuccessShareAchieve(JNIEnv*, jclass)
{
    exports::FacebookHelper::notifySuccessShareAchieve();
}
JNIEXPORT void JNICALL Java_com_korvane_utils_FacebookHelper_notifyFailedToShareAchieve(JNIEnv*, jclass)
{
    // A failure brings no reason or code with it, so a handler learns only that the share did not
    // succeed.
    exports::FacebookHelper::notifyFailedToShareAchieve();
}
JNIEXPORT void JNICALL Java_com_korvane_utils_FacebookHelper_notifySuccessShareTrainingLog(JNIEnv*, jclass,
                                                                                           jint workoutId)
{
    // This id is a 32-bit jint and matches the int32_t of the handler; the other workout ids in
    // these callbacks arrive as 64-bit jlong.
    exports::FacebookHelper::notifySuccessShareTrainingLog(workoutId);
}
JNIEXPORT void JNICALL Java_com_korvane_utils_FacebookHelper_notifyFailedToShareTrainingLog(JNIEnv*, jclass)
{
    exports::FacebookHelper::notifyFailedToShareTrainingLog();
}
JNIEXPORT jstring JNICALL Java_com_korvane_utils_FacebookHelper_getFBIdentifyer(JNIEnv* env, jclass)
{
    // The spelling is part of the linked symbol and must match the Java declaration letter for
    // letter.
    return text(env, exports::FacebookHelper::getFBIdentifyer());
}
JNIEXPORT jstring JNICALL Java_com_korvane_utils_FacebookHelper_getFBPostAction(JNIEnv* env, jclass)
{
    return text(env, exports::FacebookHelper::getFBPostAction());
}
JNIEXPORT jstring JNICALL Java_com_korvane_utils_FacebookHelper_getEarnAction(JNIEnv* env, jclass)
{
    return text(env, exports::FacebookHelper::getEarnAction());
}
JNIEXPORT jstring JNICALL Java_com_korvane_utils_FacebookHelper_getEarnURL(JNIEnv* env, jclass)
{
    // With no handler installed the neutral answer is an empty text, which reaches Java as an
    // empty string and not as null.
    return text(env, exports::FacebookHelper::getEarnURL());
}

// com.korvane.utils.TwitterHelper
JNIEXPORT void JNICALL Java_com_korvane_utils_TwitterHelper_notifyTwitterLoggedIn(JNIEnv*, jclass)
{
    exports::TwitterHelper::notifyTwitterLoggedIn();
}
JNIEXPORT void JNICALL Java_com_korvane_utils_TwitterHelper_notifyTwitterFailedLoggedIn(JNIEnv*, jclass)
{
    exports::TwitterHelper::notifyTwitterFailedLoggedIn();
}
JNIEXPORT void JNICALL Java_com_korvane_utils_TwitterHelper_notifyTwitterPostSuccess(JNIEnv*, jclass)
{
    exports::TwitterHelper::notifyTwitterPostSuccess();
}
JNIEXPORT void JNICALL Java_com_korvane_utils_TwitterHelper_notifyTwitterPostFailed(JNIEnv*, jclass)
{
    exports::TwitterHelper::notifyTwitterPostFailed();
}

// com.korvane.utils.RunkeeperHelper
JNIEXPORT void JNICALL Java_com_korvane_utils_RunkeeperHelper_notifyRKLoggedIn(JNIEnv*, jclass)
{
    exports::RunkeeperHelper::notifyRKLoggedIn();
}
JNIEXPORT void JNICALL Java_com_korvane_utils_RunkeeperHelper_notifyRKFailedLoggedIn(JNIEnv*, jclass)
{
    exports::RunkeeperHelper::notifyRKFailedLoggedIn();
}
JNIEXPORT void JNICALL Java_com_korvane_utils_RunkeeperHelper_notifyRKTrainingPosted(JNIEnv*, jclass, jlong workoutId)
{
    // jlong and int64_t are both 64 bits wide but can be different C++ types on some platforms, so
    // the cast names the handler's type. No digits are lost: 3000000000, too big for a jint,
    // arrives unchanged.
    exports::RunkeeperHelper::notifyRKTrainingPosted(int64_t(workoutId));
}
JNIEXPORT void JNICALL Java_com_korvane_utils_RunkeeperHelper_notifyRKTrainingPostFailed(JNIEnv*, jclass)
{
    // Unlike the success call this one has no workout id, so a handler that needs to know which
    // workout failed must have kept it itself.
    exports::RunkeeperHelper::notifyRKTrainingPostFailed();
}

// com.korvane.utils.FitbitHelper
JNIEXPORT void JNICALL Java_com_korvane_utils_FitbitHelper_notifyFitbitLoggedIn(JNIEnv*, jclass)
{
    exports::FitbitHelper::notifyFitbitLoggedIn();
}
JNIEXPORT void JNICALL Java_com_korvane_utils_FitbitHelper_notifyFitbitFailedLoggedIn(JNIEnv*, jclass)
{
    exports::FitbitHelper::notifyFitbitFailedLoggedIn();
}
JNIEXPORT void JNICALL Java_com_korvane_utils_FitbitHelper_notifyFitbitTrainingPosted(JNIEnv*, jclass, jlong workoutId)
{
    // The id goes through as it came; no range check is made here, so 0 or a negative number is
    // passed on as well.
    exports::FitbitHelper::notifyFitbitTrainingPosted(int64_t(workoutId));
}
JNIEXPORT void JNICALL Java_com_korvane_utils_FitbitHelper_notifyFitbitTrainingPostFailed(JNIEnv*, jclass)
{
    exports::FitbitHelper::notifyFitbitTrainingPostFailed();
}

// com.korvane.utils.MMRHelper
JNIEXPORT void JNICALL Java_com_korvane_utils_MMRHelper_notifyMMRLoggedIn(JNIEnv*, jclass)
{
    exports::MMRHelper::notifyMMRLoggedIn();
}
JNIEXPORT void JNICALL Java_com_korvane_utils_MMRHelper_notifyMMRFailedLoggedIn(JNIEnv*, jclass)
{
    exports::MMRHelper::notifyMMRFailedLoggedIn();
}
JNIEXPORT void JNICALL Java_com_korvane_utils_MMRHelper_notifyMMRTrainingPosted(JNIEnv*, jclass, jlong workoutId)
{
    exports::MMRHelper::notifyMMRTrainingPosted(int64_t(workoutId));
}
JNIEXPORT void JNICALL Java_com_korvane_utils_MMRHelper_notifyMMRTrainingPostFailed(JNIEnv*, jclass)
{
    exports::MMRHelper::notifyMMRTrainingPostFailed();
}

// com.korvane.utils.TrackingSystems
JNIEXPORT void JNICALL Java_com_korvane_utils_TrackingSystems_achievmentDismissed(JNIEnv*, jclass)
{
    exports::TrackingSystems::achievmentDismissed();
}
JNIEXPORT void JNICALL Java_com_korvane_utils_TrackingSystems_appboyDismissed(JNIEnv*, jclass)
{
    exports::TrackingSystems::appboyDismissed();
}

// com.korvane.utils.AdvertUtils
JNIEXPORT void JNICALL Java_com_korvane_utils_AdvertUtils_fullScreenDissmised(JNIEnv*, jclass)
{
    exports::AdvertUtils::fullScreenDissmised();
}

} // extern "C"
