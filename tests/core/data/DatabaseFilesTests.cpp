/*
 * Checks how the three packaged SQLite files reach the writable folder, when DAO::sharedObject()
 * hands out a store, and how a damaged log is set aside and salvaged. The fixture builds packaged
 * files in one temporary folder and serves them through a counting reader, while a fake host
 * points at a second folder where the copies land. The usual order is provision(), then
 * sharedObject(). repairLog() runs with no store open, so the repair tests call
 * DAO::resetForTests() before they change the log's bytes.
 */
#include "StoreTestSupport.h"

#include "data/DAO.h"
#include "data/DatabaseFiles.h"
#include "data/QGPSLog.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "host/Bridge.h"
#include "stage/FileUtils.h"
#include "stage/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>

using namespace datatest;
namespace fs = std::filesystem;

namespace {

// Packaged files built once per test in their own folder, served by name.
class ProvisioningTest : public ::testing::Test {
protected:
    // Only the packaged folder is filled here. The writable one starts empty, so a test that wants
    // a store has to call provision() first. The store is reset last, so the first sharedObject()
    // of a test sees this test's host and folder.
    void SetUp() override
    {
        stage::Application::setCurrentLanguage(stage::LanguageType::English);
        hostBackend.setInternalPath(writable.path().string());
        buildPlan(packaged.file("qtraining.sqlite"));
        buildTips(packaged.file("tips.sqlite"));
        buildLog(packaged.file("logdb.sqlite"));
        // Counting the requests per name lets a test tell a file that was copied from one that was
        // left alone. The lambda holds this, so TearDown has to put the default reader back before
        // the fixture goes.
        DatabaseFiles::setPackagedReader([this](const std::string& name) {
            ++reads[name];
            return readBytes(packaged.path() / name);
        });
        DAO::resetForTests();
    }
    void TearDown() override
    {
        // The store goes first, while the temporary folder it works in still exists; the folders
        // are destroyed later, with the fixture's members.
        DAO::resetForTests();
        DatabaseFiles::resetPackagedReader();
    }

