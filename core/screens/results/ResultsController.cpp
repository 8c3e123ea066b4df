/*
 * Runs the results of one stored workout from loading to leaving. The log is read and the table
 * filled once in init; the map, the award and the notices wait for the end of the entering
 * transition. Popups and the host's map take turns: hideMap swaps the live map for a still picture
 * before a popup goes up, and showMap swaps it back when the popup is answered. The achievement
 * popup can queue behind the partial-save notice through m_achievmentDue. Sharing an achievement
 * runs as a chain of notification observers and delayed calls, which onExit cancels.
 */
#include "screens/results/ResultsController.h"

#include "app/MoveOutRightTransition.h"
#include "app/Navigator.h"
#include "app/SceneFlow.h"
#include "app/ViewFactory.h"
#include "data/DAO.h"
#include "data/LocalizedText.h"
#include "data/QGPSLog.h"
#include "data/QTraining.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "data/TextFormat.h"
#include "data/WorkoutTotals.h"
#include "engine/AchievmentAward.h"
#include "engine/Analytics.h"
#include "engine/QGPS.h"
#include "engine/TrackingSystems.h"
#include "events/NotificationNames.h"
#include "screens/achievements/AchievmentPopup.h"
#include "stage/Log.h"
#include "stage/NotificationCenter.h"
#include "ui/PopupController.h"

#include <cstdio>

namespace {

// Names for the delayed calls, so that removePopup can cancel a pending removal by its key.
const char* const RemoveSharingKey = "results-remove-sharing";
const char* const RemoveAchievmentKey = "results-remove-achievment";
// The outcome of a share stays up for 1.0, then removePopup waits another 0.5 before the
// achievement popup starts to leave: 1.5 after the answer in all.
constexpr float SharingOutcomeShown = 1.0f;
constexpr float AchievmentLeavesAfter = 0.5f;
constexpr int PopupZOrder = 100;

std::string localized(const char* key, const char* english) { return LocalizedText::get(key, english); }

// A missing day gives the header for week 0, day 0 instead of failing, so a log whose day cannot
// be found still gets a title.
std::string dayHeader(const QTraining* day)
{
    return TextFormat::runHeader(day ? day->getWeek() : 0, day ? day->getDay() : 0);
}

} // namespace

// Returns null when either the scene or the controller cannot be made, so the caller has to check
// before showing it.
stage::Scene* ResultsController::scene(long logId, bool fromWorkout, std::optional<SaveOutcome> saved)
{
    stage::Scene* scene = stage::Scene::create();
    ResultsController* controller = create(logId);
    if (!scene || !controller)
        return nullptr;
    // Both values are set after init has run, so init must not depend on them; they are first read
    // when the transition ends or a button is pressed.
    controller->setFromWorkout(fromWorkout);
    controller->m_saved = std::move(saved);
    scene->addChild(controller);
    return scene;
}

bool ResultsController::init(long logId)
{
    if (!stage::LayerColor::init({255, 255, 255, 0}))
        return false;
    m_view = ViewFactory::createViewAs<ResultsControllerView>(ViewFactory::ResultsControllerViewId);
    if (!m_view)
        return false;
    m_view->setDelegate(this);
    addChild(m_view);
    m_trainingId = logId;
    DAO* dao = DAO::sharedObject();
    // The log may be null from here on. Later methods test m_trainingLog before they award, post
    // or open a popup.
    m_trainingLog = dao ? dao->getFullQTrainingLog(static_cast<int>(logId)) : nullptr;
    if (!m_trainingLog) {
        // A log that is gone still gets a screen that closes; it shows zeros.
        stage::log("ResultsController: no stored workout %ld", logId);
    }
    QTraining* day = m_trainingLog && dao ? dao->getTrainingById(m_trainingLog->gettrainingId()) : nullptr;
    m_view->getHeaderLabel()->setString(dayHeader(day));
    fillStatistics();
    return true;
}

