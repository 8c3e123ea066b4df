/*
 * Builds the world in which the music screens are tested and takes it down again. The folder of
 * songs is made once per suite, while database, host registry, player, store and scene are new for
 * each test. SetUp() works from the bottom up: files, clock and caches, the host with its scanned
 * library, the store, and last the scene. From then on time passes only through frames(), which
 * also lets the player do its work, and each tap ends with a frame.
 */
#include "MusicSceneFixture.h"

#include "SceneDriver.h"
#include "WorkoutTestBed.h"

#include "app/ScreenClasses.h"
#include "data/DAO.h"
#include "data/QMusicState.h"
#include "desktop/host/DesktopHostConfig.h"
#include "desktop/host/SoundsAndroidMusic.h"
#include "host/Bridge.h"
#include "host/exports/Handlers.h"
#include "screens/Screens.h"
#include "screens/music/MusicAlbumController.h"
#include "screens/music/MusikPlayerController.h"
#include "screens/music/MusikSelectorController.h"
#include "stage/AutoreleasePool.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/NotificationCenter.h"
#include "stage/SimulationClock.h"
#include "stage/TextureCache.h"

#include <cmath>

namespace musictest {

namespace {

desktop::SoundsAndroidMusic& music() { return desktop::SoundsAndroidMusic::shared(); }

} // namespace

// The library is shared by all tests of a suite, so a test must not change its files; SetUp() only
// scans it again.
void MusicSceneFixture::SetUpTestSuite()
{
    s_dir = testsupport::makeTempFolder("velora-music-screens");
    s_library = makeLibrary(s_dir);
}

void MusicSceneFixture::TearDownTestSuite()
{
    std::error_code ec;
    // The error_code form does not throw, so a folder that cannot be removed does not disturb
    // tests that are already finished.
    std::filesystem::remove_all(s_dir, ec);
}

void MusicSceneFixture::SetUp()
{
    m_dir = testsupport::makeTempFolder("velora-music-db");
    ASSERT_FALSE(m_dir.empty());
    testsupport::createSchemaDatabases(m_dir);
    // The stamp the selector's library check expects: the stored choice stays.
    testsupport::execSql(m_dir / "logdb.sqlite", "UPDATE music SET last_modified='34343'");
    // A fixed start time and an empty director and texture cache keep one test's timers, scenes
    // and covers out of the next.
    stage::SimulationClock::shared().reset(1700000000.0);
    stage::Director::sharedDirector()->reset();
    stage::TextureCache::getInstance()->removeAllTextures();

    m_registry = testsupport::recordingScreenHost(m_dir, [] { return std::optional<float>(5.0f); });
    music().reset();
    desktop::DesktopHostConfig config;
    music().registerIn(*m_registry, config);
    auto output = std::make_unique<FakeMusicOutput>();
    // The plain pointer is taken before the move, because the player owns the output afterwards.
    // m_output only looks at it and must not delete it.
    m_output = output.get();
    music().setOutput(std::move(output));
    // A fixed seed makes the shuffled order the same in each run.
    music().setShuffleSeed(3);
    music().startScan(s_library.root);
    // The tests look up ids and rows in the library, so the scan has to be complete before they
    // start.
    ASSERT_TRUE(music().waitForScan(30));

    // The store is reset only after this test's databases exist and the host that knows their
    // folder is in place, so that it opens these and not the previous test's.
    DAO::resetForTests();
    ASSERT_NE(DAO::sharedObject(), nullptr);
    Screens::registerAll();
    useFrame(480, 800);
    m_scene = stage::Scene::create();
    m_screen = stage::Layer::create();
    m_scene->addChild(m_screen);
    stage::Director::sharedDirector()->runWithScene(m_scene);
    frames(1.0 / 60);
}

void MusicSceneFixture::TearDown()
{
    // The fixture lets go of its own references first, so closeScenes() is not left with nodes
    // held from here. The store and the host go after the scenes and the player that use them.
    m_screen = nullptr;
    m_scene = nullptr;
    testsupport::closeScenes();
    music().reset();
    testsupport::closeStoreAndHost(m_dir);
    m_registry = nullptr;
    m_view = nullptr;
}

void MusicSceneFixture::useFrame(int width, int height) { m_view = testsupport::useFrame(width, height); }

// Rounds to whole frames and runs at least one: 0.3 s gives 18, and 0.001 s would round to 0 but
// still runs 1. The player is pumped after each frame so that its events keep step with the
// screen's time.
void MusicSceneFixture::frames(double seconds)
{
    const int count = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
    auto* director = stage::Director::sharedDirector();
    for (int i = 0; i < count; ++i) {
        director->mainLoop(1.0f / 60);
        music().pump();
    }
}

void MusicSceneFixture::tap(stage::Point at)
{
    // Set on each tap, because useFrame() may have replaced the view since the last one.
    m_finger.setView(m_view);
    m_finger.tap(at);
    frames(1.0 / 60);
}

void MusicSceneFixture::tapNode(const stage::Node* node)
{
    ASSERT_NE(node, nullptr);
    tap(centreOf(node));
}

// The 18 frames let the panel slide in, so that taps hit the buttons at their final places. The
// result is a plain pointer; a test that looks at the panel after closing it has to hold it in a
// RefPtr.
MusikSelectorController* MusicSceneFixture::openSelector()
{
    auto* selector = MusikSelectorController::showOver(m_screen);
    EXPECT_FALSE(m_screen->isTouchEnabled()) << "the screen below is switched off";
    frames(0.3);
    return selector;
}

MusikPlayerController* MusicSceneFixture::openPlayer()
{
    auto* player = MusikPlayerController::showOver(m_screen);
    EXPECT_FALSE(m_screen->isTouchEnabled()) << "the screen below is switched off";
    frames(0.3);
    return player;
}

// Walks the whole tree below the scene and keeps the last match. Later children lie over earlier
// ones, so with two lists open the upper one is returned, and nullptr with none.
MusicAlbumController* MusicSceneFixture::topList() const
{
    MusicAlbumController* found = nullptr;
    std::function<void(stage::Node*)> walk = [&](stage::Node* node) {
        for (auto& child : node->getChildren()) {
            if (auto* list = dynamic_cast<MusicAlbumController*>(child.get()))
                found = list;
            walk(child.get());
        }
    };
    walk(m_scene);
    return found;
}

void MusicSceneFixture::tapRow(unsigned idx)
{
    MusicAlbumController* list = topList();
    ASSERT_NE(list, nullptr);
    stage::TableViewCell* cell = list->getView()->getTableView()->cellAtIndex(idx);
    ASSERT_NE(cell, nullptr) << "row " << idx;
    tapNode(cell);
}

QMusicState* MusicSceneFixture::stored() { return DAO::sharedObject()->getMusicState(); }

// Writes to the database directly and not through DAO, so a test can set up any stored state,
// including one the screens would not produce.
void MusicSceneFixture::storeChoice(const std::string& sql) { testsupport::execSql(m_dir / "logdb.sqlite", sql); }

int MusicSceneFixture::callCount(const std::string& method) const
{
    return testsupport::callCount(*m_registry, desktop::SoundsAndroidMusic::HostClass, method);
}

std::string MusicSceneFixture::idOfArtist(const std::string& name) const
{
    for (const auto& artist : music().library()->artists())
        if (artist.name == name)
            return artist.id;
    return "";
}

// Searches only the albums of the given artist, so an equal album name under another artist cannot
// match. An unknown name gives an empty string.
std::string MusicSceneFixture::idOfAlbum(const std::string& artist, const std::string& name) const
{
    const auto* found = music().library()->artist(idOfArtist(artist));
    if (found)
        for (const auto& id : found->albums)
            if (music().library()->album(id)->name == name)
                return id;
    return "";
}

} // namespace musictest
