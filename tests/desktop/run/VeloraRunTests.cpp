// velora run, end to end: the program runs a plan day on a temporary data
// directory, and the stored rows and the host log are checked against the plan,
// the GPX file and the cue rules.

#include "ChildProgram.h"
#include "desktop/host/GpxTrack.h"
#include "engine/FixCheck.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Result = testsupport::ProgramResult;

Result velora(const std::vector<std::string>& args) { return testsupport::ChildProgram::run(VELORA_PROGRAM, args); }

using Row = std::vector<std::string>;

std::vector<Row> query(const fs::path& file, const std::string& sql)
{
    std::vector<Row> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            Row row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                auto* text = sqlite3_column_text(st, i);
                row.push_back(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
            rows.push_back(row);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

std::vector<nlohmann::json> hostLog(const fs::path& file)
{
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::string fixture() { return std::string(VELORA_FIXTURES_DIR) + "/polar-run-1hz.gpx"; }

class VeloraRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/velora-run-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path data() const { return m_dir / "data"; }
    fs::path log() const { return data() / "logdb.sqlite"; }
    fs::path plan() const { return data() / "qtraining.sqlite"; }

    // The planned stages of day 1 as (kind, seconds), in order.
    std::vector<std::pair<int, int>> dayOneStages()
    {
        std::vector<std::pair<int, int>> stages;
        for (auto& r : query(plan(), "SELECT e.exercise_type, e.duration FROM exercises e JOIN workingdays w ON "
                                     "e.training_id = w.id WHERE w.trainingtype = 1 AND w.sequencenum = 0 "
                                     "ORDER BY e.sequence_num"))
            stages.emplace_back(std::stoi(r[0]), std::stoi(r[1]));
        return stages;
    }
    // Sound id to cue kind, from the plan's sounds table.
    std::map<int, int> soundKinds()
    {
        std::map<int, int> kinds;
        for (auto& r : query(plan(), "SELECT sound_id, action_id FROM sounds"))
            kinds[std::stoi(r[0])] = std::stoi(r[1]);
        return kinds;
    }
    // The cues of the host log as (workout second, kind), the start cue at 0.
    std::vector<std::pair<double, int>> cues(const fs::path& file)
    {
        std::vector<std::pair<double, int>> out;
        auto kinds = soundKinds();
        double begin = -1;
        for (auto& line : hostLog(file)) {
            if (line["method"] != "playSound")
                continue;
            double t = line["t"].get<double>();
            if (begin < 0)
                begin = t;
            std::string name = line["args"][0].get<std::string>();
            EXPECT_EQ(name.substr(0, 2), "en");
            out.emplace_back(t - begin, kinds[std::stoi(name.substr(2))]);
        }
        return out;
    }
    fs::path m_dir;
};

// The cues a workout of these stages plays when nothing interrupts it.
std::vector<std::pair<int, int>> expectedCues(const std::vector<std::pair<int, int>>& stages)
{
    std::vector<std::pair<int, int>> cues = {{0, 10}};
    int total = 0;
    for (auto& s : stages)
        total += s.second;
    int at = 0;
    for (size_t i = 0; i + 1 < stages.size(); ++i) {
        at += stages[i].second;
        cues.emplace_back(at, stages[i + 1].first);
    }
    cues.emplace_back(total / 2 - 10, 12);
    cues.emplace_back(total / 4 * 3 - 5, 13);
    cues.emplace_back(total, 11);
    std::sort(cues.begin(), cues.end());
    return cues;
}

} // namespace

TEST_F(VeloraRun, DayOneOnTheRecordedRunStoresTheFileAndPlaysEveryCueOnItsSecond)
{
    fs::path hostLogFile = m_dir / "host.jsonl";
    Result r = velora({"run", "--day", "1", "--gpx", fixture(), "--speed", "max", "--data", data().string(),
                       "--host-log", hostLogFile.string(), "--clock", "1700000000"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Running"), std::string::npos);
    EXPECT_NE(r.out.find("Total"), std::string::npos);

    auto stages = dayOneStages();
    ASSERT_FALSE(stages.empty());
    auto workouts = query(log(), "SELECT id, distance, duration, competedPercent FROM traininglog");
    ASSERT_EQ(workouts.size(), 1u);
    auto stored = query(log(), "SELECT exercisetype, duration FROM exerciselog ORDER BY id");
    ASSERT_EQ(stored.size(), stages.size());
    int total = 0;
    for (size_t i = 0; i < stages.size(); ++i) {
        EXPECT_EQ(std::stoi(stored[i][0]), stages[i].first) << i;
        EXPECT_EQ(std::stoi(stored[i][1]), stages[i].second) << i;
        total += stages[i].second;
    }
    EXPECT_EQ(std::stoi(workouts[0][2]), total);
    EXPECT_DOUBLE_EQ(std::stod(workouts[0][3]), 100.0);

    // The points are a stretch of the file's fixes, one after another, rounded to
    // six decimals, less the fixes no runner could have reached from the last one
    // kept (the recording jumps 57 m in 1.1 s once).
    std::string error;
    auto track = desktop::GpxTrack::load(fixture(), error);
    ASSERT_TRUE(track) << error;
    const auto& fixes = track->fixes();
    auto points = query(log(), "SELECT latitude, longitude, distancefromprevious FROM gpslog ORDER BY id");
    // About one a second (the recording has a few gaps).
    ASSERT_GT(points.size(), static_cast<size_t>(total * 0.95));
    auto rounded = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6f", v);
        return std::stod(text);
    };
    auto matches = [&](const desktop::GpxFix& fix, const std::vector<std::string>& point) {
        return rounded(fix.latitude) == std::stod(point[0]) && rounded(fix.longitude) == std::stod(point[1]);
    };
    auto metresBetween = [](const desktop::GpxFix& a, const desktop::GpxFix& b) {
        double metres = 0;
        GeographicLib::Geodesic::WGS84().Inverse(a.latitude, a.longitude, b.latitude, b.longitude, metres);
        return static_cast<double>(static_cast<float>(metres));
    };
    size_t first = fixes.size();
    for (size_t i = 0; i < fixes.size(); ++i)
        if (matches(fixes[i], points[0])) {
            first = i;
            break;
        }
    ASSERT_LT(first + points.size(), fixes.size());
    double expected = 0, storedSum = std::stod(points[0][2]);
    size_t kept = first, refused = 0;
    for (size_t k = 1; k < points.size(); ++k) {
        size_t i = kept + 1;
        for (; i < fixes.size() && !matches(fixes[i], points[k]); ++i) {
            double reach = FixCheck::MaxRunnerSpeed * (fixes[i].time - fixes[kept].time) + FixCheck::NoiseMetres;
            EXPECT_GT(metresBetween(fixes[i], fixes[kept]), reach) << "fix " << i << " was left out";
            ++refused;
        }
        ASSERT_LT(i, fixes.size()) << "point " << k << " is not a fix of the file";
        expected += metresBetween(fixes[i], fixes[kept]);
        storedSum += std::stod(points[k][2]);
        kept = i;
    }
    EXPECT_EQ(refused, 2u);
    EXPECT_NEAR(storedSum, expected, 0.01);
    EXPECT_EQ(std::stol(workouts[0][1]), static_cast<long>(expected));

    // Every cue at its second: the start, each stage, halfway, three quarters, done.
    auto heard = cues(hostLogFile);
    auto wanted = expectedCues(stages);
    ASSERT_EQ(heard.size(), wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
        EXPECT_EQ(heard[i].second, wanted[i].second) << "cue " << i;
        EXPECT_NEAR(heard[i].first, wanted[i].first, 0.05) << "cue " << i;
    }
}

TEST_F(VeloraRun, TheSameWorkoutIsStoredAtEverySpeed)
{
    auto rows = [&](const fs::path& dir) {
        std::vector<Row> all;
        for (const char* sql : {"SELECT timestamp, distance, duration, competedPercent FROM traininglog",
                                "SELECT exercisetype, duration, distance FROM exerciselog ORDER BY id",
                                "SELECT longitude, latitude, timestamp, distancefromprevious FROM gpslog ORDER BY id"})
            for (auto& r : query(dir / "logdb.sqlite", sql))
                all.push_back(r);
        return all;
    };
    fs::path fast = m_dir / "fast", paced = m_dir / "paced";
    ASSERT_EQ(velora({"run", "--day", "1", "--speed", "max", "--data", fast.string(), "--clock", "1700000000"}).code,
              0);
    ASSERT_EQ(velora({"run", "--day", "1", "--speed", "900", "--data", paced.string(), "--clock", "1700000000"}).code,
              0);
    auto a = rows(fast), b = rows(paced);
    EXPECT_GT(a.size(), 1000u);
    EXPECT_EQ(a, b);
}

TEST_F(VeloraRun, TheBackgroundSkipsTheCuesOfLateStagesAndCatchesUp)
{
    fs::path hostLogFile = m_dir / "host.jsonl";
    // Indoors, so only the host's 10-second background clock drives the workout.
    Result r = velora({"run", "--day", "1", "--indoor", "--speed", "max", "--background", "405:300", "--data",
                       data().string(), "--host-log", hostLogFile.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    auto stages = dayOneStages();
    auto stored = query(log(), "SELECT duration FROM exerciselog ORDER BY id");
    ASSERT_EQ(stored.size(), stages.size());
    for (size_t i = 0; i < stages.size(); ++i)
        EXPECT_EQ(std::stoi(stored[i][0]), stages[i].second);
    EXPECT_EQ(query(log(), "SELECT competedPercent FROM traininglog")[0][0], "100.0");
    EXPECT_TRUE(query(log(), "SELECT * FROM gpslog").empty());

    // Stage changes while in the background come up to 10 s late: no cue. Before
    // and after it, every cue plays on its second.
    auto heard = cues(hostLogFile);
    std::set<std::pair<int, int>> heardSet;
    for (auto& [t, kind] : heard) {
        EXPECT_FALSE(t > 405 && t < 705) << "cue " << kind << " at " << t;
        heardSet.insert({static_cast<int>(std::lround(t)), kind});
    }
    for (auto& cue : expectedCues(stages)) {
        if (cue.first < 405 || cue.first > 706) {
            EXPECT_TRUE(heardSet.count(cue)) << "missing cue " << cue.second << " at " << cue.first;
        }
    }

    int steps = 0, starts = 0, ends = 0;
    for (auto& line : hostLog(hostLogFile)) {
        steps += line["method"] == "notifySmthChanged";
        starts += line["method"] == "startBackground";
        ends += line["method"] == "removeNotifications";
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(steps, 30);
}

// The recorded run with one fix at latitude 0, longitude 0 in its middle: the jump
// is refused, and the workout stores what the file without it gives.
TEST_F(VeloraRun, AFixAtZeroZeroInTheMiddleOfATrackAddsNoDistance)
{
    std::ifstream in(fixture());
    std::stringstream text;
    text << in.rdbuf();
    std::string gpx = text.str();
    size_t middle = gpx.find("<trkpt", gpx.size() / 3);
    ASSERT_NE(middle, std::string::npos);
    size_t timeAt = gpx.find("<time>", middle) + 6;
    std::string time = gpx.substr(timeAt, gpx.find("</time>", timeAt) - timeAt);
    gpx.insert(middle, "<trkpt lat=\"0\" lon=\"0\"><time>" + time + "</time></trkpt>");
    fs::path withZero = m_dir / "with-zero.gpx";
    std::ofstream(withZero) << gpx;

    auto distance = [&](const fs::path& file, const std::string& folder) {
        Result r = velora({"run", "--day", "1", "--gpx", file.string(), "--speed", "max", "--headless", "--data",
                           (m_dir / folder).string(), "--clock", "1700000000"});
        EXPECT_EQ(r.code, 0) << r.err;
        return std::stol(query(m_dir / folder / "logdb.sqlite", "SELECT distance FROM traininglog")[0][0]);
    };
    long plain = distance(fixture(), "plain");
    long zero = distance(withZero, "zero");
    EXPECT_GT(plain, 1000);
    // One fix of the file is displaced by the extra one at most.
    EXPECT_NEAR(static_cast<double>(zero), static_cast<double>(plain), 10.0);
}

// A million fixes 2 ms apart, all inside the workout (generated here, 81 MB): the
// file streams in, the replay reports ten a second as a receiver would, and the
// workout is stored with the distance of the path.
TEST_F(VeloraRun, AMillionFixesTwoMillisecondsApartStoreTheWorkoutAtOnce)
{
    fs::path file = m_dir / "million-2ms.gpx";
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_TRUE(out);
        std::fputs(
            "<?xml version=\"1.0\"?><gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n",
            out);
        for (long i = 0; i < 1000000; ++i) {
            long ms = i * 2;
            // Due north at 1.39 m/s (2.5e-8 degrees every 2 ms).
            std::fprintf(
                out, "<trkpt lat=\"%.8f\" lon=\"8.8\"><time>2020-10-26T%02ld:%02ld:%02ld.%03ldZ</time></trkpt>\n",
                53.1 + static_cast<double>(i) * 2.5e-8, ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
        }
        std::fputs("</trkseg></trk></gpx>\n", out);
        std::fclose(out);
    }
    Result r = velora(
        {"run", "--day", "1", "--gpx", file.string(), "--speed", "max", "--headless", "--data", data().string()});
    fs::remove(file);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(query(log(), "SELECT competedPercent FROM traininglog")[0][0], "100.0");
    int total = 0;
    for (auto& stage : dayOneStages())
        total += stage.second;
    long points = std::stol(query(log(), "SELECT count(*) FROM gpslog")[0][0]);
    EXPECT_NEAR(static_cast<double>(points), total * 10.0, 20.0);
    // About 1.39 m/s for the whole workout.
    long metres = std::stol(query(log(), "SELECT distance FROM traininglog")[0][0]);
    EXPECT_NEAR(static_cast<double>(metres), total * 1.39, total * 1.39 * 0.01);
}

// A phone forgotten in a drawer for 31 years: the clock skips the idle background,
// the workout is stored whole, and the run ends at once.
TEST_F(VeloraRun, ABackgroundOfDecadesEndsAtOnceWithTheWorkoutStored)
{
    Result r = velora(
        {"run", "--day", "1", "--speed", "max", "--headless", "--background", "400:1e9", "--data", data().string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Workout stored"), std::string::npos) << r.out;
    EXPECT_EQ(query(log(), "SELECT competedPercent FROM traininglog")[0][0], "100.0");
    auto stages = dayOneStages();
    auto stored = query(log(), "SELECT duration FROM exerciselog ORDER BY id");
    ASSERT_EQ(stored.size(), stages.size());
    for (size_t i = 0; i < stages.size(); ++i)
        EXPECT_EQ(std::stoi(stored[i][0]), stages[i].second);
}

TEST_F(VeloraRun, BadArgumentsAndFilesGiveOneLineAndLoseNothing)
{
    // A workout already stored must survive every failed run.
    ASSERT_EQ(velora({"run", "--day", "2", "--indoor", "--speed", "max", "--data", data().string()}).code, 0);
    ASSERT_EQ(query(log(), "SELECT count(*) FROM traininglog")[0][0], "1");

    auto write = [&](const std::string& name, const std::string& text) {
        fs::path p = m_dir / name;
        std::ofstream(p) << text;
        return p.string();
    };
    std::string malformed = write("malformed.gpx", "<gpx><trk><trkseg><trkpt lat=\"1\"");
    std::string empty = write("empty.gpx", "");
    std::string untimed = write("untimed.gpx", "<gpx><trk><trkseg><trkpt lat=\"52\" lon=\"13\"/></trkseg></trk></gpx>");
    std::string nanTime
        = write("nan-time.gpx", "<gpx><trk><trkseg><trkpt lat=\"52\" lon=\"13\"><time>2020-01-01T00:00:nanZ"
                                "</time></trkpt></trkseg></trk></gpx>");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{"--gpx", malformed}, "not valid XML"},
        {{"--gpx", empty}, "not valid XML"},
        {{"--gpx", untimed}, "has no <time>"},
        {{"--gpx", nanTime}, "unreadable time"},
        {{"--gpx", (m_dir / "missing.gpx").string()}, "cannot read GPX file"},
        {{"--day", "28"}, "days 1 to 27"},
        {{"--day", "3:4"}, "day 1 to 3"},
        {{"--speed", "fast"}, "--speed"},
        {{"--speed", "0"}, "--speed"},
        {{"--speed", "1e-300"}, "from 0.01 to 1000000"},
        {{"--speed", "1e300"}, "from 0.01 to 1000000"},
        {{"--background", "10"}, "AT:SECONDS"},
        {{"--background", "400:1e300"}, "at most 10000000000"},
        {{"--lang", "xx"}, "--lang"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"run", "--data", data().string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The defaults for what the case leaves out.
        for (const char* option : {"--day", "--speed"})
            if (std::find(c.args.begin(), c.args.end(), option) == c.args.end())
                args.insert(args.end(), {option, option == std::string("--day") ? "1" : "max"});
        Result r = velora(args);
        EXPECT_EQ(r.code, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // The cause in one line, then the pointer to the help.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
        EXPECT_NE(r.err.find("\ntry 'velora run --help'\n"), std::string::npos) << r.err;
    }
    EXPECT_EQ(query(log(), "SELECT count(*) FROM traininglog")[0][0], "1");
    EXPECT_EQ(query(log(), "SELECT count(*) FROM gpslog")[0][0], "0");

    Result missingDay = velora({"run", "--speed", "max"});
    EXPECT_NE(missingDay.code, 0);
    Result version = velora({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_NE(version.out.find("velora"), std::string::npos);
}

namespace {

// Starts the program with its output on a pipe; the caller reads and reaps it.
pid_t spawnPiped(const std::vector<std::string>& args, int& readEnd, bool ignoreInterrupt = false)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        if (!std::freopen("/dev/null", "w", stderr))
            _exit(126);
        // As a shell starts a background job.
        if (ignoreInterrupt)
            std::signal(SIGINT, SIG_IGN);
        std::string program = VELORA_PROGRAM;
        std::vector<std::string> copy = args;
        std::vector<char*> argv{program.data()};
        for (auto& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(fds[1]);
    readEnd = fds[0];
    return pid;
}

// Reads lines until one starts with `prefix` (true) or the pipe closes (false).
bool readUntilLine(int fd, const std::string& prefix)
{
    std::string line;
    char c = 0;
    while (read(fd, &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (line.rfind(prefix, 0) == 0)
            return true;
        line.clear();
    }
    return false;
}

} // namespace

// Ctrl-C headless ends the workout as a window's closing does: stored at once
// (not left in the journal for the next start), its results printed, and the
// process ended by the signal as the shell expects.
TEST_F(VeloraRun, StopSignalsStoreTheWorkoutAtOnceHeadless)
{
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const std::string before = fs::exists(log()) ? query(log(), "SELECT count(*) FROM traininglog")[0][0] : "0";
        int out = -1;
        pid_t pid = spawnPiped(
            {"run", "--day", "1", "--indoor", "--speed", "120", "--headless", "--data", data().string()}, out);
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(readUntilLine(out, "Warm up"));
        kill(pid, signal);
        const bool printed = readUntilLine(out, "Workout stored");
        close(out);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(printed);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(std::stoi(query(log(), "SELECT count(*) FROM traininglog")[0][0]), std::stoi(before) + 1);
        EXPECT_FALSE(fs::exists(data() / "workout-journal.sqlite"));
    }
}

TEST_F(VeloraRun, AnInterruptIgnoredAtTheStartStaysIgnored)
{
    int out = -1;
    pid_t pid = spawnPiped(
        {"run", "--day", "1", "--indoor", "--speed", "60", "--finish", "200", "--headless", "--data", data().string()},
        out, true);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(readUntilLine(out, "Warm up"));
    kill(pid, SIGINT);
    const bool printed = readUntilLine(out, "Workout stored");
    close(out);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(printed);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Finished where it was told to, not where the interrupt came.
    EXPECT_GE(std::stoi(query(log(), "SELECT duration FROM traininglog")[0][0]), 195);
}

TEST_F(VeloraRun, IndoorAndImperialHoldForThatRunOnlyHoweverItEnds)
{
    ASSERT_EQ(velora({"run", "--day", "1", "--indoor", "--speed", "max", "--data", data().string()}).code, 0);
    auto stored = [&] { return query(log(), "SELECT outdoor, metric_system FROM user_profile"); };
    const auto before = stored();
    ASSERT_EQ(before.size(), 1u);

    Result imperial
        = velora({"run", "--day", "1", "--indoor", "--imperial", "--speed", "max", "--data", data().string()});
    ASSERT_EQ(imperial.code, 0) << imperial.err;
    EXPECT_NE(imperial.out.find("min/mi"), std::string::npos) << imperial.out;
    EXPECT_EQ(stored(), before);

    // Stopped halfway by any signal, even one it cannot catch: the settings stand,
    // and the lines printed so far reached the pipe as they were made.
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        int out = -1;
        pid_t pid = spawnPiped(
            {"run", "--day", "1", "--indoor", "--imperial", "--speed", "120", "--data", data().string()}, out);
        ASSERT_GT(pid, 0);
        const bool startLine = readUntilLine(out, "Week 1 Day 1");
        const bool statusLine = readUntilLine(out, "Warm up");
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        close(out);
        EXPECT_TRUE(startLine) << "signal " << signal;
        EXPECT_TRUE(statusLine) << "signal " << signal << ": a status line arrives while the run goes on";
        EXPECT_TRUE(WIFSIGNALED(status)) << "signal " << signal;
        EXPECT_EQ(stored(), before) << "signal " << signal;
    }

    // Another program holding the log locked while the run starts.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(log().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    int out = -1;
    pid_t pid
        = spawnPiped({"run", "--day", "1", "--indoor", "--imperial", "--speed", "max", "--data", data().string()}, out);
    ASSERT_GT(pid, 0);
    usleep(300000);
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    readUntilLine(out, "\x01"); // to the end of its output
    close(out);
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(stored(), before) << "a lock at the start";
}

// The outcome velora run reports is the one the run screen handed to the results:
// a store that fails half way through the save is no stored workout.
TEST_F(VeloraRun, AStoreThatFailsHalfWaySaysWhatItKept)
{
    Result first = velora({"run", "--day", "1", "--speed", "max", "--headless", "--data", data().string()});
    ASSERT_EQ(first.code, 0) << first.err;
    const size_t stagesBefore = query(log(), "SELECT id FROM exerciselog").size();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(log().c_str(), &db), SQLITE_OK);
    const std::string trigger = "CREATE TRIGGER fail_half BEFORE INSERT ON exerciselog WHEN (SELECT count(*) FROM "
                                "exerciselog) >= "
                                + std::to_string(stagesBefore + 2)
                                + " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;";
    EXPECT_EQ(sqlite3_exec(db, trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    Result second = velora({"run", "--day", "1", "--speed", "max", "--headless", "--data", data().string()});
    EXPECT_NE(second.code, 0);
    EXPECT_NE(second.err.find("the workout was stored only in part"), std::string::npos) << second.err;
    EXPECT_EQ(second.out.find("Workout stored"), std::string::npos) << second.out;
    EXPECT_EQ(query(log(), "SELECT id FROM exerciselog").size(), stagesBefore + 2) << "what was kept stays";
}
