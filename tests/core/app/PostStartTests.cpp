// The post-start sequence: provisioning, the main menu, the first start's welcome
// popup, the app-runs counter, and a store that is missing or damaged.

#include "AppTestSupport.h"

#include "app/Navigator.h"
#include "app/AppStart.h"
#include "data/DAO.h"
#include "events/NotificationNames.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/Layer.h"
#include "stage/NotificationCenter.h"
#include "stage/Scene.h"
#include "stage/SimulationClock.h"

#include <optional>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// The order counts. The first-start test compares this whole array with report.copiedFiles, so a
// name added or moved here must match the order in which the app reports its copies.
const char* const kFiles[] = {"qtraining.sqlite", "tips.sqlite", "logdb.sqlite"};

class TestMainMenu : public stage::Layer {
    STAGE_CREATABLE
public:
    static TestMainMenu* create() { return stage::create<TestMainMenu>(); }

protected:
    TestMainMenu() = default;
};

// The menu passed to create() reaches init(), which stores it before the base layer is set up. The
// first-start test then compares it with the layer found in the scene.
class TestWelcomePopup : public stage::Layer {
    STAGE_CREATABLE
public:
    static TestWelcomePopup* create(stage::Layer* delegate) { return stage::create<TestWelcomePopup>(delegate); }
    stage::Layer* delegate = nullptr;

protected:
    TestWelcomePopup() = default;
    bool init(stage::Layer* d)
    {
        delegate = d;
        return stage::Layer::init();
    }
};

// The shell's entry screens as stand-ins; without a main menu, nothing at all.
struct PostStartNavigator : Navigator {
    // Read on each call, so a test may clear it after SetUp() as long as it does so before
    // startOnce().
    bool screens = true;
    stage::Layer* mainMenu() override { return screens ? TestMainMenu::create() : nullptr; }
    stage::Node* welcomePopup(stage::Layer* menu) override
    {
        return screens ? TestWelcomePopup::create(menu) : nullptr;
    }
};

class PostStartTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_navigator.screens = true;
        // Built here and not with the fixture, so the navigator is in force only between the base
        // set-up and the reset in TearDown().
        m_scope.emplace(m_navigator);
    }
    void TearDown() override
    {
        // The base goes first, so whatever it takes down still finds the navigator in place.
        AppTest::TearDown();
        m_scope.reset();
    }

    // Must stay declared before m_scope. Members are destroyed in reverse order, so the scope
    // never outlives the navigator it refers to.
    PostStartNavigator m_navigator;
    std::optional<Navigator::Scope> m_scope;

    stage::Scene* scene() const { return stage::Director::sharedDirector()->getRunningScene(); }
    // Searches only the direct children of the running scene and returns the first match, or
    // nullptr. It needs a running scene, so call it after a start.
    TestMainMenu* mainMenu() const
    {
        for (const auto& child : scene()->getChildren())
            if (auto* menu = dynamic_cast<TestMainMenu*>(child.get()))
                return menu;
        return nullptr;
    }
    // Reads the counter from the file itself, as text. Tests can so compare what is stored with
    // what the report claims.
    std::string appRuns() const { return queryValue(file("logdb.sqlite"), "SELECT app_runs FROM user_profile"); }
    // One start of the process: renderer, the host's activity report, the wait.
    const StartupReport& startOnce()
    {
        // Lets one test start the app several times. The files in the test folder stay, which is
        // what makes the next call a second start.
        restartProcess();
        start();
        // Sent before the wait, while a first start has no files yet. On a later start the files
        // are already there, so this same call raises the counter.
        AppStart::applicationBecameActive();
        runPastStartUp();
        // The report belongs to the app of this start. Read it before calling startOnce() again.
        return app()->getStartupReport();
    }
};

