/*
 * Builds and clears the world that the side-screen tests run in: a temporary folder with the
 * databases, a host backend that records its calls, a simulated clock and a view for touches. The
 * order in SetUp matters: the databases and the host are in place before the store is created, and
 * the first frame comes last. A test then puts a scene on screen, drives it with touches and
 * frames, and reads the outcome from the recorded calls, the log database or a file's bytes. The
 * director, language, store and side menu are shared by the whole process, so SetUp resets what it
 * needs and TearDown puts things back.
 */
#include "SideScreensFixture.h"

#include "WorkoutTestBed.h"

#include "data/DAO.h"
#include "host/Bridge.h"
#include "data/LocalizedText.h"
#include "screens/Screens.h"
#include "screens/sidemenu/SlidingMenu.h"
#include "stage/Application.h"
#include "stage/AutoreleasePool.h"
#include "stage/Director.h"
#include "stage/SimulationClock.h"

#include <fstream>
#include <sstream>

namespace sidetest {

bool StandInMainMenu::init()
{
    if (!stage::Layer::init())
        return false;
    setTag(SlidingMenu::MainMenuTag);
    auto* background = stage::Sprite::create("main-run-back.jpg");
    // A missing picture is tolerated, while a missing button below makes init fail, because tests
    // press the buttons and never the background. Order -1 keeps it behind the buttons.
    if (background) {
        background->setAnchorPoint({0, 0});
        addChild(background, -1);
    }
    m_menuButton = stage::Button::create(stage::Sprite::create("main-menu/open-menu-but.png"));
    m_carousel = stage::Button::create(stage::Sprite::create("long-but.png"));
    if (!m_menuButton || !m_carousel)
        return false;
    m_menuButton->setPosition(48, 730);
    m_carousel->setPosition(240, 380);
    m_menuButton->addTargetWithActionForControlEvents(
        this, [this](stage::Ref*, stage::ControlEvent) { SlidingMenu::sharedInstance()->show(m_menuButton); },
        stage::ControlEvent::TouchUpInside);
    // A count rather than a flag, so a test can tell one press from two, and can see that a touch
    // did not get through to this layer.
    m_carousel->addTargetWithActionForControlEvents(
        this, [this](stage::Ref*, stage::ControlEvent) { ++carouselPresses; }, stage::ControlEvent::TouchUpInside);
    addChild(m_menuButton);
    addChild(m_carousel);
    return true;
}

void StandInMainMenu::onExit()
{
    // The real main menu does this when it leaves the screen.
    SlidingMenu::sharedInstance()->remove(this);
    stage::Layer::onExit();
}

stage::Scene* runningScene() { return stage::Director::sharedDirector()->getRunningScene(); }

void SideScreensFixture::SetUp()
{
    m_dir = testsupport::makeTempFolder("velora-side");
    // A fatal failure here ends SetUp, and GoogleTest then skips the test body but still runs
    // TearDown.
    ASSERT_FALSE(m_dir.empty());
    testsupport::createSchemaDatabases(m_dir);
    // The real plan and tips, as the build makes them.
    const std::filesystem::path built = std::filesystem::path(VELORA_BUILD_RESOURCE_ROOT) / "Velora";
    // Without overwrite_existing, copy_file reports an error when a file of that name is already
    // in the folder.
    for (const char* name : {"qtraining.sqlite", "tips.sqlite"})
        std::filesystem::copy_file(built / name, m_dir / name, std::filesystem::copy_options::overwrite_existing);

    // completeDays counts its days from this same second, so the two numbers have to change
    // together.
    stage::SimulationClock::shared().reset(1700000000.0);
    stage::Director::sharedDirector()->reset();
    stage::Application::setCurrentLanguage(stage::LanguageType::English);
    LocalizedText::setLanguage(stage::LanguageType::English);
    m_registry = host::Registry::create();
    // Switched on before anything can call the host, so callCount and lastCall see the calls from
    // the start.
    m_registry->setRecording(true);
    host::setBackend(m_registry);
    testsupport::addWorkoutHost(*m_registry, m_dir, [] { return std::optional<float>(5.0f); });
    // The store is shared, so an instance left by an earlier test is dropped before sharedObject
    // is asked for one that works with this folder and host.
    DAO::resetForTests();
    ASSERT_NE(DAO::sharedObject(), nullptr);
    DAO::sharedObject()->setMetricSystem(true);
    Screens::registerAll();
    // The side menu alone: the screens it opens are handed in by each test.
    m_navigatorScope.emplace(m_navigator);
    useFrame(480, 800);
}

void SideScreensFixture::TearDown()
{
    // The side menu belongs to the process and not to a scene, so it is removed before the scenes
    // are closed.
    SlidingMenu::sharedInstance()->remove(nullptr);
    testsupport::closeScenes();
    stage::Application::setCurrentLanguage(stage::LanguageType::English);
    LocalizedText::setLanguage(stage::LanguageType::English);
    // The scope ends only after the scenes are closed, so a layer leaving the screen still finds
    // the test's navigator.
    m_navigatorScope.reset();
    testsupport::closeStoreAndHost(m_dir);
    m_registry = nullptr;
    m_view = nullptr;
}

void SideScreensFixture::useFrame(int width, int height)
{
    m_view = testsupport::useFrame(width, height);
    // The finger keeps the view it was given, so without this its touches would go to the previous
    // one.
    m_finger.setView(m_view);
}

StandInMainMenu* SideScreensFixture::openMainMenu()
{
    auto* scene = stage::Scene::create();
    auto* menu = StandInMainMenu::create();
    scene->addChild(menu);
    runScene(scene);
    return menu;
}

void SideScreensFixture::runScene(stage::Scene* scene)
{
    auto* director = stage::Director::sharedDirector();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    // One frame lets the director make the switch, so that runningLayer finds the new scene's
    // layers as soon as this returns.
    frames(1.0 / 60);
}

void SideScreensFixture::frames(double seconds) { testsupport::runFrames(seconds); }

void SideScreensFixture::press(stage::Point at) { m_finger.press(at); }

void SideScreensFixture::move(stage::Point to) { m_finger.move(to); }

void SideScreensFixture::release(stage::Point at) { m_finger.release(at); }

void SideScreensFixture::tap(stage::Point at)
{
    // No frame runs between press and release, so no time passes while the finger is down. The one
    // frame afterwards lets the screen react.
    press(at);
    release(at);
    frames(1.0 / 60);
}

// Takes the workout ids from the plan instead of assuming them. Each row comes from a SELECT, so a
// sequence number that the plan lacks adds nothing and raises no error. A count of 2 logs sequence
// 0 at 1700000000 and sequence 1 at 1700086400, one day later.
void SideScreensFixture::completeDays(int count)
{
    std::ostringstream sql;
    for (int i = 0; i < count; ++i)
        sql << "INSERT INTO traininglog(training_id, timestamp, distance, duration, training_type, competedPercent, "
               "sequenceNum) SELECT id, "
            << 1700000000 + i * 86400 << ", 3000, 1800, 1, 100, sequencenum FROM plan.workingdays WHERE trainingtype=1 "
            << "AND sequencenum=" << i << ";"
            << "INSERT INTO achievments_recieved(workout_id, achieve_recieved) SELECT id, 2 FROM plan.workingdays "
            << "WHERE trainingtype=1 AND sequencenum=" << i << ";";
    // ATTACH has to lead the batch, because the statements after it read plan.workingdays. With a
    // count of 0 it is the whole batch.
    testsupport::execSql(m_dir / "logdb.sqlite",
                         "ATTACH DATABASE '" + (m_dir / "qtraining.sqlite").string() + "' AS plan;" + sql.str());
}

int SideScreensFixture::callCount(const std::string& cls, const std::string& method) const
{
    return testsupport::callCount(*m_registry, cls, method);
}

host::Registry::Call SideScreensFixture::lastCall(const std::string& cls, const std::string& method) const
{
    auto calls = m_registry->callsTo(cls, method);
    // With no matching call the result is a default Call, so tests check callCount before they
    // index into its arguments.
    return calls.empty() ? host::Registry::Call{} : calls.back();
}

int SideScreensFixture::logRows(const std::string& table) const
{
    return testsupport::rowCount(m_dir / "logdb.sqlite", table);
}

std::string SideScreensFixture::fileBytes(const std::string& name) const
{
    // Binary mode keeps line endings as they are in the file. A file that cannot be opened gives
    // an empty string, not a failure.
    std::ifstream in(m_dir / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace sidetest
