/*
 * Gives each app test a temporary data folder, a registry that plays the host, a captured log and
 * a reset simulated clock. SetUp puts these in place before restartProcess clears the application,
 * store and autorelease pool; start and run then launch the app and step its main loop. TearDown
 * needs a working main loop first, to let delayed posts fire, and only then resets the state,
 * detaches the host and removes the folder.
 */
#include "AppTestSupport.h"

#include "WorkoutTestBed.h"

#include "app/AppStart.h"
#include "data/DAO.h"
#include "events/KVNotificationsCenter.h"
#include "host/Bridge.h"
#include "stage/AutoreleasePool.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/SimulationClock.h"

#include <sqlite3.h>

#include <fstream>
#include <random>

namespace apptest {

namespace fs = std::filesystem;

std::vector<uint8_t> readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void execSql(const fs::path& file, const std::string& sql) { testsupport::execSql(file, sql); }

void AppTest::SetUp()
{
    std::random_device random;
    // Draws again while the name is taken, so a test never starts on another run's files.
    do
        folder = fs::temp_directory_path() / ("velora-app-" + std::to_string(random()));
    while (fs::exists(folder));
    fs::create_directories(folder);

    registry = host::Registry::create();
    registry->setRecording(true);
    const char* files = "com/korvane/gamekit/FileUtilsExtensions";
    registry->addValue(files, "getInternalPath", "()Ljava/lang/String;", folder.string());
    // A call without arguments answers false instead of reading a missing first element.
    registry->add(files, "fileExistsAtPath", "(Ljava/lang/String;)Z", [](const std::vector<host::Value>& args) {
        return host::Value(!args.empty() && fs::exists(args[0].asString()));
    });
    registry->addValue("com/korvane/utils/PlatformUtils", "removeLoader", "()V", host::Value());
    registry->addValue("com/korvane/utils/FacebookHelper", "isSessionOpened", "()Z", false);
    host::setBackend(registry);

    log = stage::Log::capture();
    stage::SimulationClock::shared().reset(1700000000.0);
    AppStart::install();
    restartProcess();
}

void AppTest::TearDown()
{
    // Let every delayed post fire, so none is left holding itself.
    auto* director = stage::Director::sharedDirector();
    // A test may end with the app in the background, where the director's frames do not move the
    // delayed posts on.
    director->startAnimation();
    director->resume();
    // Stops as soon as nothing is pending and after 600 frames (10 simulated seconds) at the
    // latest, so a stuck post fails the check below instead of hanging the run.
    for (int i = 0; i < 60 * 10 && KVNotificationsCenter::pendingCount() > 0; ++i)
        director->mainLoop(1.0f / 60);
    EXPECT_EQ(KVNotificationsCenter::pendingCount(), 0);

    AppStart::resetForTests();
    DAO::resetForTests();
    stage::AutoreleasePool::shared().drain();
    host::setBackend(nullptr);
    log.reset();
    // With an error code these calls report failure without throwing out of TearDown. The owner's
    // rights come back first, since a folder without them could not be emptied.
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder, ignored);
}

void AppTest::restartProcess()
{
    AppStart::resetForTests();
    // app() casts to CountingApp without a check, so the application must come from this factory.
    AppStart::setApplicationFactory([] { return std::make_unique<CountingApp>(); });
    DAO::resetForTests();
    stage::FileUtils::shared().setSearchPaths({});
    stage::AutoreleasePool::shared().drain();
}

CountingApp* AppTest::start(int width, int height)
{
    AppStart::rendererInitialised(width, height);
    return app();
}

void AppTest::run(double seconds)
{
    auto* director = stage::Director::sharedDirector();
    // Rounds to the nearest frame, so a product just under a whole number does not lose one: 3.1 s
    // gives 186 frames.
    int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i)
        director->mainLoop(1.0f / 60);
}

double AppTest::now() const { return stage::SimulationClock::shared().elapsed(); }

CountingApp* AppTest::app() const { return static_cast<CountingApp*>(AppStart::application()); }

} // namespace apptest
