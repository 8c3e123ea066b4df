/*
 * Answers notifications that concern the whole app, not one screen. A single instance subscribes
 * in init and passes each notification on to the engine, the workout journal or the texture
 * caches. A return to the foreground takes two steps: the first notification only posts a second
 * one with a delay, and that one does the reload.
 */
#include "app/EventsListner.h"

#include "engine/QEngine.h"
#include "engine/WorkoutJournalKeeper.h"
#include "events/KVNotificationsCenter.h"
#include "events/NotificationNames.h"
#include "stage/Director.h"
#include "stage/Log.h"
#include "stage/NotificationCenter.h"
#include "stage/RefPtr.h"
#include "stage/SpriteFrameCache.h"
#include "stage/TextureCache.h"

EventsListner* EventsListner::getInstance()
{
    // Never destroyed: it observes until the process ends.
    static EventsListner* instance = [] {
        EventsListner* listener = stage::create<EventsListner>();
        // This retain is never matched by a release, which keeps the object alive for the
        // callbacks that capture it. A failed creation leaves null for good, as the static is set
        // only once.
        if (listener)
            listener->retain();
        return listener;
    }();
    return instance;
}

bool EventsListner::init()
{
    auto& centre = stage::NotificationCenter::shared();
    centre.addObserver(this, START_TRAINING_NOTIFICATION, [this](stage::Ref*) { startTraining(); });
    centre.addObserver(this, APPLICATION_DID_ENTER_FOREGROUND,
                       [this](stage::Ref*) { applicationDidEnterForeground(); });
    centre.addObserver(this, RELOAD_TEXTURES_NOTIFICATION, [this](stage::Ref*) { reloadTextures(); });
    centre.addObserver(this, FULL_SCREEN_ADVERT_CLOSED, [this](stage::Ref*) { fullScreenAdvertClosed(); });
    return true;
}

void EventsListner::startTraining()
{
    if (QEngine* engine = QEngine::sharedObject())
        engine->beginWorkout();
    // Told after the engine has begun the workout, and also when there is no engine.
    WorkoutJournalKeeper::shared()->workoutBegan();
}

void EventsListner::applicationDidEnterForeground()
{
    KVNotificationsCenter::postKvNotificationWithDelay(RELOAD_TEXTURES_NOTIFICATION, ReloadTexturesDelay);
}

void EventsListner::reloadTextures()
{
    // Unused frames and cached data go first, so the reload has less to decode again.
    stage::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    stage::Director::sharedDirector()->purgeCachedData();
    stage::TextureCache::getInstance()->reloadAllTextures();
}

void EventsListner::fullScreenAdvertClosed()
{
    // No full-screen adverts are shown here, so there is nothing to resume.
    stage::log("EventsListner: full-screen advert closed");
}
