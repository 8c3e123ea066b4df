/*
 * Fills the host's handler table with closures that turn each report into a store update, an
 * analytics event, a notification, or a combination of these. Two helpers build the common shapes:
 * post only notifies, while markAndPost first marks a workout as shared. Store updates are skipped
 * when there is no DAO, but the notifications still go out.
 */
#include "app/SocialCallbacks.h"

#include "app/ViewFactory.h"
#include "data/DAO.h"
#include "engine/Analytics.h"
#include "engine/FacebookWorker.h"
#include "engine/SharingSettings.h"
#include "events/KVNotificationsCenter.h"
#include "events/NotificationNames.h"
#include "host/exports/Handlers.h"
#include "stage/Director.h"

#include <functional>

namespace {

// The closure keeps the pointer and not a copy of the text, so the name must live as long as the
// handler does.
std::function<void()> post(const char* name)
{
    return [name] { KVNotificationsCenter::postKvNotification(name); };
}

// Marks the workout, then tells whoever waits.
template<class Id>
std::function<void(Id)> markAndPost(SocialNetworksTypes network, const char* name, const char* event = nullptr)
{
    // The store is marked before the notification is posted, so a screen that reads the workout in
    // response finds it already marked. Id follows the handler's signature, 32 bits for Facebook
    // and 64 for the fitness services, and becomes an int for the store. Without an event name
    // nothing is logged.
    return [network, name, event](Id id) {
        if (DAO* dao = DAO::sharedObject())
            dao->setLogSocialShared(static_cast<int>(id), network);
        if (event)
            Analytics::logEvent(event);
        KVNotificationsCenter::postKvNotification(name);
    };
}

} // namespace

double SocialCallbacks::profilePictureScale()
{
    // Densities 2 and 3 have fixed scales; any other value takes the director's content scale at
    // the time of the call.
    switch (ViewFactory::getScreenDencity()) {
    case 2: return 1.4;
    case 3: return 1.95;
    default: return stage::Director::getInstance()->getContentScaleFactor();
    }
}

void SocialCallbacks::install()
{
    // This is a reference to the shared table, so the assignments take effect at once and a second
    // install simply replaces the handlers with equivalent ones.
    exports::Handlers& h = exports::handlers();

    // The host gets its picture scale back even when there is no store to keep the profile in.
    // This handler posts nothing itself; screens hear of a new profile through notifyFBUpdated.
    h.fbLoggedIn = [](const exports::Text& id, const exports::Text& name, const exports::Text& email,
                      const exports::Text& birthday) {
        if (DAO* dao = DAO::sharedObject())
            dao->updateFbProfile(id, name, email, birthday);
        return profilePictureScale();
    };
    h.fbLoggedInEvent = [] { Analytics::logEvent("FACEBOOK_LOGGED_IN"); };
    h.notifyFBUpdated = post(FB_PROFILE_UPDATED_NOTIFICATION);
    h.notifySuccessShareAchieve = post(FB_SHARE_ACHIEVMENT_SUCCESS);
    h.notifyFailedToShareAchieve = post(FB_SHARE_ACHIEVMENT_FAILED);
    h.notifySuccessShareTrainingLog
        = markAndPost<int32_t>(SocialNetworkFacebook, FB_SHARE_LOG_SUCCESS, "FACEBOOK_SHARED_EVENT");
    h.notifyFailedToShareTrainingLog = post(FB_SHARE_LOG_FAILED);
    // The getters ask for their values on each call, so nothing is fixed at install time.
    h.getFBIdentifyer = [] { return SharingSettings::facebookAppId(); };
    h.getFBPostAction = [] { return std::string(FacebookWorker::PostAction); };
    h.getEarnAction = [] { return std::string(FacebookWorker::EarnAction); };
    h.getEarnURL = [] { return FacebookWorker::earnUrl(); };

    // The authorisation is stored before the post, so a listener that checks it on this
    // notification sees the new state.
    h.notifyTwitterLoggedIn = [] {
        if (DAO* dao = DAO::sharedObject())
            dao->setSocialNetworkAuthorized(SocialNetworkTwitter);
        KVNotificationsCenter::postKvNotification(TWITTER_AUTH_STATUS_CHANGED);
    };
    h.notifyTwitterFailedLoggedIn = post(TWITTER_NOT_LOGGED);
    // This report carries no workout id, so unlike the Facebook and fitness successes it marks
    // nothing in the store.
    h.notifyTwitterPostSuccess = [] {
        Analytics::logEvent("TWITTER_SHARED_EVENT");
        KVNotificationsCenter::postKvNotification(TWITTER_PUBLISHED);
    };
    h.notifyTwitterPostFailed = post(TWITTER_PUBLISHED_FAILED);

    h.notifyRKLoggedIn = post(RUNKEEPER_CONNECTED);
    h.notifyRKFailedLoggedIn = post(RUNKEEPER_CONNECT_FAILED);
    h.notifyRKTrainingPosted = markAndPost<int64_t>(SocialNetworkRunkeeper, SUCCESS_POST_TO_RUNKEEPER);
    h.notifyRKTrainingPostFailed = post(FAILED_POST_TO_RUNKEEPER);
    h.notifyFitbitLoggedIn = post(FITBIT_CONNECTED);
    h.notifyFitbitFailedLoggedIn = post(FITBIT_CONNECT_FAILED);
    h.notifyFitbitTrainingPosted = markAndPost<int64_t>(SocialNetworkFitbit, SUCCESS_POST_TO_FITBIT);
    h.notifyFitbitTrainingPostFailed = post(FAILED_POST_TO_FITBIT);
    h.notifyMMRLoggedIn = post(MMR_CONNECTED);
    h.notifyMMRFailedLoggedIn = post(MMR_CONNECT_FAILED);
    h.notifyMMRTrainingPosted = markAndPost<int64_t>(SocialNetworkMapMyRun, SUCCESS_POST_TO_MMR);
    h.notifyMMRTrainingPostFailed = post(FAILED_POST_TO_MMR);
}
