/*
 * Runs the sharing of one workout from network selection to the closing of the screen. onEnter
 * works out which networks are preselected, fills the view's texts and subscribes to the Facebook
 * and Twitter notifications, through which the result of a post arrives. A publish goes to
 * Facebook first and, after its result has been shown, to Twitter if that is still selected. The
 * steps are chained by keyed one-shot timers and end in removePopup. While a popup is up, a sprite
 * in the view stands in for the native map. m_postToFB and m_postToTwitter hold the current
 * selection; the store holds what has already been shared.
 */
#include "screens/share/ShareController.h"

#include "app/SceneFlow.h"
#include "app/ViewFactory.h"
#include "data/DAO.h"
#include "data/LocalizedText.h"
#include "data/QTraining.h"
#include "data/QTrainingLog.h"
#include "data/QUtils.h"
#include "data/TextFormat.h"
#include "engine/FacebookWorker.h"
#include "engine/PlatformUtils.h"
#include "engine/QGPS.h"
#include "engine/SharingSettings.h"
#include "engine/TrackingSystems.h"
#include "events/NotificationNames.h"
#include "stage/Log.h"
#include "stage/NotificationCenter.h"
#include "ui/PopupController.h"

namespace {

// Keys of the delayed steps between two posts. They are cancelled as a set before a Twitter step,
// when the popup goes and on exit, so a leftover timer cannot fire into a later stage.
const char* const AfterFacebookKey = "afterFacebook";
const char* const StartTwitterKey = "startShareToTwitter";
const char* const RemovePopupKey = "removePopup";

std::string text(const char* key, const char* english) { return LocalizedText::get(key, english); }

} // namespace

// Returns nullptr if either the scene or the controller cannot be created. The points may be null
// or empty; the screen then shows its no-map picture.
stage::Scene* ShareController::scene(long workoutId, stage::Array<QGPSLog>* gpsPoints)
{
    auto* scene = stage::Scene::create();
    auto* controller = create(workoutId);
    if (!scene || !controller)
        return nullptr;
    controller->setGpsPoints(gpsPoints);
    scene->addChild(controller);
    return scene;
}

// Fails when there is no view, because the other methods use m_view without checking it.
bool ShareController::init(long workoutId)
{
    if (!stage::Layer::init())
        return false;
    m_workoutId = workoutId;
    m_view = ViewFactory::createViewAs<ShareView>(ViewFactory::ShareViewId);
    if (!m_view) {
        stage::log("ShareController: no share view for this screen class");
        return false;
    }
    m_view->setDelegate(this);
    addChild(m_view);
    return true;
}

// Asks the store on each call, so a mark set during this visit counts at once. Without a store
// nothing counts as shared.
bool ShareController::isShared(int network) const
{
    DAO* dao = DAO::sharedObject();
    return dao && dao->isLogSocialShared(static_cast<int>(m_workoutId), static_cast<SocialNetworksTypes>(network));
}

