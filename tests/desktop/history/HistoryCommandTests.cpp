// velora history on databases with known workouts: order, ids, times and zones,
// figures, medals, totals, units, deleted workouts left out, and the errors of a
// folder without a store.

#include "ChildProgram.h"
#include "SqlQuery.h"
#include "WorkoutTestBed.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProgram;
using testsupport::ProgramResult;

// Runs the program at VELORA_PROGRAM as a child process and returns its exit code, output and
// error text. The tests can steer it only by arguments, environment variables and the files in the
// data folder.
ProgramResult velora(std::vector<std::string> args) { return ChildProgram::run(VELORA_PROGRAM, args); }

// Central European time as a rule, so no test depends on the machine's zone or its tzdata.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

// Sets TZ for as long as the object lives and puts the earlier state back at the end of the scope.
// It has to be a named local that outlives the velora() calls it is meant for, because the child
// takes its zone from the environment at start.
class LocalZone {
public:
    explicit LocalZone(const char* zone)
    {
        // The old value is copied into a string before setenv runs, since the pointer from getenv
        // may no longer be valid once the variable changes.
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        ::setenv("TZ", zone, 1);
    }
    ~LocalZone()
    {
        // A variable that was unset is removed again rather than set to an empty string, which the
        // C library does not treat as the same thing.
        if (m_old)
            ::setenv("TZ", m_old->c_str(), 1);
        else
            ::unsetenv("TZ");
    }

private:
    // Empty when TZ was not set at all, which differs from holding an empty string.
    std::optional<std::string> m_old;
};

// The language the program reads from the environment, as LocalZone the zone.
class LocalLanguage {
public:
    // LC_ALL is used because it overrides LANG and the single LC_ variables, so the machine's own
    // settings cannot change the result.
    explicit LocalLanguage(const char* locale)
    {
        if (const char* old = std::getenv("LC_ALL"))
            m_old = old;
        ::setenv("LC_ALL", locale, 1);
    }
    ~LocalLanguage()
    {
        if (m_old)
            ::setenv("LC_ALL", m_old->c_str(), 1);
        else
            ::unsetenv("LC_ALL");
    }

private:
    // As in LocalZone, no value means that the variable was unset and must be unset again.
    std::optional<std::string> m_old;
};

class History : public ::testing::Test {
protected:
    // The rows get the ids 1, 2 and 3 in the order of insertion, and the tests address them by
    // these ids. The deleted third row has the latest time stamp, so a listing that failed to
    // filter it would show it first and add its 9000 m to the totals.
    void SetUp() override
    {
        m_dir = testsupport::makeTempFolder("velora-history");
        testsupport::createSchemaDatabases(m_dir);
        // The workouts below refer to this day through training_id 1, and the listing names it
        // Week 1 Day 3.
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
        // With an error code remove_all reports a failure instead of throwing, so a folder that
        // cannot be removed does not fail the test.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    fs::path m_dir;
};

TEST_F(History, JsonListsVisibleWorkoutsNewestFirstWithTotals)
{
    // The zone is fixed before the program starts. The newest workout is stored as 06:00 UTC,
    // which the winter rule of kBerlin turns into 07:00 with offset +01:00.
    LocalZone zone(kBerlin);
    ProgramResult result = velora({"history", "--json", "--data", m_dir.string()});
    // An assertion that stops the test, because parsing the output of a failed run would only
    // throw and hide the error text.
    ASSERT_EQ(result.code, 0) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["unit"], "km");
    // Must stop the test on a wrong size, as the elements 0 and 1 are read below without another
    // check.
    ASSERT_EQ(json["workouts"].size(), 2u);
    const auto& newest = json["workouts"][0];
    EXPECT_EQ(newest["id"], 2);
    EXPECT_EQ(newest["date"], "2026-03-03");
    EXPECT_EQ(newest["start"], "2026-03-03T07:00:00+01:00");
    EXPECT_EQ(newest["zone"], "CET");
    EXPECT_EQ(newest["week"], 1);
    EXPECT_EQ(newest["day"], 3);
    EXPECT_EQ(newest["distance"], "2.50");
    EXPECT_EQ(newest["time"], "15:00");
    // 900 s over 2.5 km are 360 s per kilometre, so 06:00.
    EXPECT_EQ(newest["pace"], "06:00");
    EXPECT_EQ(newest["achievement"], "gold");
    // A single workout counts minutes and seconds, so an hour reads 60:00, while the total below
    // counts hours and minutes: 3600 s + 900 s = 4500 s, or 1:15.
    EXPECT_EQ(json["workouts"][1]["time"], "60:00");
    EXPECT_EQ(json["totals"]["workouts"], 2);
    // 6000 m + 2500 m; the deleted 9000 m stay out.
    EXPECT_EQ(json["totals"]["distance_m"], 8500);
    EXPECT_EQ(json["totals"]["time"], "1:15");
}

