/*
 * Connects the settings view to the DAO store. On entry the stored values are pushed into the
 * controls; afterwards the view, whose delegate is this layer, reports changes and they are
 * written at once. A volume change goes to the store first and is then read back into the view, so
 * the knob shows what was stored. Deletion takes two steps: the button asks the platform for
 * confirmation, and the notification observed between onEnter and onExit does the work.
 */
#include "screens/settings/GeneralSettingsController.h"

#include "app/SceneFlow.h"
#include "app/ViewFactory.h"
#include "data/DAO.h"
#include "engine/Analytics.h"
#include "engine/PlatformUtils.h"
#include "engine/QEngine.h"
#include "engine/SoundsOnPlatform.h"
#include "events/KVNotificationsCenter.h"
#include "events/NotificationNames.h"
#include "host/exports/Handlers.h"
#include "stage/Log.h"
#include "stage/NotificationCenter.h"

#include <algorithm>

stage::Scene* GeneralSettingsController::scene()
{
    auto* scene = stage::Scene::create();
    if (auto* layer = create())
        scene->addChild(layer);
    return scene;
}

void GeneralSettingsController::installHostHandlers()
{
    // Captures nothing and only posts, so it can be installed before any controller exists.
    exports::handlers().deleteAllLogs = [] { KVNotificationsCenter::postKvNotification(DELETE_ALL_LOGS_NOTIFICATION); };
}

bool GeneralSettingsController::init()
{
    if (!stage::Layer::init())
        return false;
    m_view = ViewFactory::createViewAs<GeneralSettingsView>(ViewFactory::GeneralSettingsViewId);
    if (!m_view) {
        stage::log("GeneralSettingsController: no settings view for this screen class");
        return false;
    }
    addChild(m_view);
    m_view->setDelegate(this);
    return true;
}

void GeneralSettingsController::onEnter()
{
    stage::Layer::onEnter();
    Analytics::logEvent("OPEN_LOGS_EVENT");
    reorderVolume();
    // Without a store these three controls keep the state they have, while reorderVolume shows
    // level 0.
    if (DAO* dao = DAO::sharedObject()) {
        m_view->setGpsOn(dao->isGpsOn());
        m_view->setMetricSystem(dao->isMetricSystem());
        m_view->setFacebookAutopostOn(dao->isFacebookAutopost());
    }
    // The callback captures this, so the observer must be removed in onExit.
    stage::NotificationCenter::shared().addObserver(this, DELETE_ALL_LOGS_NOTIFICATION,
                                                    [this](stage::Ref*) { deleteAllLogs(); });
}

void GeneralSettingsController::onExit()
{
    stage::NotificationCenter::shared().removeObserver(this, DELETE_ALL_LOGS_NOTIFICATION);
    stage::Layer::onExit();
}

void GeneralSettingsController::reorderVolume()
{
    DAO* dao = DAO::sharedObject();
    m_view->setVolumeLevel(dao ? dao->getVolumeLevel() : 0);
}

void GeneralSettingsController::setVolumeLevel(int level)
{
    // The limit is applied before storing: a step up from 98 gives 105 and stores 100, and the
    // next step down then gives 93.
    if (DAO* dao = DAO::sharedObject())
        dao->setVolumeLevel(std::clamp(level, 0, 100));
    reorderVolume();
}

void GeneralSettingsController::playTestSound() { SoundsOnPlatform::playSoundWithId(TestSoundId); }

void GeneralSettingsController::stepVolume(int by)
{
    DAO* dao = DAO::sharedObject();
    if (!dao)
        return;
    // Steps from the stored level, not from the knob's position, and stores the result before the
    // sound starts.
    setVolumeLevel(dao->getVolumeLevel() + by);
    playTestSound();
}

void GeneralSettingsController::volumeLowerButtonPressed() { stepVolume(-VolumeStep); }

void GeneralSettingsController::volumeHigherButtonPressed() { stepVolume(VolumeStep); }

void GeneralSettingsController::setGpsOn(bool on)
{
    if (DAO* dao = DAO::sharedObject())
        dao->setGpsOn(on);
    // Comes after the store has the new value, and is called even when there is no store.
    QEngine::sharedObject()->locationServicesStatusChanged();
}

void GeneralSettingsController::setFacebookAutopostOn(bool on)
{
    if (DAO* dao = DAO::sharedObject()) {
        dao->setFacebookAutopost(on);
        // Choosing here, either way, answers the share screen's offer.
        dao->setSuggestedAutopost();
    }
    Analytics::logEvent(on ? "FACEBOOK_AUTOPOST_ON_EVENT" : "FACEBOOK_AUTOPOST_OFF_EVENT");
}

void GeneralSettingsController::setMetricSystem(bool metric)
{
    if (DAO* dao = DAO::sharedObject())
        dao->setMetricSystem(metric);
}

void GeneralSettingsController::closeButtonPressed() { SceneFlow::backToMainMenu(); }

void GeneralSettingsController::deleteAllLogsButtonPressed() { PlatformUtils::confirmDeletingAllLogs(); }

// Reached through the notification, not straight from the button. Without a store nothing is
// deleted and no event is logged.
void GeneralSettingsController::deleteAllLogs()
{
    DAO* dao = DAO::sharedObject();
    if (!dao)
        return;
    dao->deleteAllTrainingLogs();
    dao->deleteAllAchievments();
    Analytics::logEvent("DELETE_ALL_LOGS_EVENT");
}