    TempFolder packaged;
    TempFolder writable;
    std::string file(const std::string& name) const { return writable.file(name); }
    FakeHost hostBackend;
    TestApplication app;
    std::map<std::string, int> reads;
};

TEST_F(ProvisioningTest, CleanInstallGetsAllThreeFilesAndThenOneStore)
{
    // Asking for the store too early gives null and must not create files: provision() still has
    // all three to copy afterwards.
    EXPECT_EQ(DAO::sharedObject(), nullptr);
    EXPECT_TRUE(DatabaseFiles::provision());
    for (auto name : {"qtraining.sqlite", "tips.sqlite", "logdb.sqlite"})
        EXPECT_EQ(readBytes(writable.path() / name), readBytes(packaged.path() / name)) << name;
    DAO* first = DAO::sharedObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(DAO::sharedObject(), first);
    EXPECT_EQ(first->getAppRuns(), 0);
    EXPECT_FALSE(fs::exists(writable.path() / "logdb.sqlite.part"));
}

TEST_F(ProvisioningTest, ExistingFilesAreNeverReplaced)
{
    ASSERT_TRUE(DatabaseFiles::provision());
    {
        DAO* dao = DAO::sharedObject();
        ASSERT_NE(dao, nullptr);
        dao->increaseAppRuns();
        dao->increaseAppRuns();
    }
    // A newer packaged plan with a day the copied one lacks.
    execSql(packaged.file("qtraining.sqlite"),
            "INSERT INTO workingdays(id, week, day, sequencenum, trainingtype) VALUES (9, 0, 0, 0, 1)");
    // The first provision() read all three files. Once cleared, the map shows only what the second
    // one asks for, which is nothing, as each file is already there.
    reads.clear();
    DAO::resetForTests();
    EXPECT_TRUE(DatabaseFiles::provision());
    EXPECT_TRUE(reads.empty());
    DAO* dao = DAO::sharedObject();
    ASSERT_NE(dao, nullptr);
    // Two runs counted before the reset prove that the old log was kept, since a fresh copy would
    // say 0. The added day exists only in the packaged plan, so a null training proves the same
    // for the plan.
    EXPECT_EQ(dao->getAppRuns(), 2);
    EXPECT_EQ(dao->getTraining(1, 0), nullptr);
}

TEST_F(ProvisioningTest, OnlyTheMissingFileIsCopied)
{
    ASSERT_TRUE(DatabaseFiles::provision());
    fs::remove(writable.path() / "tips.sqlite");
    reads.clear();
    EXPECT_TRUE(DatabaseFiles::provision());
    // The whole map is compared, so a read of either other file would add a key and fail the test.
    EXPECT_EQ(reads, (std::map<std::string, int>{{"tips.sqlite", 1}}));
}

TEST_F(ProvisioningTest, NoStoreWhileTheLogIsMissing)
{
    ASSERT_TRUE(DatabaseFiles::provision());
    fs::remove(writable.path() / "logdb.sqlite");
    EXPECT_EQ(DAO::sharedObject(), nullptr);
    // Asked again on the next call.
    ASSERT_TRUE(DatabaseFiles::provision());
    EXPECT_NE(DAO::sharedObject(), nullptr);
}

TEST_F(ProvisioningTest, MissingOrEmptyPackagedFileLeavesNoFileAndNoStore)
{
    fs::remove(packaged.path() / "logdb.sqlite");
    writeBytes(packaged.path() / "tips.sqlite", {});
    stage::Log::Capture log;
    // One bad file does not stop the rest: the plan is copied although the result is false, and
    // the log's problem is reported although the tips fail as well.
    EXPECT_FALSE(DatabaseFiles::provision());
    EXPECT_TRUE(fs::exists(writable.path() / "qtraining.sqlite"));
    EXPECT_FALSE(fs::exists(writable.path() / "tips.sqlite"));
    EXPECT_FALSE(fs::exists(writable.path() / "logdb.sqlite"));
    EXPECT_TRUE(log.contains("logdb.sqlite is missing or empty"));
    EXPECT_EQ(DAO::sharedObject(), nullptr);
}

TEST_F(ProvisioningTest, UnwritableDestinationFailsWithoutPartialFile)
{
    // provision() does not create the folder the host names, so the destination cannot be opened.
    hostBackend.setInternalPath((writable.path() / "no-such-folder").string());
    stage::Log::Capture log;
    EXPECT_FALSE(DatabaseFiles::provision());
    EXPECT_TRUE(log.contains("Cannot write"));
    EXPECT_EQ(DAO::sharedObject(), nullptr);
}

TEST_F(ProvisioningTest, HostWithoutFileMethodsHasNoStore)
{
    hostBackend.setInternalPath(std::nullopt);
    EXPECT_FALSE(DatabaseFiles::provision());
    EXPECT_EQ(DAO::sharedObject(), nullptr);

    hostBackend.setInternalPath(writable.path().string());
    // The files really are in the folder now. When the host then denies that they exist,
    // sharedObject() has to go by the host's answer and refuse.
    ASSERT_TRUE(DatabaseFiles::provision());
    hostBackend.setFileExistsMethod(false); // every file reads as missing
    EXPECT_EQ(DAO::sharedObject(), nullptr);
}

TEST_F(ProvisioningTest, FolderAndPathsFollowTheHost)
{
    // The trailing slash is dropped here because pathInFolder() puts its own between folder and
    // name.
    hostBackend.setInternalPath("/data/app/files/");
    EXPECT_EQ(DatabaseFiles::writableFolder(), "/data/app/files");
    EXPECT_EQ(DatabaseFiles::pathInFolder("/data/app/files", "logdb.sqlite"), "/data/app/files/logdb.sqlite");
    hostBackend.setInternalPath("");
    EXPECT_EQ(DatabaseFiles::writableFolder(), std::nullopt);
    // An integer stands where a string is expected: a value of the wrong type counts as no folder.
    hostBackend.registry().addValue(DatabaseFiles::kHostClass, "getInternalPath", "()Ljava/lang/String;", 42);
    EXPECT_EQ(DatabaseFiles::writableFolder(), std::nullopt);
}

TEST_F(ProvisioningTest, DefaultReaderFindsPackagedFilesOnTheSearchPaths)
{
    // Drops the fixture's counting reader so that the real lookup through FileUtils runs. That
    // object is shared, so its root and search paths are saved first and put back at the end.
    DatabaseFiles::resetPackagedReader();
    auto& files = stage::FileUtils::shared();
    std::string oldRoot = files.getResourceRoot();
    auto oldPaths = files.getSearchPaths();
    TempFolder root;
    fs::create_directories(root.path() / "Velora");
    for (auto name : {"qtraining.sqlite", "tips.sqlite", "logdb.sqlite"})
        fs::copy_file(packaged.path() / name, root.path() / "Velora" / name);
    files.setResourceRoot(root.path().string());
    files.setSearchPaths({"Velora"});
    // Lookups made earlier may be cached, so the cache is purged after the paths change, and again
    // after they are restored; otherwise later tests could be sent into this temporary folder.
    files.purgeCachedEntries();

    // These checks are EXPECT, not ASSERT, because an early return would skip the restore below.
    EXPECT_TRUE(DatabaseFiles::provision());
    EXPECT_EQ(readBytes(writable.path() / "logdb.sqlite"), readBytes(packaged.path() / "logdb.sqlite"));
    EXPECT_NE(DAO::sharedObject(), nullptr);

    files.setResourceRoot(oldRoot);
    files.setSearchPaths(oldPaths);
    files.purgeCachedEntries();
}

// A workout of three stages of ten points each, stored through the store.
void storeWorkouts(DAO& dao, int count)
{
    // Workouts lie a day apart, stages a minute and points a second. With w = 1, s = 2, p = 3 the
    // stamp is 1772431200 + 86400 + 120 + 3 = 1772517723.
    for (int w = 0; w < count; ++w) {
        auto* log = QTrainingLog::create();
        log->settrainingId(w + 1);
        log->setTimeStamp(1772431200 + w * 86400);
        log->setExersises(stage::Array<QTrainingExerciseLog>::create());
        for (int s = 0; s < 3; ++s) {
            auto* stage = QTrainingExerciseLog::create();
            stage->setExerciseType(ExerciseTypeWalk);
            stage->setGpsData(stage::Array<QGPSLog>::create());
            for (int p = 0; p < 10; ++p) {
                auto* point = QGPSLog::create();
                point->setLatitude(52.5 + p * 1e-4);
                point->setTimeStamp(1772431200 + w * 86400 + s * 60 + p);
                stage->getGpsData()->add(point);
            }
            log->getExersises()->add(stage);
        }
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(dao.saveTraining(log).complete());
    }
}

// A new log holding twenty workouts, closed.
void freshLogOfTwentyWorkouts(const fs::path& folder)
{
    // provision() leaves an existing file alone, so the previous log, damaged or repaired, has to
    // be removed to get a new one.
    fs::remove(folder / "logdb.sqlite");
    ASSERT_TRUE(DatabaseFiles::provision());
    storeWorkouts(*DAO::sharedObject(), 20);
    // The store has to be closed before the caller rewrites the file, or an open connection could
    // go on using what it had already read.
    DAO::resetForTests();
}

// Two ways a log gets damaged.
void loseTheSecondHalf(const fs::path& p)
{
    // Keeps the first 60 percent: a log of 40,960 bytes is cut to 24,576. The header survives, so
    // the file still looks like SQLite but refers to pages that are gone.
    auto bytes = readBytes(p);
    bytes.resize(bytes.size() * 6 / 10);
    writeBytes(p, bytes);
}

void becomeAnotherProgramsDatabase(const fs::path& p)
{
    // The result is a sound SQLite database without the log's tables, so the repair cannot rely on
    // an integrity check alone to notice it.
    fs::remove(p);
    execSql(p.string(), "CREATE TABLE notes(text TEXT)");
}

// Lists the files whose names start with the kept-aside prefix; rfind with position 0 matches only
// at the start. Sorting gives a fixed order, which directory iteration does not promise.
std::vector<fs::path> keptAside(const fs::path& folder)
{
    std::vector<fs::path> kept;
    for (auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("logdb.damaged-", 0) == 0)
            kept.push_back(entry.path());
    std::sort(kept.begin(), kept.end());
    return kept;
}

TEST_F(ProvisioningTest, EmptyLogIsProvisionedAgain)
{
    writeBytes(writable.path() / "logdb.sqlite", {});
    // The repair only clears the way for an empty log: it reports emptyReplaced, and the
    // provision() that follows is what the test relies on for a usable file.
    auto repair = DatabaseFiles::repairLog(1772431200);
    EXPECT_TRUE(repair.emptyReplaced);
    EXPECT_TRUE(DatabaseFiles::provision());
    ASSERT_NE(DAO::sharedObject(), nullptr);
    storeWorkouts(*DAO::sharedObject(), 1);
    EXPECT_TRUE(keptAside(writable.path()).empty()) << "an empty file holds nothing to keep";
}

// Whatever damaged the log, its bytes are kept under a dated name, never over an
// earlier one, and a fresh log holds every workout that can still be read.
TEST_F(ProvisioningTest, DamagedLogIsKeptAsideAndWhatCanBeReadCarriedOver)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        int workouts; // carried over; -1: some rows, whatever survived
    } cases[] = {
        {"random bytes", [](const fs::path& p) { writeBytes(p, std::vector<uint8_t>(8192, 0x5a)); }, 0},
        {"another program's database", becomeAnotherProgramsDatabase, 0},
        {"the second half lost", loseTheSecondHalf, -1},
        {"a page in the middle overwritten",
         [](const fs::path& p) {
             // The length stays the same, so only the content can give the damage away. The log
             // must have at least 8,192 bytes, or the fill would run past the end; with 40,960 it
             // covers 20,480 up to 24,576.
             auto bytes = readBytes(p);
             std::fill(bytes.begin() + static_cast<long>(bytes.size() / 2),
                       bytes.begin() + static_cast<long>(bytes.size() / 2 + 4096), 0xff);
             writeBytes(p, bytes);
         },
         -1},
    };
    // Kept files pile up in the one folder from case to case, so the expected number goes 1, 2, 3,
    // 4. An overwritten earlier copy would leave it short.
    int expectedKept = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(freshLogOfTwentyWorkouts(writable.path()));
        c.damage(writable.path() / "logdb.sqlite");
        // Taken before the repair, which puts a fresh log under this name; the kept copy must
        // match these bytes exactly.
        const auto damagedBytes = readBytes(writable.path() / "logdb.sqlite");

        // Every case in the same second: the dated names must not collide.
        auto repair = DatabaseFiles::repairLog(1772431200);
        EXPECT_FALSE(repair.damage.empty());
        ASSERT_TRUE(repair.fresh);
        auto kept = keptAside(writable.path());
        ASSERT_EQ(kept.size(), static_cast<size_t>(++expectedKept));
        EXPECT_EQ(readBytes(repair.keptAs), damagedBytes);
        // The stamp is 20,514 whole days plus 21,600 seconds, hence 060000 in UTC. Only the start
        // is compared, because names from the same second need something more to differ.
        EXPECT_EQ(fs::path(repair.keptAs).filename().string().rfind("logdb.damaged-20260302-060000", 0), 0u);

        DAO* dao = DAO::sharedObject();
        ASSERT_NE(dao, nullptr);
        const int workouts = dao->getTotalLogsCountWithDeleted();
        EXPECT_EQ(workouts, repair.copied.workouts);
        // How many rows survive a torn file depends on how its pages are laid out, so those cases
        // ask only that something was carried over.
        if (c.workouts >= 0)
            EXPECT_EQ(workouts, c.workouts);
        else
            EXPECT_GT(repair.copied.workouts + repair.copied.stages + repair.copied.points, 0) << repair.describe();
        // Twenty were stored, so a higher count would mean that a workout was copied twice.
        EXPECT_LE(workouts, 20);
        EXPECT_EQ(queryValue(file("logdb.sqlite"), "PRAGMA integrity_check"), "ok");
        // Only whole records: no stage without its workout, no point without its stage.
        EXPECT_EQ(queryValue(file("logdb.sqlite"), "SELECT count(*) FROM exerciselog WHERE traininglogid NOT IN "
                                                   "(SELECT id FROM traininglog)"),
                  "0");
        EXPECT_EQ(queryValue(file("logdb.sqlite"), "SELECT count(*) FROM gpslog WHERE exerciselogid NOT IN "
                                                   "(SELECT id FROM exerciselog)"),
                  "0");
        EXPECT_NE(repair.describe().find(std::to_string(repair.copied.workouts) + " workouts"), std::string::npos);
        storeWorkouts(*dao, 1); // and the next workout is stored
        // Closes the store before the next case deletes and rebuilds the file.
        DAO::resetForTests();
    }
}

