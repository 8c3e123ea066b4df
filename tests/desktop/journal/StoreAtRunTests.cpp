// velora run against a store that cannot take the whole workout: it says so before
// the workout when the log cannot be written at all, and after it says what was
// kept rather than "Workout stored" when only a part was.

#include "ChildProgram.h"
#include "WorkoutTestBed.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProgram;

struct StoreAtRun : ::testing::Test {
    fs::path data = testsupport::makeTempFolder("velora-store-at-run");
    void TearDown() override { fs::remove_all(data); }
    testsupport::ProgramResult run(const char* day = "1")
    {
        return ChildProgram::run(VELORA_PROGRAM,
                                 {"run", "--day", day, "--speed", "max", "--headless", "--data", data.string()});
    }
};

TEST_F(StoreAtRun, PartOfAWorkoutIsNotReportedAsStored)
{
    ASSERT_EQ(run().code, 0);
    // The points of every walking stage are refused, as a disk with no room for them.
    testsupport::execSql(data / "logdb.sqlite", "CREATE TRIGGER refuse BEFORE INSERT ON gpslog WHEN NEW.exerciselogid "
                                                "IN (SELECT id FROM exerciselog WHERE exercisetype = 2) "
                                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    auto result = run();
    EXPECT_NE(result.code, 0);
    EXPECT_EQ(result.out.find("Workout stored"), std::string::npos) << result.out;
    EXPECT_NE(result.err.find("the workout was stored only in part"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("without their GPS points"), std::string::npos) << result.err;
}

TEST_F(StoreAtRun, LogThatCannotBeWrittenIsFoundBeforeTheWorkout)
{
    ASSERT_EQ(run().code, 0);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((data / "logdb.sqlite").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    auto result = run("2");
    sqlite3_exec(holder, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_NE(result.code, 0);
    EXPECT_NE(result.err.find("cannot be written"), std::string::npos) << result.err;
    EXPECT_EQ(result.out.find("Starting in"), std::string::npos) << "no workout was begun";
    EXPECT_EQ(testsupport::rowCount(data / "logdb.sqlite", "traininglog"), 1);
}

TEST_F(StoreAtRun, EmptyLogIsProvisionedAgain)
{
    std::ofstream(data / "logdb.sqlite").flush();
    ASSERT_EQ(fs::file_size(data / "logdb.sqlite"), 0u);
    auto result = run();
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.out.find("empty file; a fresh one was made"), std::string::npos) << result.out;
    EXPECT_EQ(testsupport::rowCount(data / "logdb.sqlite", "traininglog"), 1);
}

} // namespace