// Recomputes the selection on each entry: a network starts selected if the user is logged in to it
// and this workout has not gone there yet.
void ShareController::onEnter()
{
    stage::Layer::onEnter();
    DAO* dao = DAO::sharedObject();
    m_postToFB = FacebookWorker::isAuthorised() && !isShared(SocialNetworkFacebook);
    m_postToTwitter = dao && dao->isSocialNetworkAuthorized(SocialNetworkTwitter) && !isShared(SocialNetworkTwitter);
    m_view->setPostToFB(m_postToFB);
    m_view->setPostToTwitter(m_postToTwitter);

    // Without a log or its training, day and week keep their earlier values, which start at 0.
    if (QTrainingLog* log = dao ? dao->getShortQTrainingLog(static_cast<int>(m_workoutId)) : nullptr)
        if (QTraining* day = dao->getTrainingById(log->gettrainingId())) {
            m_workoutDay = day->getDay();
            m_workoutWeek = day->getWeek();
        }
    m_view->getShareLabel()->setString(
        TextFormat::fill(text("FINISH_MESSAGE", "I've just finished my day %d week %d in"),
                         {std::to_string(m_workoutDay), std::to_string(m_workoutWeek)}));
    m_view->getProgramName()->setString(
        TextFormat::fill(LocalizedText::get(QUtils::getStringKeyIdForProgram("PROGRAM_FINISH_MESSAGE"), "%s!"),
                         {SharingSettings::programName()}));

    auto& centre = stage::NotificationCenter::shared();
    // Each handler runs only between onEnter and onExit, which removes the observers again; that
    // pairing keeps a second entry from subscribing twice.
    const std::pair<const char*, void (ShareController::*)()> observed[] = {
        {FB_PROFILE_UPDATED_NOTIFICATION, &ShareController::fbStatusChanged},
        {TWITTER_NOT_LOGGED, &ShareController::twitterNotLogged},
        {TWITTER_AUTH_STATUS_CHANGED, &ShareController::twitterStatusChanged},
        {TWITTER_PUBLISHED, &ShareController::successShareToTW},
        {TWITTER_PUBLISHED_FAILED, &ShareController::failedShareToTW},
        {FB_SHARE_LOG_SUCCESS, &ShareController::successShareToFB},
        {FB_SHARE_LOG_FAILED, &ShareController::failedShareToFB},
    };
    for (auto [name, handler] : observed)
        // Captured by copy under its own name: clang before 16 cannot capture a binding.
        centre.addObserver(this, name, [this, method = handler](stage::Ref*) { (this->*method)(); });

    m_view->getShareMapSwitch()->setOn(dao && dao->isMapShare(), false);
    layoutButtons();
}

// The native map is loaded only once the transition is over, at the rectangle the view reserves
// for it. Without points, any native map is removed and the view shows its substitute picture.
void ShareController::onEnterTransitionDidFinish()
{
    stage::Layer::onEnterTransitionDidFinish();
    if (m_gpsPoints && m_gpsPoints->count() > 0) {
        QGPS::loadIphoneMap(m_gpsPoints, m_view->getMapRectangle(), true);
    } else {
        m_view->noMap();
        QGPS::removeIphoneMap();
    }
}

// The observers and timers capture this, so both are dropped before the layer leaves the stage.
void ShareController::onExit()
{
    stage::NotificationCenter::shared().removeAllObservers(this);
    for (const char* key : {AfterFacebookKey, StartTwitterKey, RemovePopupKey})
        unschedule(key);
    stage::Layer::onExit();
}

void ShareController::switchControlStateChanged(bool on)
{
    if (DAO* dao = DAO::sharedObject())
        dao->setMapShare(on);
}

// Publish is enabled while at least one network is selected; the shared marks decide which network
// buttons stay visible.
void ShareController::layoutButtons()
{
    m_view->layoutButtons(m_postToFB || m_postToTwitter, isShared(SocialNetworkFacebook),
                          isShared(SocialNetworkTwitter));
}

// Toggles the selection when logged in. Otherwise it only starts the login, and the selection
// changes when the profile notification reaches fbStatusChanged.
void ShareController::fbPressed()
{
    if (FacebookWorker::isAuthorised()) {
        m_postToFB = !m_postToFB;
        m_view->setPostToFB(m_postToFB);
    } else {
        FacebookWorker::makeLogin();
    }
    layoutButtons();
}

// While Twitter is not authorised the selection stays as it was; twitterStatusChanged updates it
// when the status notification comes.
void ShareController::twitterPressed()
{
    DAO* dao = DAO::sharedObject();
    if (dao && dao->isSocialNetworkAuthorized(SocialNetworkTwitter))
        m_postToTwitter = !m_postToTwitter;
    else
        PlatformUtils::authorizeTwitter();
    m_view->setPostToTwitter(m_postToTwitter);
    layoutButtons();
}

void ShareController::fbStatusChanged()
{
    m_postToFB = FacebookWorker::isAuthorised();
    m_view->setPostToFB(m_postToFB);
    layoutButtons();
}

void ShareController::twitterStatusChanged()
{
    DAO* dao = DAO::sharedObject();
    m_postToTwitter = dao && dao->isSocialNetworkAuthorized(SocialNetworkTwitter);
    m_view->setPostToTwitter(m_postToTwitter);
    layoutButtons();
}

// The map's picture is put in the view before the native map is hidden, so the square is not left
// empty. A repeated call keeps the picture already there.
void ShareController::coverNativeMap()
{
    m_view->showMap(QGPS::getCurrentMap());
    QGPS::setMapVisible(false);
}