// A damaged log takes nothing else with it that can be read: the settings, medals,
// music choice and accounts come along, and what cannot be read stays as a fresh
// log has it.
TEST_F(ProvisioningTest, SalvageCarriesTheProfileMedalsAndAccountsOver)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        bool profileKept;
    } cases[] = {
        {"the second half lost", loseTheSecondHalf, true},
        {"another program's database", becomeAnotherProgramsDatabase, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(freshLogOfTwentyWorkouts(writable.path()));
        const std::string log = file("logdb.sqlite");
        execSql(log, "UPDATE user_profile SET app_runs = 7, metric_system = 0, volume_progress = 33, gps_on = 0");
        execSql(log, "INSERT INTO achievments_recieved(workout_id, achieve_recieved) VALUES (3, 2)");
        // The table is emptied first, so the name read back later can only come from this row.
        execSql(log, "DELETE FROM fb_data; INSERT INTO fb_data(fb_id, fb_name) VALUES ('42', 'Ana')");
        execSql(log, "INSERT INTO connectedNetworks(networkId) VALUES (2)");
        c.damage(writable.path() / "logdb.sqlite");

        auto repair = DatabaseFiles::repairLog(1772431200);
        ASSERT_TRUE(repair.fresh);
        ASSERT_NE(DAO::sharedObject(), nullptr);
        // A fresh log brings a profile row of its own. The salvaged one has to take its place,
        // since adding it would make the count 2.
        EXPECT_EQ(queryValue(log, "SELECT count(*) FROM user_profile"), "1") << "one profile, never none";
        if (c.profileKept) {
            EXPECT_EQ(queryValue(log,
                                 "SELECT app_runs || '/' || metric_system || '/' || volume_progress || '/' || gps_on "
                                 "FROM user_profile"),
                      "7/0/33/0");
            EXPECT_EQ(queryValue(log, "SELECT workout_id || ':' || achieve_recieved FROM achievments_recieved"), "3:2");
            EXPECT_EQ(queryValue(log, "SELECT fb_name FROM fb_data"), "Ana");
            EXPECT_EQ(queryValue(log, "SELECT networkId FROM connectedNetworks"), "2");
            // The four tables written above are the least that must be counted; others may come
            // along too.
            EXPECT_GE(repair.copied.otherTables, 4);
        } else {
            EXPECT_EQ(queryValue(log, "SELECT app_runs FROM user_profile"), "0");
            EXPECT_EQ(repair.copied.otherTables, 0);
        }
        EXPECT_EQ(queryValue(log, "PRAGMA integrity_check"), "ok");
        storeWorkouts(*DAO::sharedObject(), 1);
        DAO::resetForTests();
    }
}

