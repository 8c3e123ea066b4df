// kill -9 in the middle of a workout run at real-time speed: the next start stores
// all but the last few seconds of it, and nothing stored before is lost.

#include "ChildProgram.h"
#include "SqlQuery.h"
#include "WorkoutTestBed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProgram;
using Clock = std::chrono::steady_clock;

TEST(KilledWorkout, NextStartStoresAllButTheLastSecondsAndLosesNothingElse)
{
    fs::path data = testsupport::makeTempFolder("velora-killed");
    fs::path log = data / "logdb.sqlite";
    fs::path journal = data / "workout-journal.sqlite";
    auto before = ChildProgram::run(VELORA_PROGRAM,
                                    {"run", "--day", "1", "--speed", "max", "--headless", "--data", data.string()});
    ASSERT_EQ(before.code, 0) << before.err;
    // A fingerprint of the finished workout, three values joined by commas: GPS points, exercises
    // and duration. Whole tables may be counted here because the log holds one workout so far; the
    // comparison at the end has to pick out that workout's rows by id.
    const std::string storedBefore
        = testsupport::queryValue(log, "SELECT group_concat(n) FROM (SELECT count(*) AS n FROM gpslog "
                                       "UNION ALL SELECT count(*) FROM exerciselog UNION ALL SELECT "
                                       "duration FROM traininglog WHERE id=1)");

    ChildProgram workout(VELORA_PROGRAM, {"run", "--day", "2", "--speed", "1", "--headless", "--data", data.string()});
    workout.start();
    // The journal appears when the workout begins, after the countdown.
    auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!fs::exists(journal) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(journal)) << workout.outputSoFar();
    // Time is taken from the moment the journal was seen, which the polling above can place a
    // little after it was made.
    const auto began = Clock::now();
    std::random_device seed;
    // The moment of the kill differs from run to run, between 2 and 5 seconds, so that it does not
    // always hit the same point of the journal's writing. The trace puts the chosen time into any
    // failure message.
    std::uniform_int_distribution<int> millis(2000, 5000);
    const int killAfter = millis(seed);
    SCOPED_TRACE("killed " + std::to_string(killAfter) + " ms into the workout");
    std::this_thread::sleep_until(began + std::chrono::milliseconds(killAfter));
    workout.kill(SIGKILL);
    // Measured again after the kill instead of reusing killAfter, since a sleep may last longer
    // than asked.
    const double ran = std::chrono::duration<double>(Clock::now() - began).count();
    // Ending by this signal proves that the workout was cut off and had not finished or failed by
    // itself before.
    EXPECT_EQ(workout.wait().signal, SIGKILL);
    EXPECT_TRUE(fs::exists(journal));

    // The start-up's summary is in its diagnostic log.
    const fs::path report = data / "report.log";
    // This start is given no workout to run, so the second row in the log can only be the
    // recovered one.
    auto next = ChildProgram::run(VELORA_PROGRAM,
                                  {"--data", data.string(), "--headless", "--seconds", "4", "--log", report.string()});
    ASSERT_EQ(next.code, 0) << next.err;
    std::ifstream in(report);
    const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("interrupted workout: stored as log 2"), std::string::npos) << logged;
    EXPECT_NE(logged.find("notice shown: #11"), std::string::npos) << logged;

    EXPECT_EQ(testsupport::queryValue(log, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(testsupport::queryValue(log, "SELECT count(*) FROM traininglog"), "2");
    const double kept = std::stod(testsupport::queryValue(log, "SELECT duration FROM traininglog WHERE id=2"));
    EXPECT_GE(kept, ran - 5) << "at most the last 5 seconds are lost";
    // The stored duration may pass the measured time by a second at most: after 3.2 s, no more
    // than 4.2.
    EXPECT_LE(kept, ran + 1);
    EXPECT_EQ(testsupport::queryValue(log, "SELECT training_id FROM traininglog WHERE id=2"), "2");
    // The same three values as storedBefore, now limited to workout 1, because the recovered
    // workout has added its own points and exercises to the tables.
    EXPECT_EQ(testsupport::queryValue(
                  log, "SELECT group_concat(n) FROM (SELECT count(*) AS n FROM gpslog WHERE exerciselogid IN "
                       "(SELECT id FROM exerciselog WHERE traininglogid=1) UNION ALL SELECT count(*) FROM "
                       "exerciselog WHERE traininglogid=1 UNION ALL SELECT duration FROM traininglog WHERE id=1)"),
              storedBefore);
    // SQLite's write-ahead logging keeps -wal and -shm files beside a database. The journal counts
    // as removed when these are gone as well.
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_FALSE(fs::exists(journal.string() + suffix)) << suffix;
    fs::remove_all(data);
}

} // namespace