// Fills the nine value labels from the totals and joins the GPS points of all stages into one
// list, in stage order. The list stays null when no stage has points, and the map code takes that
// as having no route.
void ResultsController::fillStatistics()
{
    const WorkoutTotals totals = WorkoutTotals::of(m_trainingLog);
    // The order here decides the table row: 0 running, 1 walking, 2 total. The columns are
    // distance, duration and pace, matching the order of the unit tags in the view.
    const WorkoutTotals::Row rows[3] = {totals.running, totals.walking, totals.total()};
    for (int row = 0; row < 3; ++row) {
        m_view->getValueLabel(row, 0)->setString(rows[row].distanceText());
        m_view->getValueLabel(row, 1)->setString(rows[row].durationText());
        m_view->getValueLabel(row, 2)->setString(rows[row].paceText());
    }
    m_gpsPoints = nullptr;
    if (!m_trainingLog || !m_trainingLog->getExersises())
        return;
    for (auto& stage : *m_trainingLog->getExersises()) {
        if (!stage->getGpsData() || stage->getGpsData()->count() == 0)
            continue;
        // Created at the first stage that has points, so a list that exists is never empty.
        if (!m_gpsPoints)
            m_gpsPoints = stage::Array<QGPSLog>::create();
        for (auto& point : *stage->getGpsData()) {
            // The map colours the route by the stage kind the store does not keep.
            point->setExerciseType(stage->getExerciseType());
            m_gpsPoints->add(point.get());
        }
    }
}

// Asks the store each time instead of keeping a copy, so the view sees a share made on another
// screen as soon as it lays out its icons again.
bool ResultsController::isSharedTo(SocialNetworksTypes network)
{
    DAO* dao = DAO::sharedObject();
    return dao && dao->isLogSocialShared(static_cast<int>(m_trainingId), network);
}

void ResultsController::onEnter()
{
    Navigator::current().readConnectedSystems();
    stage::LayerColor::onEnter();
    // Repeated on each entry because the runner may have shared the workout on the share screen in
    // between, which moves the icons and can disable the button.
    m_view->layoutShareButton();
    // onExit drops all observers, so this one has to be added again on each entry.
    stage::NotificationCenter::shared().addObserver(this, M_POINTS_ACTIVITY_CLOSED,
                                                    [this](stage::Ref*) { mPointsDismissedSuccess(); });
}

void ResultsController::onEnterTransitionDidFinish()
{
    stage::LayerColor::onEnterTransitionDidFinish();
    // A map needs at least three points: with two or fewer, or no list at all, the view shows its
    // no-data picture and any host map is taken away.
    if (m_gpsPoints && m_gpsPoints->count() > 2) {
        QGPS::loadIphoneMap(m_gpsPoints, m_view->getMapRectangle(), false);
    } else {
        m_view->noMap();
        QGPS::removeIphoneMap();
    }
    Analytics::logEvent("OPEN_SPECIFIC_LOG_EVENT");
    // Coming back from the share screen ends this transition again: the workout
    // was awarded (and its finish events sent), and a partial save told, the first
    // time.
    if (!m_fromWorkout || m_awarded)
        return;
    // Set before the work below, so a second end of transition stops at the check above even when
    // there is no log to award.
    m_awarded = true;
    // The notice comes first, even for a missing log. If it went up, the achievement stays due and
    // cancelButtonPressed opens it; if not, the achievement popup opens right here.
    const bool told = tellPartialSave();
    if (!m_trainingLog)
        return;
    DAO* dao = DAO::sharedObject();
    QTraining* day = dao ? dao->getTrainingById(m_trainingLog->gettrainingId()) : nullptr;
    m_achievmentDue = AchievmentAward::award(m_trainingLog, day) == AchievmentAward::ShowPopup;
    if (!told && m_achievmentDue) {
        m_achievmentDue = false;
        showAchievmentPopup();
    }
}

// False covers three cases: no save outcome was passed, the save was complete, or the popup could
// not be made. In each of them nothing is waiting to be answered, so the achievement need not be
// held back.
bool ResultsController::tellPartialSave()
{
    if (!m_saved || m_saved->complete())
        return false;
    // With no second button the single Ok is answered through cancelButtonPressed, which
    // recognises this popup by its tag.
    auto* popup = PopupController::create(
        localized("Ok", "Ok"), std::nullopt, localized("PARTIAL_SAVE_HEAD", "Not saved in full"),
        localized("PARTIAL_SAVE_TEXT", "This workout could not be stored in full. The results show what was kept."));
    if (!popup)
        return false;
    hideMap();
    popup->setDelegate(this);
    popup->setTag(PartialSavePopupTag);
    addChild(popup, PopupZOrder);
    return true;
}

void ResultsController::onExit()
{
    // The observers and delayed calls capture this controller, so they are cancelled before the
    // screen leaves.
    stage::NotificationCenter::shared().removeAllObservers(this);
    unscheduleAllSelectors();
    QGPS::removeIphoneMap();
    stage::LayerColor::onExit();
}

