/*
 * Builds the app state the run screen needs, drives it with simulated frames and touches, and
 * takes it down again. SetUp makes the databases, clears the shared singletons, registers the host
 * and then recreates the DAO; a test adds its plan day, opens the screen and starts the workout,
 * in that order. The opened scene is kept in m_scene, through which the controller and view are
 * found for as long as it runs. Much of the state is process-wide, so it has to be reset between
 * tests.
 */
#include "RunScreenFixture.h"

#include "EngineTeardown.h"
#include "SceneDriver.h"
#include "WorkoutTestBed.h"

#include "app/SceneFlow.h"
#include "app/ScreenClasses.h"
#include "app/ViewFactory.h"
#include "data/DAO.h"
#include "desktop/host/ImageUtils.h"
#include "desktop/host/PlatformUtilsScreen.h"
#include "engine/QEngine.h"
#include "events/NotificationNames.h"
#include "host/Bridge.h"
#include "host/exports/Callbacks.h"
#include "screens/Screens.h"
#include "screens/run/QImageManipulation.h"
#include "screens/run/TrainingController.h"
#include "stage/AutoreleasePool.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/NotificationCenter.h"
#include "stage/Scene.h"
#include "stage/SimulationClock.h"
#include "stage/TextureCache.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace runtest {

void RunScreenFixture::SetUp()
{
    m_dir = testsupport::makeTempFolder("velora-runscreen");
    // A failed assertion returns from SetUp, so no database is created under an empty path.
    ASSERT_FALSE(m_dir.empty());
    testsupport::createSchemaDatabases(m_dir);

    // A fixed start time gives every test the same clock.
    stage::SimulationClock::shared().reset(1700000000.0);
    stage::Director::sharedDirector()->reset();
    stage::TextureCache::getInstance()->removeAllTextures();
    QImageManipulation::clearCache();
    desktop::ImageUtils::shared().reset();
    desktop::PlatformUtilsScreen::shared().reset();

    // The accuracy is read at each call, so a test can change m_accuracy after SetUp; the 5.0 set
    // at the end is only the start value.
    m_registry = testsupport::recordingScreenHost(m_dir, [this] { return m_accuracy; });
    m_registry->addValue("com/korvane/utils/PlatformUtils", "startCountdown", "(I)V", host::Value());
    desktop::ImageUtils::shared().registerIn(*m_registry);
    desktop::PlatformUtilsScreen::shared().registerIn(*m_registry);

    // Recreated only after the folder, its databases and the host are in place.
    DAO::resetForTests();
    ASSERT_NE(DAO::sharedObject(), nullptr);
    stage::NotificationCenter::shared().addObserver(testsupport::listenerTag(), START_TRAINING_NOTIFICATION,
                                                    [](stage::Ref*) { QEngine::sharedObject()->beginWorkout(); });
    Screens::registerAll();
    // SetUp may run again on the same object, and a hook from the earlier round must not stay.
    m_navigator.onResults = nullptr;
    m_navigatorScope.emplace(m_navigator);
    useFrame(480, 800);
    m_accuracy = 5.0f;
}

void RunScreenFixture::TearDown()
{
    m_scene = nullptr;
    testsupport::leaveEngineIdle();
    QImageManipulation::clearCache();
    // The navigator stays in force until the engine has been brought to rest.
    m_navigatorScope.reset();
    m_registry = nullptr;
    m_view = nullptr;
    m_scene = nullptr;
    // With an error code, a folder that cannot be removed does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

void RunScreenFixture::makeDay(const std::vector<std::pair<int, int>>& stages)
{
    testsupport::addPlanDay(m_dir, 1, 2, 5, stages);
}

void RunScreenFixture::useFrame(int width, int height)
{
    m_view = testsupport::useFrame(width, height);
    m_finger.setView(m_view);
    // The ring's side depends on the screen class, which a new frame can change, so a texture cut
    // for the old frame must not be served.
    QImageManipulation::clearCache();
}

void RunScreenFixture::openScreen()
{
    DAO::sharedObject()->setOutdoor(m_outdoor);
    DAO::sharedObject()->setMetricSystem(m_metric);
    engine()->initializeWorkout(1);
    auto* director = stage::Director::sharedDirector();
    // An empty scene runs first so that the transition has something to replace; 0.05 s is three
    // frames.
    director->runWithScene(stage::Scene::create());
    frames(0.05);
    m_scene = TrainingController::scene();
    SceneFlow::replaceScene(m_scene);
    frames(1.0 / 60);
}

void RunScreenFixture::openScreenAtOnce()
{
    DAO::sharedObject()->setOutdoor(m_outdoor);
    DAO::sharedObject()->setMetricSystem(m_metric);
    engine()->initializeWorkout(1);
    m_scene = TrainingController::scene();
    // The scene is the running one from the start, so no replacement and no transition take place.
    stage::Director::sharedDirector()->runWithScene(m_scene);
    frames(1.0 / 60);
}

void RunScreenFixture::frames(double seconds) { testsupport::runFrames(seconds); }

void RunScreenFixture::startWorkout()
{
    exports::PlatformUtils::startTraining();
    frames(0.1);
    ASSERT_EQ(engine()->getWorkoutState(), WorkoutRunning);
}

void RunScreenFixture::press(stage::Point at) { m_finger.press(at); }
void RunScreenFixture::move(stage::Point to) { m_finger.move(to); }
void RunScreenFixture::release(stage::Point at) { m_finger.release(at); }

// Press and release fall in the same frame; the one frame afterwards lets the tap take effect.
void RunScreenFixture::tap(stage::Point at)
{
    press(at);
    release(at);
    frames(1.0 / 60);
}

// The last move lands on the end point itself: from 0 to 80 in 8 steps gives 10, 20 and so on to
// 80, so the release adds no jump. Unlike a tap, no frame is run afterwards.
void RunScreenFixture::drag(stage::Point from, stage::Point to, int steps)
{
    press(from);
    for (int i = 1; i <= steps; ++i)
        move({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    release(to);
}

QEngine* RunScreenFixture::engine() { return QEngine::sharedObject(); }

TrainingController* RunScreenFixture::controller() const
{
    // Gone once something else replaced it.
    stage::Scene* scene = m_scene;
    // m_scene keeps the scene alive after it has been replaced, so a null check alone would still
    // find the old controller.
    if (!scene || !scene->isRunning())
        return nullptr;
    for (auto& child : scene->getChildren())
        if (auto* found = dynamic_cast<TrainingController*>(child.get()))
            return found;
    return nullptr;
}

// Null once the run screen has been left, so a test that expects to leave it can check for that.
TrainingView* RunScreenFixture::view() const
{
    TrainingController* c = controller();
    return c ? c->getView() : nullptr;
}

int RunScreenFixture::callCount(const std::string& cls, const std::string& method) const
{
    return testsupport::callCount(*m_registry, cls, method);
}

int RunScreenFixture::rowCount(const std::string& table) const
{
    return testsupport::rowCount(m_dir / "logdb.sqlite", table);
}

} // namespace runtest
