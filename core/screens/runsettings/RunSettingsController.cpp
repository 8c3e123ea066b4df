/*
 * Lets the user choose GPS, indoor or outdoor and music, either as a full scene leading into a
 * workout or as a panel over another node. isPanel() tells the two apart, and entering, leaving
 * and closing all branch on it. The controls are filled from the DAO on entry; later choices are
 * stored there first and the engine is told afterwards. The music line follows a notification
 * instead.
 */
#include "screens/runsettings/RunSettingsController.h"

#include "app/Navigator.h"
#include "app/SceneFlow.h"
#include "app/UIUtils.h"
#include "app/ViewFactory.h"
#include "data/CurMusicType.h"
#include "data/DAO.h"
#include "data/LocalizedText.h"
#include "data/QMusicState.h"
#include "engine/Analytics.h"
#include "engine/QEngine.h"
#include "engine/QGPS.h"
#include "events/NotificationNames.h"
#include "stage/CallFunc.h"
#include "stage/Log.h"
#include "stage/MoveTo.h"
#include "stage/NotificationCenter.h"
#include "stage/Sequence.h"

namespace {

// Higher than the view, which is added without a z-order, so the selector covers it.
constexpr int MusicSelectorZOrder = 50;

} // namespace

stage::Scene* RunSettingsController::scene(long trainingId)
{
    auto* scene = stage::Scene::create();
    auto* controller = create(trainingId);
    if (!scene || !controller)
        return nullptr;
    scene->addChild(controller);
    return scene;
}

// Fails without a view, because the other methods use m_view unchecked.
bool RunSettingsController::init(long trainingId)
{
    if (!stage::Layer::init())
        return false;
    m_trainingId = trainingId;
    m_view = ViewFactory::createViewAs<RunSettingsView>(ViewFactory::RunSettingsViewId);
    if (!m_view) {
        stage::log("RunSettingsController: no run settings view for this screen class");
        return false;
    }
    addChild(m_view);
    m_view->setDelegate(this);
    return true;
}

void RunSettingsController::onEnter()
{
    stage::Layer::onEnter();
    DAO* dao = DAO::sharedObject();
    // Without a DAO both settings show as on.
    const bool gps = dao ? dao->isGpsOn() : true;
    const bool outdoor = dao ? dao->isOutdoor() : true;
    m_view->getGpsSwitch()->setOn(gps, false);
    m_view->getIndoorSelector()->setOn(outdoor);
    // A panel stops here, so it neither observes music nor starts GPS; onExit and
    // closeButtonPressed make the same test to undo only what was done.
    if (isPanel()) {
        m_view->removeStartAndMusic();
        return;
    }
    // The observer reports only later changes, so the first text is set by hand.
    musicStateChanged();
    stage::NotificationCenter::shared().addObserver(this, MUSIC_STATE_UPDATED,
                                                    [this](stage::Ref*) { musicStateChanged(); });
    // A fix is ready by the time the workout starts.
    if (gps && outdoor)
        QGPS::beginRecievingLocationEvents();
}

void RunSettingsController::onExit()
{
    if (!isPanel())
        stage::NotificationCenter::shared().removeObserver(this, MUSIC_STATE_UPDATED);
    stage::Layer::onExit();
}

// A missing state and an unlisted one both read as no music, but an artist or playlist without a
// name gives an empty text.
std::string RunSettingsController::musicSummary(const QMusicState* state)
{
    if (!state)
        return LocalizedText::get("NO_MUSIC", "NO MUSIC");
    switch (state->getState()) {
    case ArtistMusic: return state->getArtistName().value_or("");
    case PlaylistMusic: return state->getPlayListName().value_or("");
    case ShuffleAllMusic: return LocalizedText::get("SHUFFLE_ALL", "SHUFFLE ALL");
    case CurrentPlayingMusic: return LocalizedText::get("CURRENT_PLAYING", "CURRENT PLAYING");
    default: return LocalizedText::get("NO_MUSIC", "NO MUSIC");
    }
}

void RunSettingsController::musicStateChanged()
{
    DAO* dao = DAO::sharedObject();
    m_view->getSubLabel()->setString(musicSummary(dao ? dao->getMusicState() : nullptr));
    Analytics::logEvent("SET_MUSIC_FROM_SETTINGS_SCREEN_EVENT");
}

// GPS follows this choice: going indoor with GPS on stores it as off and moves the switch, while
// with GPS already off the switch is left alone. The reverse does not hold, as setGpsOn never
// changes outdoor.
void RunSettingsController::setOutdoor(bool outdoor)
{
    DAO* dao = DAO::sharedObject();
    if (!dao)
        return;
    dao->setOutdoor(outdoor);
    if (dao->isGpsOn() != outdoor) {
        dao->setGpsOn(outdoor);
        m_view->getGpsSwitch()->setOn(dao->isGpsOn(), true);
    }
    QEngine::sharedObject()->locationServicesStatusChanged();
}

void RunSettingsController::setGpsOn(bool on)
{
    DAO* dao = DAO::sharedObject();
    if (!dao)
        return;
    dao->setGpsOn(on);
    QEngine::sharedObject()->locationServicesStatusChanged();
    if (!on && dao->isOutdoor())
        Analytics::logEvent("GPS_SWITCHED_OFF_FOR_OUTDOOR");
}

void RunSettingsController::toMusicPressed()
{
    stage::Node* selector = Navigator::current().musicSelectorPanel();
    if (!selector) {
        stage::log("RunSettingsController: the music selector is not available yet");
        return;
    }
    // The selector turns the touches back on when it closes.
    UIUtils::setTouchesEnabledForNodeAndChilds(this, false);
    // Added only after the touches were turned off, so the selector is not among the children that
    // were disabled.
    selector->setPosition(MusicSelectorX, 0);
    addChild(selector, MusicSelectorZOrder);
    selector->runAction(stage::MoveTo::create(SlideDuration, {0, 0}));
}

void RunSettingsController::startButtonPressed()
{
    Navigator::current().handMusicOver();
    // The engine gets its workout before the run scene is requested.
    QEngine::sharedObject()->initializeWorkout(static_cast<int>(m_trainingId));
    DAO* dao = DAO::sharedObject();
    // A missing DAO counts as outdoor, as in onEnter.
    Analytics::logEvent(dao && !dao->isOutdoor() ? "INDOOR_TRAINING_STARTED_EVENT" : "OUTDOOR_TRAINING_STARTED_EVENT");
    SceneFlow::replaceScene(Navigator::current().runScene());
}

void RunSettingsController::closeButtonPressed()
{
    if (!isPanel()) {
        // Stopped here and not in onExit, so location events keep running when the start button
        // leads on to the workout.
        QGPS::stopRecievingLocationEvents();
        SceneFlow::popSceneWithTransition();
        return;
    }
    // Touches stay off until the panel is gone, so nothing below is pressed through it.
    setTouchEnabled(false);
    UIUtils::setTouchesEnabledForNodeAndChilds(this, false);
    // The callback's reference keeps the controller alive while removeFromParent drops the
    // parent's.
    stage::RefPtr<RunSettingsController> keepAlive(this);
    auto* leave = stage::Sequence::create({
        stage::MoveTo::create(SlideDuration, {getPosition().x, HiddenPanelY}),
        stage::CallFunc::create([keepAlive] {
            // Fetched before the removal, which clears the parent link.
            stage::Node* parent = keepAlive->getParent();
            if (parent)
                UIUtils::setTouchesEnabledForNodeAndChilds(parent, true, keepAlive.get());
            keepAlive->removeFromParent(true);
        }),
    });
    runAction(leave);
}