void ResultsController::hideMap()
{
    // The still picture goes up before the host's map is made invisible, so the map area is not
    // left bare between the two. Without a picture the view just clears its old one.
    m_view->showMap(QGPS::getCurrentMap());
    QGPS::setMapVisible(false);
}

void ResultsController::showMap()
{
    // The reverse order of hideMap: the live map is back before the still picture under it is
    // removed.
    QGPS::setMapVisible(true);
    m_view->hideMap();
}

// Posting happens only after a just-finished workout that has a stored log; opened from the
// history, the screen simply closes. Facebook is posted to when autopost is on and the log is not
// yet shared there, the other three services when they are authorised.
void ResultsController::backPressed()
{
    DAO* dao = DAO::sharedObject();
    if (m_fromWorkout && m_trainingLog && dao) {
        if (dao->isFacebookAutopost()
            && !dao->isLogSocialShared(static_cast<int>(m_trainingId), SocialNetworkFacebook)) {
            Navigator::current().postTrainingEnd(m_trainingLog);
        }
        for (SocialNetworksTypes service : {SocialNetworkRunkeeper, SocialNetworkFitbit, SocialNetworkMapMyRun}) {
            if (!dao->isSocialNetworkAuthorized(service))
                continue;
            Navigator::current().publishPreauthorized(service, m_trainingLog);
        }
    }
    QGPS::removeIphoneMap();
    // The advert facade would be told here that no full-screen banner is due now.
    SceneFlow::popSceneWithTransition();
}

void ResultsController::sharePressed()
{
    // The scene is asked for before the map is removed, so when there is none the results stay on
    // screen unchanged, map included.
    stage::Scene* share = Navigator::current().shareScene(m_trainingId, m_gpsPoints);
    if (!share) {
        stage::log("ResultsController: the share screen is not available yet");
        return;
    }
    QGPS::removeIphoneMap();
    SceneFlow::pushScene(share);
}

void ResultsController::showAchPressed() { showAchievmentPopup(); }

void ResultsController::showAchievmentPopup()
{
    // One achievement popup at a time: m_achPopup is both the child shown and the flag that blocks
    // a second one.
    if (m_achPopup || !m_trainingLog)
        return;
    auto* popup = ViewFactory::createViewAs<AchievmentPopup>(ViewFactory::AchievmentPopupId);
    if (!popup || !popup->init(m_trainingLog->gettrainingId())) {
        stage::log("ResultsController: the achievement popup could not be made");
        return;
    }
    // The map is covered only once the popup is ready, so a failed popup leaves the live map
    // untouched.
    hideMap();
    popup->setDelegate(this);
    m_achPopup = popup;
    addChild(popup, PopupZOrder);
}

void ResultsController::achievmentPopupDissappeared()
{
    showMap();
    // The pointer does not own the popup, so it is cleared here; left set, it would also block
    // showAchievmentPopup from opening another.
    m_achPopup = nullptr;
    TrackingSystems::showMPointsAchievmentIfAvailable();
}

// Starts a share and returns at once; the result arrives as a notification and is handled by
// achievmentShared. A sharing popup still on screen blocks a second post.
void ResultsController::shareAchievmentPressed()
{
    if (m_sharingPopup || !m_trainingLog)
        return;
    Analytics::logEvent("ACHIEVMENT_SHARED_EVENT");
    DAO* dao = DAO::sharedObject();
    QTraining* day = dao ? dao->getTrainingById(m_trainingLog->gettrainingId()) : nullptr;
    const int kind = dao ? dao->getAchievmentForTraining(m_trainingLog->gettrainingId()) : 0;
    const int picture = day ? day->getAchievment() : 0;
    const std::string header = dayHeader(day);
    const std::string filled = TextFormat::fill(localized("FOR_COMPLETING", "For completing %s workout"), {header});
    char pictureName[32];
    // The picture number comes from the training day and the suffix from the award: picture 7
    // gives 7.jpg for gold and 7p.jpg for anything else.
    std::snprintf(pictureName, sizeof pictureName, kind == GoldAchievment ? "%d.jpg" : "%dp.jpg", picture);
    const std::string title = kind == GoldAchievment ? localized("GOLD_ACHIEVMENT", "Gold Achievment!")
                                                     : localized("SILVER_ACHIEVMENT", "Silver Achievment!");
    m_sharingPopup
        = Navigator::current().sharingPopup(localized("SHARING_ACHIEVMENT", "Sharing achievment to Facebook"));
    if (m_sharingPopup)
        addChild(m_sharingPopup, PopupZOrder + 1);
    auto& centre = stage::NotificationCenter::shared();
    // Both observers are in place before the post starts, so an answer that comes back at once is
    // not missed.
    centre.addObserver(this, FB_SHARE_ACHIEVMENT_SUCCESS, [this](stage::Ref*) { achievmentShared(true); });
    centre.addObserver(this, FB_SHARE_ACHIEVMENT_FAILED, [this](stage::Ref*) { achievmentShared(false); });
    Navigator::current().postAchievment(pictureName, title, filled);
}

