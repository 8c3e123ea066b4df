// The velora program's start, run for real on temporary data directories: the first
// and second starts, a folder it cannot write, a damaged file, and its flags.

#include <sqlite3.h>

#include "ChildProgram.h"
#include "SqlQuery.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What one run of the program left behind, gathered by ProgramTest::velora.
struct Result {
    int code = -1;
    std::string out;
    std::string err;
    std::string report; // the diagnostic log, where the start-up's summary goes
    // Splits at newlines without an empty entry for the last one: "a\nb\n" gives two lines, and so
    // does "a\nb".
    std::vector<std::string> errLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(err);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

// A file that cannot be opened reads as an empty string, not as an error, so tests compare with
// known content or check that the file exists.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

using testsupport::queryValue;

// Gives each test its own root folder and runs the real program on a data folder below it.
// velora() is the one way in: it completes the arguments, waits for the child and returns its
// output together with the diagnostic log.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        // Draws names until one is free, so that leftovers of an earlier run are not picked up.
        do
            m_root = fs::temp_directory_path() / ("velora-program-" + std::to_string(random()));
        while (fs::exists(m_root));
        fs::create_directories(m_root);
        // Only named here, not created: the program has to make it, and a test can check that a
        // refused start did not.
        data = m_root / "data";
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    enum class Window { Never, WhenThereIsADisplay };

    // Runs velora with the arguments, headless unless a window is allowed, on the
    // test's data directory unless told not to.
    Result velora(std::vector<std::string> args, bool withData = true, Window window = Window::Never)
    {
        // These defaults go in front, so a test's own arguments keep their order behind them:
        // "--headless --data DIR --lang fr".
        if (withData)
            args.insert(args.begin(), {"--data", data.string()});
        if (window == Window::Never)
            args.insert(args.begin(), "--headless");
        // Searched only after the insertions above, since inserting into a vector invalidates its
        // iterators.
        auto given = std::find(args.begin(), args.end(), "--log");
        fs::path logFile = m_root / "report.log";
        // Without --log, or with --log as the last word and no value, a log under the root is
        // added. Otherwise the test's own path is used, so the report is read from where the
        // program wrote it.
        if (given == args.end() || given + 1 == args.end())
            args.insert(args.end(), {"--log", logFile.string()});
        else
            logFile = *(given + 1);
        // A second run in the same test must not be judged by the first one's report if it writes
        // none.
        fs::remove(logFile);
        testsupport::ProgramResult run = testsupport::ChildProgram::run(VELORA_PROGRAM, args);
        Result result;
        result.code = run.code;
        result.out = std::move(run.out);
        result.err = std::move(run.err);
        result.report = fs::exists(logFile) ? readText(logFile) : "";
        return result;
    }

    // The bytes as packaged, to compare with the copies in the data folder.
    static std::string packaged(const std::string& name) { return readText(fs::path(VELORA_PACKAGE_DIR) / name); }

    fs::path data;
    fs::path m_root;
};

