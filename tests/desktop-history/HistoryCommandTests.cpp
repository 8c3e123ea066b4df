// velora history on databases with known workouts: order, figures, totals, units,
// deleted workouts left out, and the errors of a folder without a store.

#include "ChildProgram.h"
#include "WorkoutTestBed.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProgram;
using testsupport::ProgramResult;

ProgramResult velora(std::vector<std::string> args) { return ChildProgram::run(VELORA_PROGRAM, args); }

// Builds a fresh store for each test, since the tests go on to change the unit, delete the
// workouts or overwrite the database.
class History : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = testsupport::makeTempFolder("velora-history");
        testsupport::createSchemaDatabases(m_dir);
        testsupport::addPlanDay(m_dir, 0, 2, 2, {{4, 600}});
        // Three workouts of plan day 1 (week 1 day 3): an hour of 6 km, 2.5 km in
        // 15 minutes (newest), and a deleted one; the day holds gold.
        testsupport::execSql(m_dir / "logdb.sqlite",
                             "INSERT INTO traininglog(training_id, timestamp, distance, duration, training_type, "
                             "competedPercent, sequenceNum, deleted) VALUES "
                             "(1, 1772431200, 6000, 3600, 1, 100, 2, 0),"
                             "(1, 1772517600, 2500, 900, 1, 100, 2, 0),"
                             "(1, 1772604000, 9000, 1000, 1, 100, 2, 1);"
                             "INSERT INTO achievments_recieved(achieve_recieved, workout_id) VALUES (2, 1);");
    }
    void TearDown() override
    {
        // The error_code form does not throw, so a folder that cannot be removed does not fail a
        // test that passed.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    fs::path m_dir;
};

// The figures follow from the rows in SetUp. The newest visible workout took 900 s for 2.5 km,
// which is 360 s or 06:00 a kilometre. The totals are 6000 + 2500 = 8500 m and 3600 + 900 = 4500
// s, shown as 1:15. The deleted 9000 m would show up in both the list and the totals.
TEST_F(History, JsonListsVisibleWorkoutsNewestFirstWithTotals)
{
    ProgramResult result = velora({"history", "--json", "--data", m_dir.string()});
    ASSERT_EQ(result.code, 0) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["unit"], "km");
    // Must hold before the indexing below: on a const array nlohmann::json does not check the
    // range.
    ASSERT_EQ(json["workouts"].size(), 2u);
    const auto& newest = json["workouts"][0];
    EXPECT_EQ(newest["date"], "2026-03-03");
    EXPECT_EQ(newest["week"], 1);
    EXPECT_EQ(newest["day"], 3);
    EXPECT_EQ(newest["distance"], "2.50");
    EXPECT_EQ(newest["time"], "15:00");
    EXPECT_EQ(newest["pace"], "06:00");
    EXPECT_EQ(newest["achievement"], "gold");
    // A single workout is written in minutes and seconds even at a full hour, while the total
    // below is in hours and minutes.
    EXPECT_EQ(json["workouts"][1]["time"], "60:00");
    EXPECT_EQ(json["totals"]["workouts"], 2);
    EXPECT_EQ(json["totals"]["distance_m"], 8500);
    EXPECT_EQ(json["totals"]["time"], "1:15");
}

// The stored metres stay as they are and only the profile's unit changes. The row is matched with
// its spaces, so a change of column widths fails here as well.
TEST_F(History, TableInTheStoredUnit)
{
    testsupport::execSql(m_dir / "logdb.sqlite", "UPDATE user_profile SET metric_system=0;");
    ProgramResult result = velora({"history", "--data", m_dir.string()});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.out.find("min/mi"), std::string::npos) << result.out;
    // 2500 m is 1.55 mi at 09:39 a mile.
    EXPECT_NE(result.out.find("2026-03-03  Week 1 Day 3        1.55    15:00      09:39  gold"), std::string::npos)
        << result.out;
    // 8500 m divided by 1609.344 is 5.28 miles, worked out from the metres and not from the
    // rounded rows.
    EXPECT_NE(result.out.find("Total: 2 workouts, 5.28 mi, 1:15 hours"), std::string::npos) << result.out;
}

// Goes through three states of the folder in an order that matters, as the last one destroys the
// database. A store with nothing visible is a normal answer with code 0, and only a store that is
// absent or unreadable gives 1.
TEST_F(History, EmptyStoreAndMissingOrDamagedFolder)
{
    testsupport::execSql(m_dir / "logdb.sqlite", "UPDATE traininglog SET deleted=1;");
    ProgramResult empty = velora({"history", "--data", m_dir.string()});
    EXPECT_EQ(empty.code, 0);
    EXPECT_NE(empty.out.find("No workouts stored yet"), std::string::npos);

    ProgramResult missing = velora({"history", "--data", (m_dir / "nothing-here").string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("no workouts stored"), std::string::npos) << missing.err;
    // Asking for the history must not create the folder it was asked about.
    EXPECT_FALSE(fs::exists(m_dir / "nothing-here"));

    // Not a database: reported, and the file is left as it was.
    const std::string garbage = "this is not a database, but someone's file";
    {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the program starts.
        std::ofstream(m_dir / "logdb.sqlite", std::ios::trunc) << garbage;
    }
    ProgramResult damaged = velora({"history", "--data", m_dir.string()});
    EXPECT_EQ(damaged.code, 1) << damaged.out;
    EXPECT_FALSE(damaged.err.empty());
    std::ifstream in(m_dir / "logdb.sqlite");
    // Compared byte by byte, so neither a repair nor a fresh database in its place would pass.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

} // namespace