void ResultsController::achievmentShared(bool success)
{
    // Scheduled ahead of the early returns below, so the sharing popup also leaves after a failure
    // or when the log or the store is missing.
    scheduleOnce(
        RemoveSharingKey, [this](float) { removePopup(); }, SharingOutcomeShown);
    if (m_sharingPopup)
        Navigator::current().setSharingPopupTitle(m_sharingPopup, success
                                                                      ? localized("SHARING_SUCCESS", "Shared!")
                                                                      : localized("SHARING_FAILED", "Sharing Failed."));
    if (!success || !m_trainingLog)
        return;
    if (m_achPopup)
        m_achPopup->markShared();
    DAO* dao = DAO::sharedObject();
    const int dayId = m_trainingLog->gettrainingId();
    if (!dao)
        return;
    // The award is read from the store again, and the matching gold or silver flag is set; any
    // other kind stores nothing.
    const int kind = dao->getAchievmentForTraining(dayId);
    if (kind == GoldAchievment)
        dao->setGoldenAchievmentShared(dayId);
    else if (kind == SilverAchievment)
        dao->setSilverAchievmentShared(dayId);
}

void ResultsController::removePopup()
{
    unschedule(RemoveSharingKey);
    if (m_sharingPopup)
        m_sharingPopup->removeFromParent(true);
    m_sharingPopup = nullptr;
    auto& centre = stage::NotificationCenter::shared();
    // The observers last for one share. Without this the next share would add a second pair and
    // handle its outcome twice.
    centre.removeObserver(this, FB_SHARE_ACHIEVMENT_SUCCESS);
    centre.removeObserver(this, FB_SHARE_ACHIEVMENT_FAILED);
    if (m_achPopup)
        scheduleOnce(
            RemoveAchievmentKey,
            [this](float) {
                // Checked again because the popup may have been closed during the delay, which
                // clears the pointer.
                if (m_achPopup)
                    m_achPopup->startDisappearenceAnimation(0);
            },
            AchievmentLeavesAfter);
}

// Offers the rewards centre after a workout, when the service is available and the store does not
// say it was already suggested.
void ResultsController::mPointsDismissedSuccess()
{
    DAO* dao = DAO::sharedObject();
    if (!m_fromWorkout || !dao || dao->isMPointsCenterSuggested() || !TrackingSystems::isMPointsAvailable())
        return;
    hideMap();
    // Stored before the popup is made, so another closing notification stops at the check above.
    dao->setMPointsCenterSuggested();
    auto* popup = PopupController::create(
        localized("NO_THANKS", "No, Thanks"), localized("Ok", "Ok"),
        localized("SHOW_MPOINTS_CENTER_HEAD", "Want more mpoints?"),
        localized("SHOW_MPOINTS_CENTER_BODY", "Check the list of actions which will help you to get more mpoints."));
    if (!popup) {
        // No popup means no button will ever call showMap, so the map is uncovered here.
        showMap();
        return;
    }
    popup->setDelegate(this);
    popup->setTag(RewardsPopupTag);
    addChild(popup, PopupZOrder);
}

// Needs no check of the tag: the rewards offer is the one popup here created with a second button.
void ResultsController::okButtonPressed(PopupController*)
{
    showMap();
    TrackingSystems::showMPointsCenter();
}

void ResultsController::cancelButtonPressed(PopupController* popup)
{
    showMap();
    if (popup && popup->getTag() == PartialSavePopupTag && m_achievmentDue) {
        // Cleared first so the held-back popup opens once. showMap has already run, and
        // showAchievmentPopup covers the map again with a fresh picture.
        m_achievmentDue = false;
        showAchievmentPopup();
    }
}