// Not damaged, only busy: a log another program holds is left where it is.
TEST_F(ProvisioningTest, LockedLogIsNotTakenForDamaged)
{
    ASSERT_TRUE(DatabaseFiles::provision());
    sqlite3* holder = nullptr;
    // A second connection made directly through SQLite plays the other program. BEGIN EXCLUSIVE
    // keeps even readers out of a log with a rollback journal, so the repair meets a busy file and
    // cannot examine it.
    ASSERT_EQ(sqlite3_open(file("logdb.sqlite").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; UPDATE user_profile SET app_runs = 5;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    auto repair = DatabaseFiles::repairLog(1772431200);
    sqlite3_exec(holder, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_TRUE(repair.damage.empty());
    EXPECT_TRUE(keptAside(writable.path()).empty());
}

TEST_F(ProvisioningTest, WritabilityIsCheckedBeforeAWorkout)
{
    ASSERT_TRUE(DatabaseFiles::provision());
    // Set before the store is opened, and short, so that the locked check below fails after about
    // 50 ms. The setting is static, so the test ends by putting 3000 back for the tests after it.
    DAO::setBusyTimeout(50);
    DAO* dao = DAO::sharedObject();
    ASSERT_NE(dao, nullptr);
    EXPECT_EQ(dao->checkWritable(), std::nullopt);
    EXPECT_EQ(dao->getAppRuns(), 0) << "the check changes nothing";

    dao->setLogReadOnlyForTests(true);
    auto readOnly = dao->checkWritable();
    ASSERT_TRUE(readOnly);
    EXPECT_NE(readOnly->find("readonly"), std::string::npos) << *readOnly;
    dao->setLogReadOnlyForTests(false);

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file("logdb.sqlite").c_str(), &holder), SQLITE_OK);
    // BEGIN IMMEDIATE reserves writing but still lets others read, so a check that only read the
    // log would miss it.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    auto locked = dao->checkWritable();
    // The lock is released before the result is asserted, so a failed ASSERT cannot leave the log
    // held.
    sqlite3_exec(holder, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    ASSERT_TRUE(locked);
    EXPECT_NE(locked->find("locked"), std::string::npos) << *locked;
    // Neither refusal sticks: once the lock is gone the same store is writable again.
    EXPECT_EQ(dao->checkWritable(), std::nullopt);
    DAO::setBusyTimeout(3000);
}

// The message names the real cause, not a guess about the package.
TEST_F(ProvisioningTest, FailedProvisioningSaysWhy)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* cause;
    } cases[] = {
        {"a packaged file missing",
         [this] { DatabaseFiles::setPackagedReader([](const std::string&) { return std::vector<uint8_t>{}; }); },
         "the packaged qtraining.sqlite is missing or empty"},
        {"the folder is a file",
         [this] {
             // A path below a regular file makes the system answer "Not a directory", and that
             // text has to reach lastProblem().
             writeBytes(writable.path() / "blocker", {'x'});
             hostBackend.setInternalPath((writable.path() / "blocker").string());
         },
         "Not a directory"},
        {"no writable folder", [this] { hostBackend.setInternalPath(""); }, "no writable folder"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        EXPECT_FALSE(DatabaseFiles::provision());
        EXPECT_NE(DatabaseFiles::lastProblem().find(c.cause), std::string::npos) << DatabaseFiles::lastProblem();
        // Undoes whatever the case arranged, so each one starts with a working host and reader and
        // fails for its own cause only.
        hostBackend.setInternalPath(writable.path().string());
        DatabaseFiles::setPackagedReader([this](const std::string& name) { return readBytes(packaged.path() / name); });
    }
    // No case got a file into the folder, so this run copies all three, and its success has to
    // clear the last problem.
    EXPECT_TRUE(DatabaseFiles::provision());
    EXPECT_EQ(DatabaseFiles::lastProblem(), "");
}

} // namespace
