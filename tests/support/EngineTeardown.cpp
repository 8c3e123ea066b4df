/*
 * Brings the singletons that tests share back to rest, from the workout state down to the host
 * backend.
 */
#include "EngineTeardown.h"

#include "WorkoutTestBed.h"

#include "data/DAO.h"
#include "engine/QEngine.h"
#include "host/Bridge.h"
#include "stage/AutoreleasePool.h"
#include "stage/Director.h"
#include "stage/NotificationCenter.h"

namespace testsupport {

void leaveEngineIdle()
{
    QEngine* engine = QEngine::sharedObject();
    // Finishing comes first, while observers, director, store and backend are still in place.
    // Other states are left alone.
    if (engine->getWorkoutState() == WorkoutRunning || engine->getWorkoutState() == WorkoutPaused)
        engine->setWorkoutState(WorkoutFinished);
    engine->setIsBackGroundMode(false);
    stage::NotificationCenter::shared().removeAllObservers(engine);
    stage::NotificationCenter::shared().removeAllObservers(listenerTag());
    stage::Director::sharedDirector()->reset();
    stage::AutoreleasePool::shared().drain();
    DAO::resetForTests();
    host::setBackend(nullptr);
}

} // namespace testsupport
