// velora run --music, end to end: a workout on a fresh data directory plays the
// test folder, and the host log shows the player's calls, the songs that played
// and ended by themselves, and the pauses of the workout.

#include "ChildProgram.h"
#include "SqlQuery.h"
#include "MusicTestLibrary.h"
#include "WorkoutTestBed.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#ifdef VELORA_PROGRAM

namespace {

namespace fs = std::filesystem;

struct LogLine {
    std::string kind, method;
    nlohmann::json args;
};

std::vector<LogLine> readHostLog(const fs::path& file)
{
    std::vector<LogLine> lines;
    std::ifstream in(file);
    std::string text;
    while (std::getline(in, text)) {
        auto json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded() || json.value("class", "") != "com/korvane/utils/SoundsAndroid")
            continue;
        if (json.value("method", "") == "playSound")
            continue;
        lines.push_back(
            {json.value("kind", ""), json.value("method", ""), json.value("args", nlohmann::json::array())});
    }
    return lines;
}

size_t count(const std::vector<LogLine>& lines, const std::string& kind, const std::string& method)
{
    size_t n = 0;
    for (const LogLine& line : lines)
        n += line.kind == kind && line.method == method;
    return n;
}

TEST(VeloraRunMusic, TheWorkoutPlaysSkipsAndPausesTheChosenMusic)
{
    fs::path dir = testsupport::makeTempFolder("velora-run-music");
    musictest::TestLibrary library = musictest::makeLibrary(dir);
    const fs::path log = dir / "host.jsonl";
    // 30 times real time: the warm-up's first minute takes two real seconds, in which
    // the fifth-of-a-second songs end one after another.
    const std::string command = std::string("'") + VELORA_PROGRAM + "' run --day 1 --speed 30 --headless --data '"
                                + (dir / "data").string() + "' --music '" + library.root.string() + "' --host-log '"
                                + log.string() + "' --pause 20:10 --finish 50 > '" + (dir / "out").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(dir / "out").rdbuf();

    const std::vector<LogLine> lines = readHostLog(log);
    EXPECT_EQ(count(lines, "call", "setShuffleAll"), 1u) << "no music stored: the whole folder, shuffled";
    // Started when the run screen opens, paused and resumed with the workout, paused at the end.
    EXPECT_EQ(count(lines, "call", "startPauseMusic"), 4u);
    EXPECT_EQ(count(lines, "player", "paused"), 2u);
    EXPECT_EQ(count(lines, "player", "resumed"), 1u);
    EXPECT_GE(count(lines, "player", "ended"), 2u) << "songs ended by themselves";
    EXPECT_EQ(count(lines, "callback", "musicChanged"), count(lines, "player", "ended"));
    EXPECT_GE(count(lines, "player", "playing"), 3u);
    for (const LogLine& line : lines) {
        if (line.kind == "player" && line.method == "playing") {
            EXPECT_EQ(line.args[2].get<std::string>().rfind(library.root.string(), 0), 0u)
                << "only songs of the folder: " << line.args;
        }
    }

    std::ifstream out(dir / "out");
    std::string printed((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(printed.find("Workout stored"), std::string::npos) << printed;
    fs::remove_all(dir);
}

TEST(VeloraRunMusic, AtFullSpeedSongsEndOnTheRunsClock)
{
    fs::path dir = testsupport::makeTempFolder("velora-run-music-max");
    musictest::TestLibrary library = musictest::makeLibrary(dir);
    const fs::path log = dir / "host.jsonl";
    // Fifty simulated seconds take a fraction of a real one: the songs end by the
    // workout's clock, not by the sound card's.
    const std::string command = std::string("'") + VELORA_PROGRAM + "' run --day 1 --speed max --headless --data '"
                                + (dir / "data").string() + "' --music '" + library.root.string() + "' --host-log '"
                                + log.string() + "' --finish 50 > '" + (dir / "out").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(dir / "out").rdbuf();
    const std::vector<LogLine> lines = readHostLog(log);
    EXPECT_GE(count(lines, "player", "ended"), 10u);
    EXPECT_EQ(count(lines, "callback", "musicChanged"), count(lines, "player", "ended"));
    fs::remove_all(dir);
}

TEST(VeloraRunMusic, AFolderThatIsNotThereIsRefusedBeforeAnythingIsTouched)
{
    fs::path dir = testsupport::makeTempFolder("velora-run-music-missing");
    const std::string command = std::string("'") + VELORA_PROGRAM + "' run --day 1 --speed max --headless --data '"
                                + (dir / "data").string() + "' --music '" + (dir / "nothing").string() + "' > '"
                                + (dir / "out").string() + "' 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    std::ifstream out(dir / "out");
    std::string printed((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(printed.find("--music"), std::string::npos) << printed;
    EXPECT_FALSE(fs::exists(dir / "data"));
    fs::remove_all(dir);
}

// --music shuffles the whole folder when no music is stored, for that run only:
// the stored choice is never written, so even a kill cannot leave it changed.
TEST(VeloraRunMusic, TheRunOnlyShuffleNeverReachesTheStoreHoweverTheRunEnds)
{
    fs::path dir = testsupport::makeTempFolder("velora-run-music-kill");
    musictest::TestLibrary library = musictest::makeLibrary(dir);
    const std::string data = (dir / "data").string();
    ASSERT_EQ(testsupport::ChildProgram::run(VELORA_PROGRAM, {"run", "--day", "1", "--speed", "max", "--headless",
                                                              "--data", data, "--music", library.root.string()})
                  .code,
              0);
    const fs::path log = dir / "data" / "logdb.sqlite";
    const std::string stored = testsupport::queryValue(log, "SELECT current_playing FROM music");
    ASSERT_EQ(stored, "0") << "no music stored";
    for (int signal : {SIGKILL, SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        testsupport::ChildProgram run(VELORA_PROGRAM, {"run", "--day", "1", "--speed", "30", "--headless", "--data",
                                                       data, "--music", library.root.string()});
        run.start();
        for (int i = 0; i < 600 && run.outputSoFar().find("Warm up") == std::string::npos; ++i)
            usleep(20000);
        ASSERT_NE(run.outputSoFar().find("Warm up"), std::string::npos) << "the workout is under way";
        run.kill(signal);
        run.wait();
        EXPECT_EQ(testsupport::queryValue(log, "SELECT current_playing FROM music"), stored);
    }
    fs::remove_all(dir);
}

} // namespace

#endif