// Two starts on the same folder: the first copies all three files and counts 0 runs, the second
// copies none and counts 1.
TEST_F(ProgramTest, FirstThenSecondStart)
{
    Result first = velora({});
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.err, "");
    // The start-up's summary is for developers: the log, never the user's output.
    EXPECT_EQ(first.out, "");
    EXPECT_NE(first.report.find("screen class 2 (hdpi)"), std::string::npos) << first.report;
    EXPECT_NE(first.report.find("design: 480 x 762, show all"), std::string::npos) << first.report;
    EXPECT_NE(first.report.find("provisioning: copied qtraining.sqlite, tips.sqlite, logdb.sqlite; kept none"),
              std::string::npos)
        << first.report;
    EXPECT_NE(first.report.find("store: ready"), std::string::npos);
    EXPECT_NE(first.report.find("app runs: 0"), std::string::npos);
    EXPECT_NE(first.report.find("first start: yes"), std::string::npos);
    EXPECT_NE(first.report.find("running scene: stage::Scene [MainMenu"), std::string::npos) << first.report;
    // Equality byte for byte also shows that the first start changed nothing in its copies, the
    // log included.
    for (const char* name : {"qtraining.sqlite", "tips.sqlite", "logdb.sqlite"})
        EXPECT_EQ(readText(data / name), packaged(name)) << name;
    EXPECT_EQ(queryValue(data / "logdb.sqlite", "SELECT app_runs FROM user_profile"), "0");

    // Taken between the two starts; the same time afterwards shows that the second one left the
    // plan file alone.
    auto planTime = fs::last_write_time(data / "qtraining.sqlite");
    Result second = velora({});
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_NE(second.report.find("provisioning: copied none; kept qtraining.sqlite, tips.sqlite, logdb.sqlite"),
              std::string::npos)
        << second.report;
    EXPECT_NE(second.report.find("app runs: 1"), std::string::npos) << second.report;
    EXPECT_NE(second.report.find("first start: no"), std::string::npos);
    EXPECT_NE(second.report.find("welcome popup: not shown"), std::string::npos);
    EXPECT_EQ(fs::last_write_time(data / "qtraining.sqlite"), planTime);
    EXPECT_EQ(queryValue(data / "logdb.sqlite", "SELECT app_runs FROM user_profile"), "1");
}

TEST_F(ProgramTest, ShortRunStopsBeforeTheStartUpWaitEnds)
{
    // The frame is 360 wide and the design 320, which gives the content scale 360 / 320 = 1.125
    // expected below.
    Result result = velora({"--seconds", "1", "--frame", "360x640"});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.report.find("screen class 1 (mdpi)"), std::string::npos) << result.report;
    // Narrower than the class's design: letterboxed, so no control is cut at the sides.
    EXPECT_NE(result.report.find("design: 320 x 465, show all, content scale 1.125"), std::string::npos)
        << result.report;
    // Files are copied only after the start-up wait. One second ends within it, so the loader is
    // still the running scene and no log database exists.
    EXPECT_NE(result.report.find("provisioning: not yet"), std::string::npos);
    EXPECT_NE(result.report.find("LoaderController"), std::string::npos) << result.report;
    EXPECT_FALSE(fs::exists(data / "logdb.sqlite"));
}

TEST_F(ProgramTest, UnwritableFolderGivesOneMessageAndTheAppRuns)
{
    // A plain file where a parent folder should be makes creating the data folder fail for every
    // user, whatever permissions the tests run with.
    writeText(m_root / "blocker", "not a folder");
    data = m_root / "blocker" / "data";
    Result result = velora({});
    // A missing store is no reason to stop: the program tells the user in one line, reaches the
    // main menu and exits with 0.
    EXPECT_EQ(result.code, 0);
    ASSERT_EQ(result.errLines().size(), 1u) << result.err;
    EXPECT_NE(result.err.find("velora: "), std::string::npos);
    EXPECT_NE(result.err.find("could not be copied"), std::string::npos) << result.err;
    EXPECT_NE(result.report.find("store: not provisioned"), std::string::npos) << result.report;
    EXPECT_NE(result.report.find("running scene: stage::Scene [MainMenu"), std::string::npos) << result.report;
    EXPECT_EQ(readText(m_root / "blocker"), "not a folder");
}