TEST_F(PostStartTest, FirstStartCopiesTheFilesAndShowsTheWelcomePopupOverTheMainMenu)
{
    const StartupReport& report = startOnce();

    for (const char* name : kFiles) {
        ASSERT_TRUE(fs::exists(file(name))) << name;
        // The bare name is looked up among the packaged files, so this compares copy and original
        // byte by byte. For logdb.sqlite it also shows that the first start leaves the fresh log
        // as it was packaged.
        EXPECT_EQ(readBytes(file(name)), stage::FileUtils::shared().getFileData(name)) << name;
    }
    EXPECT_EQ(report.copiedFiles, std::vector<std::string>(std::begin(kFiles), std::end(kFiles)));
    EXPECT_EQ(report.store, StoreStatus::Ready);
    EXPECT_TRUE(report.storeMessage.empty());

    // The activity report came before the files existed: not counted.
    EXPECT_EQ(report.appRuns, 0);
    EXPECT_EQ(appRuns(), "0");
    EXPECT_TRUE(report.firstStart);

    ASSERT_NE(mainMenu(), nullptr);
    auto* popup = dynamic_cast<TestWelcomePopup*>(scene()->getChildByTag(AppDelegate::WelcomePopupTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->delegate, mainMenu());
    // The higher z-order is what draws the popup above the menu, since both are children of the
    // same scene.
    EXPECT_GT(popup->getZOrder(), mainMenu()->getZOrder());
    EXPECT_TRUE(report.welcomePopupShown);

    // The host's loading overlay goes, and the Facebook session is asked about.
    EXPECT_EQ(registry->callsTo("com/korvane/utils/PlatformUtils", "removeLoader").size(), 1u);
    EXPECT_EQ(registry->callsTo("com/korvane/utils/FacebookHelper", "isSessionOpened").size(), 1u);
    // With the host's default answer no login follows. Two later tests cover an open session and a
    // host without the method.
    EXPECT_TRUE(registry->callsTo("com/korvane/utils/FacebookHelper", "makeLogin").empty());
}

TEST_F(PostStartTest, SecondStartCountsTheRunKeepsTheFilesAndShowsNoPopup)
{
    startOnce();
    // What the user's store holds by now must survive the next start untouched.
    execSql(file("logdb.sqlite"), "UPDATE user_profile SET volume_progress=77");
    std::vector<std::vector<uint8_t>> before;
    // The log is left out because its bytes change with the volume and the run count. It is
    // checked by query instead. The indexes into before follow the order of this list.
    for (const char* name : {"qtraining.sqlite", "tips.sqlite"})
        before.push_back(readBytes(file(name)));

    const StartupReport& report = startOnce();

    EXPECT_TRUE(report.copiedFiles.empty());
    EXPECT_EQ(report.keptFiles.size(), 3u);
    EXPECT_EQ(readBytes(file("qtraining.sqlite")), before[0]);
    EXPECT_EQ(readBytes(file("tips.sqlite")), before[1]);
    EXPECT_EQ(queryValue(file("logdb.sqlite"), "SELECT volume_progress FROM user_profile"), "77");
    // The first start left 0. This start's activity report found the files and made it 1, and the
    // third start below makes it 2.
    EXPECT_EQ(report.appRuns, 1);
    EXPECT_EQ(appRuns(), "1");
    EXPECT_FALSE(report.firstStart);
    EXPECT_EQ(scene()->getChildByTag(AppDelegate::WelcomePopupTag), nullptr);
    ASSERT_NE(mainMenu(), nullptr);

    startOnce();
    EXPECT_EQ(appRuns(), "2");
}

TEST_F(PostStartTest, ActivityBeforeProvisioningPostsButDoesNotCount)
{
    int posts = 0;
    stage::RefPtr<stage::Node> observer = stage::Node::create();
    stage::NotificationCenter::shared().addObserver(observer, APP_BECOME_ACTIVE_NOTIFICATION,
                                                    [&](stage::Ref*) { ++posts; });
    start();
    AppStart::applicationBecameActive();
    EXPECT_EQ(posts, 0) << "delivered from the main loop, not inside the callback";
    run(0.1);
    EXPECT_EQ(posts, 1);
    // Only 0.1 seconds have run, so the wait is not over and nothing has been copied. That is why
    // the report just delivered could not be counted.
    EXPECT_FALSE(fs::exists(file("logdb.sqlite")));

    runPastStartUp();
    // The early report is not made up for once the files exist. Only the next one raises the
    // counter, from 0 to 1.
    EXPECT_EQ(appRuns(), "0");
    AppStart::applicationBecameActive();
    run(0.1);
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(appRuns(), "1");
    // The callback holds a reference to the local posts, so it must be removed before the test
    // body ends.
    stage::NotificationCenter::shared().removeAllObservers(observer);
}

TEST_F(PostStartTest, AnExistingLogIsNeverReplacedByThePackagedOne)
{
    // A user's log from an earlier version, already past its first start.
    fs::copy_file(stage::FileUtils::shared().fullPathForFilename("Velora/logdb.sqlite"), file("logdb.sqlite"));
    execSql(file("logdb.sqlite"), "UPDATE user_profile SET app_runs=41");

    const StartupReport& report = startOnce();
    // One file kept and two copied make up the three: an existing file is left alone without
    // stopping the copy of the others.
    EXPECT_EQ(report.keptFiles, std::vector<std::string>{"logdb.sqlite"});
    EXPECT_EQ(report.copiedFiles.size(), 2u);
    // The plan files were still missing when the host reported the activity.
    EXPECT_EQ(appRuns(), "41");
    EXPECT_EQ(report.appRuns, 41);
    EXPECT_FALSE(report.firstStart);
    EXPECT_EQ(scene()->getChildByTag(AppDelegate::WelcomePopupTag), nullptr);
}

TEST_F(PostStartTest, WithoutAMainMenuItsPlaceIsAnEmptyScene)
{
    m_navigator.screens = false;
    const StartupReport& report = startOnce();
    // The step counts as done even though the navigator returned no menu. The popup does not,
    // although this is a first start.
    EXPECT_TRUE(report.mainMenuShown);
    EXPECT_TRUE(report.firstStart);
    EXPECT_FALSE(report.welcomePopupShown);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(PostStartTest, AnOpenFacebookSessionIsRefreshed)
{
    // Set before startOnce() and still valid after its restartProcess(), because the session is
    // asked about during the start.
    registry->addValue("com/korvane/utils/FacebookHelper", "isSessionOpened", "()Z", true);
    startOnce();
    EXPECT_EQ(registry->callsTo("com/korvane/utils/FacebookHelper", "makeLogin").size(), 1u);
}

TEST_F(PostStartTest, AHostThatCannotTellTheSessionCountsAsLoggedInAndTheLoginIsRefreshed)
{
    registry->remove("com/korvane/utils/FacebookHelper", "isSessionOpened", "()Z");
    startOnce();
    ASSERT_EQ(registry->callsTo("com/korvane/utils/FacebookHelper", "isSessionOpened").size(), 1u);
    // The registry records a call even when no method answers it, with handled set to false. That
    // separates "asked without an answer" from "never asked".
    EXPECT_FALSE(registry->callsTo("com/korvane/utils/FacebookHelper", "isSessionOpened")[0].handled);
    EXPECT_EQ(registry->callsTo("com/korvane/utils/FacebookHelper", "makeLogin").size(), 1u);
}

TEST_F(PostStartTest, MusicPlayingOnTheDeviceAtStartBecomesTheStoredChoice)
{
    const char* sounds = "com/korvane/utils/SoundsAndroid";
    const std::string query = "SELECT current_playing FROM music";

    registry->addValue(sounds, "isMusicPlaying", "()Z", false);
    startOnce();
    std::string packagedChoice = queryValue(file("logdb.sqlite"), query);
    // If the packaged log already held 4, the check after the next start would pass without
    // anything having been stored.
    ASSERT_NE(packagedChoice, "4") << "the packaged log must not start on the device's queue";
    // rfind() with position 0 looks only at the start of the string. A result beginning with "<"
    // is not accepted as a stored choice and ends the test before later steps rely on it.
    ASSERT_EQ(packagedChoice.rfind("<", 0), std::string::npos) << packagedChoice;

    registry->addValue(sounds, "isMusicPlaying", "()Z", true);
    startOnce();
    EXPECT_EQ(queryValue(file("logdb.sqlite"), query), "4") << "the device player's own queue";

    // Silence on a later start keeps whatever was chosen.
    registry->addValue(sounds, "isMusicPlaying", "()Z", false);
    startOnce();
    EXPECT_EQ(queryValue(file("logdb.sqlite"), query), "4");
}

TEST_F(PostStartTest, AFolderThatCannotBeWrittenLeavesTheAppRunningWithoutAStore)
{
    // A path below a plain file can never be created, whoever runs the test.
    writeBytes(file("blocker"), {1, 2, 3});
    registry->addValue("com/korvane/gamekit/FileUtilsExtensions", "getInternalPath", "()Ljava/lang/String;",
                       (folder / "blocker" / "data").string());

    const StartupReport& report = startOnce();
    // A folder was named but the copy into it failed. NoWritableFolder, in the last test, is for a
    // host that names no folder at all.
    EXPECT_EQ(report.store, StoreStatus::NotProvisioned);
    EXPECT_EQ(report.missingFiles.size(), 3u);
    EXPECT_NE(report.storeMessage.find("could not be copied"), std::string::npos);
    EXPECT_TRUE(log->contains(report.storeMessage));
    EXPECT_EQ(DAO::sharedObject(), nullptr);
    // -1 stands for no counter to read, as opposed to the 0 of a fresh log. So this start is not
    // reported as a first one, and firstStart stays false.
    EXPECT_EQ(report.appRuns, -1);
    EXPECT_FALSE(report.firstStart);
    ASSERT_NE(mainMenu(), nullptr);
    // The app must not clear its way by replacing the file that blocks the folder.
    EXPECT_EQ(readBytes(file("blocker")), (std::vector<uint8_t>{1, 2, 3}));

    // It keeps running: frames, activity reports and a foreground trip.
    app()->enterBackground();
    app()->enterForeground();
    AppStart::applicationBecameActive();
    run(4.0);
    EXPECT_NE(mainMenu(), nullptr);
}

// A damaged log is never overwritten or deleted: it is kept aside under a dated
// name with every byte, and a fresh log lets the app run with its store.
TEST_F(PostStartTest, DamagedLogIsKeptAsideWithItsBytesAndAFreshOneMade)
{
    // These bytes lack the header text that opens an SQLite database, so the file cannot be read
    // as one and there are no workouts to salvage.
    std::vector<uint8_t> damaged(4096, 0x5a);
    writeBytes(file("logdb.sqlite"), damaged);

    const StartupReport& report = startOnce();
    EXPECT_EQ(report.store, StoreStatus::Ready);
    EXPECT_NE(report.logRepair.find("was damaged"), std::string::npos) << report.logRepair;
    EXPECT_EQ(report.salvagedWorkouts, 0);
    ASSERT_NE(mainMenu(), nullptr);

    // A further activity report reaches the app while the fresh log is in use. The copy kept aside
    // must still hold its old bytes after that.
    AppStart::applicationBecameActive();
    run(1.0);
    std::vector<std::filesystem::path> kept;
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(file("logdb.sqlite")).parent_path()))
        if (entry.path().filename().string().rfind("logdb.damaged-", 0) == 0)
            kept.push_back(entry.path());
    // Exactly one copy: neither the start nor the later activity report may set a second file
    // aside.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readBytes(kept[0].string()), damaged);
    EXPECT_NE(readBytes(file("logdb.sqlite")), damaged);
}

TEST_F(PostStartTest, NoWritableFolderAtAll)
{
    registry->remove("com/korvane/gamekit/FileUtilsExtensions", "getInternalPath", "()Ljava/lang/String;");
    const StartupReport& report = startOnce();
    EXPECT_EQ(report.store, StoreStatus::NoWritableFolder);
    EXPECT_FALSE(report.storeMessage.empty());
    ASSERT_NE(mainMenu(), nullptr);
}

} // namespace
} // namespace apptest