void ShareController::uncoverNativeMap()
{
    m_view->hideMap();
    QGPS::setMapVisible(true);
}

void ShareController::showSharingPopup(const std::string& title)
{
    m_sharingPopup = SharingPopup::show(this, m_sharingPopup, title, PopupZOrder);
}

void ShareController::setPopupTitle(const std::string& title)
{
    if (m_sharingPopup)
        m_sharingPopup->setTitleText(title);
}

// Takes one of four ways: straight to Facebook, the auto-share question, straight to Twitter, or
// the "no networks" notice. Facebook wins when both are selected, since afterFacebook goes on to
// Twitter.
void ShareController::publishButtonPressed()
{
    DAO* dao = DAO::sharedObject();
    if (m_postToFB && dao && dao->isSuggestedAutopost()) {
        startSharingToFacebook();
        return;
    }
    coverNativeMap();
    PopupController* popup = nullptr;
    if (m_postToFB) {
        // Marked when the question is put, not when it is answered, so it is asked once whatever
        // the user chooses.
        if (dao)
            dao->setSuggestedAutopost();
        popup = PopupController::create(text("NO_THANKS", "No, Thanks"), text("YES", "Yes"),
                                        text("SUGEST_AUTOPOST_HEAD", "Auto-share your workouts?"),
                                        text("SUGEST_AUTOPOST_TEXT", "Do you want to share your workouts to Facebook "
                                                                     "automatically?\nThis can be edited in Settings "
                                                                     "anytime."));
        if (popup)
            popup->setTag(AutopostQuestionTag);
    } else if (m_postToTwitter) {
        showSharingPopup(text("SHARING_LOG_TW", "Sharing to Twitter"));
        prepareShareToTwitter();
        return;
    } else {
        popup = PopupController::create(text("Ok", "Ok"), std::nullopt,
                                        text("SELECT_SHARE_NETWORK_HEAD", "No networks selected"),
                                        text("SELECT_SHARE_NETWORK_TEXT", "Please select network to share"));
        if (popup)
            popup->setTag(NoNetworkTag);
    }
    // The popup reports back through cancelButtonPressed and okButtonPressed, which tell the two
    // questions apart by the tag set above.
    if (popup) {
        popup->setDelegate(this);
        addChild(popup, PopupZOrder);
    }
}

// Declining auto-sharing still posts this workout; it only leaves the auto-post setting alone. For
// the "no networks" notice, bringing the map back is all there is to do.
void ShareController::cancelButtonPressed(PopupController* popup)
{
    uncoverNativeMap();
    if (popup->getTag() == AutopostQuestionTag)
        startSharingToFacebook();
}

void ShareController::okButtonPressed(PopupController* popup)
{
    if (popup->getTag() != AutopostQuestionTag)
        return;
    if (DAO* dao = DAO::sharedObject())
        dao->setFacebookAutopost(true);
    // Takes the old map picture away first, because startSharingToFacebook covers the map again
    // and showMap ignores a new picture while one is up.
    uncoverNativeMap();
    startSharingToFacebook();
}

// Puts up the popup before the post starts, so a result has a title to change. The outcome comes
// back through successShareToFB or failedShareToFB.
void ShareController::startSharingToFacebook()
{
    coverNativeMap();
    showSharingPopup(text("SHARING_LOG_FB", "Sharing to Facebook"));
    DAO* dao = DAO::sharedObject();
    QTrainingLog* log = dao ? dao->getFullQTrainingLog(static_cast<int>(m_workoutId)) : nullptr;
    if (!log) {
        // Nothing to post: say so rather than wait for an answer that never comes.
        stage::log("ShareController: workout %ld could not be read", m_workoutId);
        // Going through the normal failure path keeps the chain moving: the popup shows the
        // failure, then Twitter follows or the popup closes.
        failedShareToFB();
        return;
    }
    FacebookWorker::postTrainingEnd(log, m_view->getShareField()->getText());
}

// Runs after a Facebook success and a failure alike, so a failed Facebook post does not hold back
// Twitter.
void ShareController::afterFacebook()
{
    unschedule(AfterFacebookKey);
    if (m_postToTwitter)
        prepareShareToTwitter();
    else
        removePopup();
}