TEST_F(History, TableInTheStoredUnit)
{
    LocalZone zone(kBerlin);
    // No unit flag is passed below, so the miles can come only from this profile value.
    testsupport::execSql(m_dir / "logdb.sqlite", "UPDATE user_profile SET metric_system=0;");
    ProgramResult result = velora({"history", "--data", m_dir.string()});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.out.find("min/mi"), std::string::npos) << result.out;
    // 2500 m is 1.55 mi at 09:39 a mile.
    EXPECT_NE(result.out.find("     2  2026-03-03 07:00 CET  Week 1 Day 3        1.55    15:00      09:39  gold"),
              std::string::npos)
        << result.out;
    // The total is converted from the sum in metres: 8500 / 1609.344 = 5.28.
    EXPECT_NE(result.out.find("Total: 2 workouts, 5.28 mi, 1:15 hours"), std::string::npos) << result.out;
}

TEST_F(History, EmptyStoreAndMissingOrDamagedFolder)
{
    // The rows stay in the table and are only marked, so this checks that a store with nothing
    // visible counts as empty and not as an error.
    testsupport::execSql(m_dir / "logdb.sqlite", "UPDATE traininglog SET deleted=1;");
    ProgramResult empty = velora({"history", "--data", m_dir.string()});
    EXPECT_EQ(empty.code, 0);
    EXPECT_NE(empty.out.find("No workouts stored yet"), std::string::npos);

    ProgramResult missing = velora({"history", "--data", (m_dir / "nothing-here").string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("no workouts stored"), std::string::npos) << missing.err;
    // Asking for a listing must not create the folder it was pointed at, or a mistyped path would
    // leave an empty store behind.
    EXPECT_FALSE(fs::exists(m_dir / "nothing-here"));

    // Not a database: reported, and the file is left as it was.
    const std::string garbage = "this is not a database, but someone's file";
    {
        // The stream is a temporary, so the text is flushed and the file closed at the end of this
        // statement, before the child opens it. Truncating removes the real database first.
        std::ofstream(m_dir / "logdb.sqlite", std::ios::trunc) << garbage;
    }
    ProgramResult damaged = velora({"history", "--data", m_dir.string()});
    EXPECT_EQ(damaged.code, 1) << damaged.out;
    EXPECT_FALSE(damaged.err.empty());
    std::ifstream in(m_dir / "logdb.sqlite");
    // Compares the whole content, so a header or schema written into the damaged file would show
    // up here.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

// Each row names its own start: the local zone (summer time too) or UTC when asked.
TEST_F(History, StartTimesInTheLocalZoneOrUtc)
{
    // 2026-07-01T12:00:00Z: summer time in Berlin.
    testsupport::execSql(m_dir / "logdb.sqlite", "UPDATE traininglog SET timestamp=1782907200 WHERE id=1;");
    // Workout 1 now starts in July and workout 2 still in March, so one listing needs both offsets
    // of the rule: 12:00 UTC becomes 14:00 CEST and 06:00 UTC becomes 07:00 CET. Workout 1 also
    // becomes the newest, which shows that the order follows the time stamp and not the id.
    LocalZone zone(kBerlin);
    struct Case {
        std::vector<std::string> flags;
        const char* newest;
        const char* older;
    } cases[] = {
        {{}, "2026-07-01 14:00 CEST", "2026-03-03 07:00 CET"},
        {{"--utc"}, "2026-07-01 12:00 UTC", "2026-03-03 06:00 UTC"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.newest);
        std::vector<std::string> args = {"history", "--data", m_dir.string()};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        ProgramResult table = velora(args);
        ASSERT_EQ(table.code, 0) << table.err;
        // The padded id is part of the search text, so the time must stand in the row of the right
        // workout.
        const size_t newest = table.out.find(std::string("     1  ") + c.newest);
        const size_t older = table.out.find(std::string("     2  ") + c.older);
        EXPECT_NE(newest, std::string::npos) << table.out;
        EXPECT_NE(older, std::string::npos) << table.out;
        EXPECT_LT(newest, older) << "newest first";
        // Zones of different lengths (CEST, CET) keep the columns under their heads.
        std::istringstream lines(table.out);
        std::string line;
        // The first line holds the column heads; the rows read after it are compared with the
        // position found there.
        std::getline(lines, line);
        const size_t column = line.find("Plan day");
        // Stops after the two workouts, because the lines after them have no plan day column.
        for (int row = 0; row < 2 && std::getline(lines, line); ++row)
            EXPECT_EQ(line.find("Week"), column) << line;
    }
    // TZ still names Berlin here, so the Z at the end shows that --utc wins over the local zone.
    ProgramResult json = velora({"history", "--json", "--utc", "--data", m_dir.string()});
    ASSERT_EQ(json.code, 0) << json.err;
    EXPECT_EQ(nlohmann::json::parse(json.out)["workouts"][0]["start"], "2026-07-01T12:00:00Z");
}

// The medal a workout earned itself, by its completion; not its plan day's best.
TEST_F(History, EachWorkoutShowsItsOwnMedal)
{
    // Values on both sides of the limit: 75 is still gold and 74.9 already silver. The plan day
    // keeps the gold from SetUp throughout, so a silver result cannot have been taken from the
    // day's best.
    struct Case {
        double percent;
        const char* medal;
    } cases[] = {{100, "gold"}, {75, "gold"}, {74.9, "silver"}, {30, "silver"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.percent);
        // Only workout 2, the newest, changes; workout 1 stays at 100 percent and must remain gold
        // in each round.
        testsupport::execSql(m_dir / "logdb.sqlite",
                             "UPDATE traininglog SET competedPercent=" + std::to_string(c.percent) + " WHERE id=2;");
        ProgramResult result = velora({"history", "--json", "--data", m_dir.string()});
        ASSERT_EQ(result.code, 0) << result.err;
        const auto json = nlohmann::json::parse(result.out);
        EXPECT_EQ(json["workouts"][0]["achievement"], c.medal);
        EXPECT_EQ(json["workouts"][1]["achievement"], "gold");
    }
}

// --metric and --imperial choose the unit of this listing only; the profile keeps its own.
TEST_F(History, UnitsFromTheProfileOrTheFlags)
{
    // Each unit is reached once from the profile alone and once by a flag against the profile, so
    // a flag that had no effect would fail the last two rows.
    struct Case {
        int profile;
        std::vector<std::string> flags;
        const char* unit;
        const char* distance;
    } cases[] = {
        {1, {}, "km", "2.50"},
        {0, {}, "mi", "1.55"},
        {1, {"--imperial"}, "mi", "1.55"},
        {0, {"--metric"}, "km", "2.50"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.unit + std::string(" from ") + std::to_string(c.profile));
        testsupport::execSql(m_dir / "logdb.sqlite",
                             "UPDATE user_profile SET metric_system=" + std::to_string(c.profile) + ";");
        std::vector<std::string> args = {"history", "--json", "--data", m_dir.string()};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        ProgramResult result = velora(args);
        ASSERT_EQ(result.code, 0) << result.err;
        const auto json = nlohmann::json::parse(result.out);
        EXPECT_EQ(json["unit"], c.unit);
        EXPECT_EQ(json["workouts"][0]["distance"], c.distance);
        // Read back after the run, to show that a flag did not write its unit into the profile.
        EXPECT_EQ(testsupport::queryValue(m_dir / "logdb.sqlite", "SELECT metric_system FROM user_profile"),
                  std::to_string(c.profile));
    }
    // The two flags contradict each other, so the program must refuse them and print no listing,
    // instead of letting one win.
    ProgramResult both = velora({"history", "--metric", "--imperial", "--data", m_dir.string()});
    EXPECT_NE(both.code, 0);
    EXPECT_EQ(both.out, "");
}

// The plain forms (history, its flags, --data FOLDER) start without the commands
// library; the same request written another way (--data=FOLDER) goes through the
// full command line. Both must print the same bytes, in any locale.
TEST_F(History, PlainAndFullCommandLinesPrintTheSame)
{
    const std::string dir = m_dir.string();
    const std::vector<std::vector<std::string>> flagSets
        = {{"--json"}, {}, {"--json", "--utc"}, {"--metric"}, {"--imperial", "--json"}};
    for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8"}) {
        // Lives for one round of the loop, so the old LC_ALL is back before the next locale is
        // set.
        LocalLanguage language(locale);
        for (const auto& flags : flagSets) {
            // The full form differs in two ways: the folder is joined to --data by an equals sign,
            // and it stands before the command name.
            std::vector<std::string> plain = {"history"}, full = {"--data=" + dir, "history"};
            plain.insert(plain.end(), flags.begin(), flags.end());
            full.insert(full.end(), flags.begin(), flags.end());
            plain.insert(plain.end(), {"--data", dir});
            SCOPED_TRACE(locale + (" history " + testing::PrintToString(flags)));
            const ProgramResult a = velora(plain), b = velora(full);
            // Checked first, as two runs failing in the same way would pass the comparisons below.
            ASSERT_EQ(a.code, 0) << a.err;
            EXPECT_EQ(a.code, b.code);
            EXPECT_EQ(a.out, b.out);
            EXPECT_EQ(a.err, b.err);
        }
    }
    // The decimal comma shows the locale reached the plain listing's numbers.
    LocalLanguage german("de_DE.UTF-8");
    // The quotes belong to the search text because distances are JSON strings; a bare 2,50 would
    // not be valid as a JSON number. The --metric flag makes 2500 m read 2,50 whatever the profile
    // says.
    EXPECT_NE(velora({"history", "--json", "--metric", "--data", dir}).out.find("\"2,50\""), std::string::npos);
}

// A plain listing needs nothing of the commands library: the program copied where
// no lib/ is beside it still lists, and every other command says what is missing.
TEST_F(History, APlainListingRunsWithoutTheCommandsLibrary)
{
    // Lies inside the test folder, so TearDown removes the copy too.
    const fs::path alone = m_dir / "alone" / "bin";
    fs::create_directories(alone);
    fs::copy_file(VELORA_PROGRAM, alone / "velora");
    const std::string program = (alone / "velora").string();
    const std::vector<std::string> args = {"history", "--json", "--data", m_dir.string()};

    const ProgramResult copied = ChildProgram::run(program, args);
    ASSERT_EQ(copied.code, 0) << copied.err;
    // The copy must print the same as the program in its usual place, not merely succeed.
    EXPECT_EQ(copied.out, velora(args).out);

    // Even --version needs the library, so the copy has to fail with a message on the error stream
    // and leave standard output empty.
    const ProgramResult other = ChildProgram::run(program, {"--version"});
    EXPECT_EQ(other.code, 1);
    EXPECT_EQ(other.out, "");
    EXPECT_NE(other.err.find("velora: cannot open the commands library"), std::string::npos) << other.err;
}

// Each workout holds the largest 32-bit int, so the sum of four is 8589934588. Added up in 32 bits
// it would wrap to -4, which makes the fault plain to see. The start times differ by a second.
TEST_F(History, TotalsOfHugeWorkoutsDoNotWrapAround)
{
    testsupport::execSql(m_dir / "logdb.sqlite",
                         "DELETE FROM traininglog; INSERT INTO traininglog(training_id, timestamp, distance, duration, "
                         "training_type, competedPercent, sequenceNum, deleted) VALUES "
                         "(1, 1772431200, 2147483647, 2147483647, 1, 100, 2, 0),"
                         "(1, 1772431201, 2147483647, 2147483647, 1, 100, 2, 0),"
                         "(1, 1772431202, 2147483647, 2147483647, 1, 100, 2, 0),"
                         "(1, 1772431203, 2147483647, 2147483647, 1, 100, 2, 0);");
    ProgramResult json = velora({"history", "--json", "--data", m_dir.string()});
    ASSERT_EQ(json.code, 0) << json.err;
    const auto totals = nlohmann::json::parse(json.out)["totals"];
    // The LL suffix makes the expected product a long long; with a plain 4 the multiplication
    // itself would overflow int.
    EXPECT_EQ(totals["distance_m"].get<long long>(), 4LL * INT_MAX);
    EXPECT_EQ(totals["duration_s"].get<long long>(), 4LL * INT_MAX);
    EXPECT_EQ(totals["distance"], "8589934.59");
    // 8589934588 s are 2386092 full hours and 3388 s, which is 56 minutes with the last 28 s
    // dropped.
    EXPECT_EQ(totals["time"], "2386092:56");
    ProgramResult table = velora({"history", "--data", m_dir.string()});
    EXPECT_NE(table.out.find("Total: 4 workouts, 8589934.59 km, 2386092:56 hours"), std::string::npos) << table.out;
}

// A workout stored without a time stamp is listed by history and written by export
// alike, never silently left out of one.
TEST_F(History, AWorkoutWithoutATimeStampIsListedAndExported)
{
    testsupport::execSql(m_dir / "logdb.sqlite", "UPDATE traininglog SET timestamp=NULL WHERE id=1;");
    ProgramResult json = velora({"history", "--json", "--data", m_dir.string()});
    ASSERT_EQ(json.code, 0) << json.err;
    const auto workouts = nlohmann::json::parse(json.out)["workouts"];
    ASSERT_EQ(workouts.size(), 2u);
    // The workout without a time comes after the dated one, although its id is lower.
    EXPECT_EQ(workouts[1]["id"], 1);
    // The key carries an explicit null, so a reader of the JSON can tell a missing time from a
    // real one.
    EXPECT_TRUE(workouts[1]["start"].is_null());
    ProgramResult table = velora({"history", "--data", m_dir.string()});
    EXPECT_NE(table.out.find("     1  (no time stamp)"), std::string::npos) << table.out;

    const fs::path out = m_dir / "routes";
    for (const char* format : {"tcx", "csv"}) {
        SCOPED_TRACE(format);
        // Each format starts without the folder, so a file left by the round before cannot satisfy
        // the checks. Removing a path that does not exist is no error.
        fs::remove_all(out);
        ProgramResult all
            = velora({"export", "--all", "--format", format, "--out", out.string(), "--data", m_dir.string()});
        EXPECT_EQ(all.code, 0) << all.err;
        EXPECT_NE(all.out.find("Exported 2 workouts"), std::string::npos) << all.out;
        // With no date to build the name from, the file name starts with undated instead.
        EXPECT_TRUE(fs::exists(out / (std::string("undated_week1-day3.") + format))) << all.out;
        // The export of all workouts has just written this file, so the second export to the same
        // name is run with --force.
        ProgramResult one = velora(
            {"export", "--id", "1", "--format", format, "--out", out.string(), "--force", "--data", m_dir.string()});
        EXPECT_EQ(one.code, 0) << one.err;
        ProgramResult piped
            = velora({"export", "--id", "1", "--format", format, "--out", "-", "--data", m_dir.string()});
        EXPECT_EQ(piped.code, 0) << piped.err;
        // Opened as binary so that the bytes are compared unchanged. Equality also shows that no
        // status message is mixed into the piped output.
        std::ifstream file(out / (std::string("undated_week1-day3.") + format), std::ios::binary);
        EXPECT_EQ(piped.out, std::string(std::istreambuf_iterator<char>(file), {})) << "the same as the file";
    }
}

} // namespace
