// Several velora runs into one folder at once: each finished run is stored once,
// whole; no journal is taken for damaged or removed under a running workout.

#include "ChildProgram.h"
#include "SqlQuery.h"
#include "WorkoutTestBed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProgram;
using Clock = std::chrono::steady_clock;

std::vector<std::string> runArgs(const fs::path& data, const std::string& day, const char* speed)
{
    return {"--verbose", "run", "--day", day, "--speed", speed, "--headless", "--data", data.string()};
}

TEST(ConcurrentRuns, EachFinishedRunIsStoredOnceAndWhole)
{
    fs::path data = testsupport::makeTempFolder("velora-concurrent");
    // Provisioned by the first start of all four.
    constexpr int kLoops = 4, kRunsEach = 6;
    // Threads write straight into results without a lock. That holds because the vector has its
    // full size before any thread starts and slot l * 6 + r belongs to one run alone: loop 2, run
    // 3 writes slot 15. The loop number is captured by value, since l changes while the threads
    // run.
    std::vector<std::thread> loops;
    std::vector<testsupport::ProgramResult> results(kLoops * kRunsEach);
    for (int l = 0; l < kLoops; ++l)
        loops.emplace_back([&, l] {
            // The day moves on by one for each run and loop, so loop 2 trains days 3, 1, 2, 3, 1,
            // 2 while loop 1 is a day behind it.
            for (int r = 0; r < kRunsEach; ++r)
                results[l * kRunsEach + r]
                    = ChildProgram::run(VELORA_PROGRAM, runArgs(data, std::to_string(1 + (l + r) % 3), "max"));
        });
    for (auto& loop : loops)
        loop.join();
    for (auto& result : results) {
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_NE(result.out.find("Workout stored"), std::string::npos) << result.out;
        EXPECT_EQ(result.err.find("damaged"), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("cannot be made"), std::string::npos) << result.err;
    }
    const fs::path log = data / "logdb.sqlite";
    // 4 loops of 6 runs must give 24 rows: a lost run makes fewer, one stored twice makes more.
    EXPECT_EQ(testsupport::queryValue(log, "SELECT count(*) FROM traininglog"), std::to_string(results.size()));
    EXPECT_EQ(testsupport::queryValue(log, "SELECT count(*) FROM traininglog WHERE competedPercent < 100"), "0")
        << "no partial copies";
    EXPECT_FALSE(fs::exists(data / "workout-journal.sqlite"));
    fs::remove_all(data);
}

// Day 2 runs in one process; day 3 started in another neither stores nor removes
// day 2's journal, and after a kill day 2 is recovered.
TEST(ConcurrentRuns, SecondStartLeavesTheRunningWorkoutsJournal)
{
    fs::path data = testsupport::makeTempFolder("velora-second-start");
    fs::path journal = data / "workout-journal.sqlite";
    // At speed 1 the first run lasts in real time, so it is still in its workout while the second
    // one goes through at full speed.
    ChildProgram first(VELORA_PROGRAM, runArgs(data, "2", "1"));
    first.start();
    auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!fs::exists(journal) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(journal)) << first.outputSoFar();
    std::this_thread::sleep_for(std::chrono::seconds(1));

    auto second = ChildProgram::run(VELORA_PROGRAM, runArgs(data, "3", "max"));
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_NE(second.err.find("this workout runs without a journal"), std::string::npos) << second.err;
    // Looked at after the second process has ended, so a removal during its exit would show too.
    EXPECT_TRUE(fs::exists(journal));

    // SIGKILL cannot be caught, so the first run gets no chance to store its workout or tidy up.
    // Waiting for it makes sure the process is gone before the next one starts.
    first.kill(SIGKILL);
    first.wait();
    // The third run trains day 1 and the second trained day 3, so a row with sequenceNum 2 can
    // come from the killed run alone.
    auto third = ChildProgram::run(VELORA_PROGRAM, runArgs(data, "1", "max"));
    EXPECT_NE(third.out.find("An interrupted workout was stored"), std::string::npos) << third.out << third.err;
    EXPECT_EQ(testsupport::queryValue(data / "logdb.sqlite", "SELECT count(*) FROM traininglog WHERE sequenceNum = 2"),
              "1");
    fs::remove_all(data);
}

} // namespace