void ShareController::successShareToFB()
{
    setPopupTitle(text("SHARING_SUCCESS", "Shared!"));
    // Deselected so that another publish does not post to Facebook again. After a failure the
    // selection stays, ready for another try.
    m_postToFB = false;
    m_view->setPostToFB(false);
    // The delay leaves the result title readable before the next step replaces it or closes the
    // popup.
    scheduleOnce(
        AfterFacebookKey, [this](float) { afterFacebook(); }, 1.0f);
}

void ShareController::failedShareToFB()
{
    setPopupTitle(text("SHARING_FAILED", "Sharing Failed."));
    scheduleOnce(
        AfterFacebookKey, [this](float) { afterFacebook(); }, 1.0f);
}

// Reuses the popup on screen by changing its title, then posts after a short delay. Clearing the
// timers first leaves a single pending step.
void ShareController::prepareShareToTwitter()
{
    for (const char* key : {AfterFacebookKey, StartTwitterKey, RemovePopupKey})
        unschedule(key);
    setPopupTitle(text("SHARING_LOG_TW", "Sharing to Twitter"));
    scheduleOnce(
        StartTwitterKey, [this](float) { startShareToTwitter(); }, 1.0f);
}

std::string ShareController::twitterMessage() const
{
    return TextFormat::fill(
        LocalizedText::get(QUtils::getStringKeyIdForProgram("TWITTER_MESSAGE"),
                           "Just finished Week %d Day %d workout from 5K training plan! %s"),
        {std::to_string(m_workoutWeek), std::to_string(m_workoutDay), TrackingSystems::getAppShortURL()});
}

void ShareController::startShareToTwitter()
{
    for (const char* key : {AfterFacebookKey, StartTwitterKey, RemovePopupKey})
        unschedule(key);
    PlatformUtils::publishToTwitter(twitterMessage());
}

// Records the shared mark before removePopup runs, because removePopup reads the marks to decide
// whether to close the screen.
void ShareController::successShareToTW()
{
    m_postToTwitter = false;
    m_view->setPostToTwitter(false);
    if (DAO* dao = DAO::sharedObject())
        dao->setLogSocialShared(static_cast<int>(m_workoutId), SocialNetworkTwitter);
    setPopupTitle(text("SHARING_SUCCESS", "Shared!"));
    scheduleOnce(
        RemovePopupKey, [this](float) { removePopup(); }, 1.0f);
}

void ShareController::failedShareToTW()
{
    setPopupTitle(text("SHARING_FAILED", "Sharing Failed."));
    scheduleOnce(
        RemovePopupKey, [this](float) { removePopup(); }, 1.0f);
}

void ShareController::twitterNotLogged() { removePopup(); }

// The common end of a publish, whether it succeeded, failed or stopped because Twitter was not
// logged in. It also works with no popup up.
void ShareController::removePopup()
{
    for (const char* key : {AfterFacebookKey, StartTwitterKey, RemovePopupKey})
        unschedule(key);
    if (m_sharingPopup) {
        m_sharingPopup->removeFromParent(true);
        m_sharingPopup = nullptr;
    }
    uncoverNativeMap();
    // FIXME: offer the rewards screen and a full-screen advert here once the promotion facade exists.
    layoutButtons();
    // With both marks set nothing is left to publish, so the screen closes; with one or none it
    // stays open.
    if (isShared(SocialNetworkFacebook) && isShared(SocialNetworkTwitter))
        closeButtonPressed();
}

// The native map is not a child of this layer, so it has to be removed separately before the scene
// is popped.
void ShareController::closeButtonPressed()
{
    QGPS::removeIphoneMap();
    SceneFlow::popSceneWithTransition();
}

// The map is hidden while the keyboard is up but still shifted. The lift is cut to whole pixels
// the same way in both directions: 120.5 moves it by 120 and keyboardHidden by -120, so no drift
// builds up.
void ShareController::keyboardShown(float lift)
{
    QGPS::setMapVisible(false);
    QGPS::shiftMapPixels(static_cast<int>(lift));
}

void ShareController::keyboardHidden(float lift)
{
    // The host moves its map by the value: back down by what the keyboard lifted.
    QGPS::shiftMapPixels(-static_cast<int>(lift));
    QGPS::setMapVisible(true);
}