TEST_F(ProgramTest, DamagedLogGivesOneMessageAndIsKeptAside)
{
    fs::create_directories(data);
    // A SQLite file begins with a fixed header, so 3000 times x cannot be opened as a database.
    // Only the log is put there; plan and tips are absent, as on a clean install.
    std::string damaged(3000, 'x');
    writeText(data / "logdb.sqlite", damaged);
    Result result = velora({});
    EXPECT_EQ(result.code, 0);
    ASSERT_EQ(result.errLines().size(), 1u) << result.err;
    EXPECT_NE(result.err.find("was damaged"), std::string::npos) << result.err;
    // Nothing can be recovered from such content, so the message counts 0 workouts.
    EXPECT_NE(result.err.find("0 workouts"), std::string::npos) << result.err;
    EXPECT_NE(result.report.find("store: ready"), std::string::npos) << result.report;
    EXPECT_NE(result.report.find("notice shown: #12"), std::string::npos) << result.report;
    int kept = 0;
    // The name after the prefix is not fixed, so the folder is searched. rfind with position 0
    // matches only at the start of the name.
    for (auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().rfind("logdb.damaged-", 0) == 0) {
            // The file set aside must hold the damaged bytes unchanged.
            EXPECT_EQ(readText(entry.path()), damaged);
            ++kept;
        }
    // Exactly one: neither lost nor set aside twice.
    EXPECT_EQ(kept, 1);
    EXPECT_NE(readText(data / "logdb.sqlite"), damaged);
    // The missing plan files are still provided.
    EXPECT_EQ(readText(data / "qtraining.sqlite"), packaged("qtraining.sqlite"));
}

TEST_F(ProgramTest, WindowShowsTheAppInRealTime)
{
    // SDL's dummy driver needs no display and still takes frames.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Long enough to get past the loader to the main menu, which the one-second run above does not
    // reach.
    Result result = velora({"--seconds", "3.5"}, true, Window::WhenThereIsADisplay);
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(result.code, 0) << result.err;
    // Without a window the program falls back to headless and says so in its report; that depends
    // on the machine, so the test is skipped, not failed.
    if (result.report.find("headless") != std::string::npos)
        GTEST_SKIP() << "SDL could not open a window here";
    EXPECT_NE(result.report.find("in a window"), std::string::npos) << result.report;
    EXPECT_NE(result.report.find("running scene: stage::Scene [MainMenu"), std::string::npos) << result.report;
    EXPECT_TRUE(fs::exists(data / "logdb.sqlite"));
}

TEST_F(ProgramTest, BadFlagsGiveOneLineAndTheHelpHint)
{
    // In order: a frame without a height, a width of zero, an unknown language, a run of no length
    // and an unknown flag.
    const std::vector<std::vector<std::string>> cases
        = {{"--frame", "480"}, {"--frame", "0x800"}, {"--lang", "xx"}, {"--seconds", "0"}, {"--nonsense"}};
    for (const auto& args : cases) {
        Result result = velora(args);
        EXPECT_EQ(result.code, 2) << args[0];
        // Has to be an ASSERT, because the next check indexes the second line.
        ASSERT_EQ(result.errLines().size(), 2u) << args[0] << ": " << result.err;
        EXPECT_EQ(result.errLines()[1], "try 'velora --help'") << args[0];
        EXPECT_EQ(result.out, "") << args[0];
        // Flags are checked before anything is written, so the data folder is not even created.
        EXPECT_FALSE(fs::exists(data)) << args[0];
    }
}

TEST_F(ProgramTest, VersionAndHelp)
{
    // Runs without --data, but velora() still adds --headless and --log; the version must be all
    // that is printed in spite of them.
    Result version = velora({"--version"}, false);
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, std::string("velora ") + VELORA_VERSION + "\n");
    Result help = velora({"--help"}, false);
    EXPECT_EQ(help.code, 0);
    for (const char* flag : {"--data", "--frame", "--lang", "--seconds"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
}

TEST_F(ProgramTest, LanguageAndDiagnosticLog)
{
    fs::path logFile = m_root / "diagnostic.log";
    // With its own --log the test picks the file, and velora() reads the report from that same
    // path.
    Result result = velora({"--lang", "fr", "--log", logFile.string()});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.report.find("language: fr"), std::string::npos) << result.report;
    std::string log = readText(logFile);
    EXPECT_NE(log.find("QUtils: post-processing finished"), std::string::npos) << log;
    EXPECT_NE(log.find("480.000000"), std::string::npos);
}

} // namespace
