#include "engine/PlatformUtils.h"

#include "data/DAO.h"
#include "engine/QEngine.h"
#include "host/Bridge.h"

void PlatformUtils::registerLocalNotifications()
{
    if (QEngine::sharedObject()->getWorkoutState() == WorkoutRunning)
        host::callStatic(HostClass, "startBackground", "()V");
}

void PlatformUtils::unregisterAllLocalNotifications() { host::callStatic(HostClass, "removeNotifications", "()V"); }

void PlatformUtils::startCountDown()
{
    DAO* dao = DAO::sharedObject();
    int volume = dao ? dao->getVolumeLevel() : 1;
    host::callStatic(HostClass, "startCountdown", "(I)V", {volume});
}

void PlatformUtils::preventAutolock(bool prevent) { host::callStatic(HostClass, "preventAutolock", "(Z)V", {prevent}); }
