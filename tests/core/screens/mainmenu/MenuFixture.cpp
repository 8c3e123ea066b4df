/*
 * Puts the menu and run settings screens on private databases, a recording host and a simulated
 * clock, then drives them with touches and stepped frames. SetUp has to come first, because the
 * screens, the store and the finger depend on what it installs; TearDown closes the scenes before
 * the navigator, store and host they use. Accessors such as menu() and popup() keep no pointer but
 * search the running scene at each call, so they follow scene changes and give nullptr when the
 * screen is absent.
 */
#include "MenuFixture.h"

#include "SceneDriver.h"
#include "WorkoutTestBed.h"

#include "data/DAO.h"
#include "engine/QEngine.h"
#include "host/Bridge.h"
#include "screens/Screens.h"
#include "screens/mainmenu/MainMenu.h"
#include "screens/runsettings/RunSettingsController.h"
#include "stage/AutoreleasePool.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/NotificationCenter.h"
#include "stage/SimulationClock.h"
#include "stage/TextureCache.h"
#include "ui/PopupController.h"

#include <functional>
#include <sstream>

namespace menutest {

namespace {

// Depth first, newest child last: the last match is the one on top.
void collect(stage::Node* node, const std::function<void(stage::Node*)>& visit)
{
    if (!node)
        return;
    visit(node);
    for (auto& child : node->getChildren())
        collect(child, visit);
}

// Each match overwrites the one before, so the walk covers the whole tree instead of stopping
// early. The cast also accepts subclasses of T. No running scene or no match gives nullptr.
template<class T> T* findInRunningScene()
{
    T* found = nullptr;
    collect(stage::Director::sharedDirector()->getRunningScene(), [&](stage::Node* n) {
        if (auto* t = dynamic_cast<T*>(n))
            found = t;
    });
    return found;
}

} // namespace

void MenuFixture::SetUp()
{
    m_dir = testsupport::makeTempFolder("velora-menu");
    ASSERT_FALSE(m_dir.empty());
    for (const char* file : {"qtraining.sqlite", "tips.sqlite", "logdb.sqlite"})
        std::filesystem::copy_file(std::filesystem::path(VELORA_BUILD_RESOURCE_ROOT) / "Velora" / file, m_dir / file);

    // The fixed start equals the timestamp that storeWorkout writes, so stored workouts lie at the
    // very moment the test begins.
    stage::SimulationClock::shared().reset(1700000000.0);
    stage::Director::sharedDirector()->reset();
    stage::TextureCache::getInstance()->removeAllTextures();
    m_registry = testsupport::recordingScreenHost(m_dir, [] { return std::optional<float>(5.0f); });
    m_registry->addValue("com/korvane/utils/PlatformUtils", "startCountdown", "(I)V", host::Value());
    // The store is shared by the process; dropping it after the new folder and host are in place
    // keeps an earlier test's store out of this one.
    DAO::resetForTests();
    ASSERT_NE(DAO::sharedObject(), nullptr);
    Screens::registerAll();
    m_navigatorScope.emplace(m_navigator);
    useFrame(480, 800);
}

void MenuFixture::TearDown()
{
    // The engine outlives the test, so an unfinished workout, the just-finished flag and its
    // observers are cleared here, or they would carry over into the next test.
    QEngine* e = QEngine::sharedObject();
    if (e->getWorkoutState() == WorkoutRunning || e->getWorkoutState() == WorkoutPaused)
        e->setWorkoutState(WorkoutFinished);
    e->setJustFinished(false);
    stage::NotificationCenter::shared().removeAllObservers(e);
    testsupport::closeScenes();
    m_navigatorScope.reset();
    testsupport::closeStoreAndHost(m_dir);
    m_registry = nullptr;
    m_view = nullptr;
}

void MenuFixture::useFrame(int width, int height)
{
    m_view = testsupport::useFrame(width, height);
    // The finger keeps its own view and must be moved along with m_view, or touches would still go
    // to the former frame.
    m_finger.setView(m_view);
}

void MenuFixture::storeWorkout(int position, bool deleted, int achievment)
{
    // Both inserts select from the plan, so a position without a day of training type 1 stores
    // nothing and raises no error. The achievement row carries the plan day's id, the same value
    // as training_id, not the id of the new log row. With achievment 0 only the workout is stored.
    std::ostringstream sql;
    sql << "INSERT INTO traininglog(training_id, timestamp, distance, duration, training_type, competedPercent, "
           "sequenceNum, deleted) SELECT id, 1700000000, 3000, 1800, trainingtype, 100, sequencenum, "
        << (deleted ? 1 : 0) << " FROM plan.workingdays WHERE sequencenum=" << position << " AND trainingtype=1;";
    if (achievment > 0)
        sql << "INSERT INTO achievments_recieved(workout_id, achieve_recieved) SELECT id, " << achievment
            << " FROM plan.workingdays WHERE sequencenum=" << position << " AND trainingtype=1;";
    // The log is the opened database and the plan is attached to it, which lets a single statement
    // read one file and write the other.
    testsupport::execSql(m_dir / "logdb.sqlite",
                         "ATTACH DATABASE '" + (m_dir / "qtraining.sqlite").string() + "' AS plan;" + sql.str());
}

void MenuFixture::openMenu()
{
    stage::Director::sharedDirector()->runWithScene(MainMenu::scene());
    frames(1.0 / 60);
}

void MenuFixture::frames(double seconds) { testsupport::runFrames(seconds); }

void MenuFixture::press(stage::Point at) { m_finger.press(at); }
void MenuFixture::move(stage::Point to) { m_finger.move(to); }
void MenuFixture::release(stage::Point at) { m_finger.release(at); }

void MenuFixture::tap(stage::Point at)
{
    press(at);
    frames(1.0 / 60);
    release(at);
    frames(1.0 / 60);
}

void MenuFixture::drag(stage::Point from, stage::Point to, double seconds, double hold, int steps)
{
    press(from);
    // Frames per step, at least one. A drag of 0.5 s in 12 steps gives 30 / 12 = 2.5 frames a
    // step; one of 0.1 s would give 0.5 and is raised to 1, so it lasts 0.2 s instead.
    const double frameCount = std::max(1.0, seconds * 60 / steps);
    for (int i = 1; i <= steps; ++i) {
        frames(frameCount / 60);
        move({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    }
    // Even without a hold, one frame passes between the last move and the release.
    frames(std::max(hold, 1.0 / 60));
    release(to);
}

MainMenu* MenuFixture::menu() const { return findInRunningScene<MainMenu>(); }

MainMenuView* MenuFixture::menuView() const
{
    MainMenu* m = menu();
    return m ? m->getView() : nullptr;
}

RunSettingsController* MenuFixture::runSettings() const { return findInRunningScene<RunSettingsController>(); }

PopupController* MenuFixture::popup() const { return findInRunningScene<PopupController>(); }

// Needs an open menu, since menuView() is nullptr without one.
float MenuFixture::offset() const { return menuView()->getScrollingView()->getContentOffset().x; }

int MenuFixture::callCount(const std::string& cls, const std::string& method) const
{
    return testsupport::callCount(*m_registry, cls, method);
}

void MenuFixture::restartStore()
{
    DAO::resetForTests();
    ASSERT_NE(DAO::sharedObject(), nullptr);
}

} // namespace menutest
