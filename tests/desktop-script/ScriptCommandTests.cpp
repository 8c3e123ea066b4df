// velora script on fresh data directories: the README's script starts day 2 from
// the carousel and stores it; bad lines and failed steps stop it with their line.

#include "ChildProgram.h"
#include "WorkoutTestBed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the real program as a child process, headless, with script and data under one temporary
// root per test. Tests judge it from outside, by exit code, error text and the files it leaves.
class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = testsupport::makeTempFolder("velora-script");
        // A fatal failure in SetUp keeps the test body from running, so no path is ever built on
        // an empty root.
        ASSERT_FALSE(m_root.empty());
    }
    void TearDown() override
    {
        // The overload with an error code does not throw, so a failed clean-up cannot fail the
        // test.
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    fs::path write(const std::string& text)
    {
        const fs::path file = m_root / "script.txt";
        // The temporary stream is closed at the end of this statement, so the child finds the
        // whole text on disk. Binary mode keeps the line ends as written.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return file;
    }
    testsupport::ProgramResult script(const fs::path& file, std::vector<std::string> extra = {})
    {
        std::vector<std::string> args = {"script", file.string(), "--headless", "--data", (m_root / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return testsupport::ChildProgram::run(VELORA_PROGRAM, args);
    }
    fs::path m_root;
};

TEST_F(ScriptTest, ReadmeScriptStartsDayTwoFromTheCarouselAndStoresIt)
{
    const fs::path shots = m_root / "shots";
    auto result = script(fs::path(VELORA_SOURCE_DIR) / "docs/scripts/day2.txt", {"--shots", shots.string()});
    ASSERT_EQ(result.code, 0) << result.err;
    // One row means that the workout was stored, and stored once.
    EXPECT_EQ(testsupport::rowCount(m_root / "data" / "logdb.sqlite", "traininglog"), 1);
    for (const char* name : {"1-menu", "2-question", "3-run-settings", "4-countdown", "5-running", "6-end"})
        EXPECT_TRUE(fs::exists(shots / (std::string(name) + ".png"))) << name;
}

struct BadScript {
    const char* name;
    const char* text;
    // 2 is for a script refused before it runs, 1 for a step that fails while running.
    int code;
    const char* message; // after "script.txt"
};

class BadScriptTest : public ScriptTest, public ::testing::WithParamInterface<BadScript> {};

TEST_P(BadScriptTest, StopsAtTheLineWithAClearMessage)
{
    const BadScript& c = GetParam();
    // The pictures folder is given in each case, so that "shot ../escape" fails for its name and
    // not for want of a folder.
    auto result = script(write(c.text), {"--shots", (m_root / "shots").string()});
    EXPECT_EQ(result.code, c.code);
    EXPECT_NE(result.err.find(std::string("script.txt") + c.message), std::string::npos) << result.err;
    // One line, not a dump.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

// Lines count from 1, with blank and comment lines included: "\n\ndrag ..." is reported at :3. The
// lambda turns the name field into the test's name, so names must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptTest,
    ::testing::Values(
        BadScript{"UnknownStep", "# a comment\nwait 1\njump 3 4\n", 2, ":3: unknown step \"jump\""},
        BadScript{"TooFewNumbers", "tap 10\n", 2, ":1: tap takes 2 numbers: write tap X Y"},
        BadScript{"NotANumber", "\n\ndrag 1 2 3 4 soon\n", 2, ":3: drag \"soon\" is not a number"},
        BadScript{"NegativeWait", "wait -2\n", 2, ":1: wait \"-2\": seconds cannot be negative"},
        BadScript{"EmptyExpect", "expect\n", 2, ":1: expect takes the text a label shows"},
        BadScript{"ConfirmNeitherYesNorNo", "confirm maybe\n", 2, ":1: confirm takes yes or no: write confirm yes|no"},
        BadScript{"FailedExpectation", "wait 0.5\nexpect NO SUCH TEXT\n", 1,
                  ":2: expect NO SUCH TEXT: no visible label shows it"},
        BadScript{"ShotOutsideItsFolder", "shot ../escape\n", 1, ":1: shot ../escape: a picture name is a plain"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ScriptTest, AShotNeedsItsFolder)
{
    // The line itself is well formed, so the missing folder is a failed step with code 1, not a
    // refused script.
    auto result = script(write("shot menu\n"));
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find(":1: shot menu: give a folder for the pictures with --shots DIR"), std::string::npos)
        << result.err;
}

TEST_F(ScriptTest, ABadLineRunsNothing)
{
    // Two good steps stand before the bad one. The script is checked as a whole first, so not even
    // the tap runs and no log database appears.
    auto result = script(write("tap 240 280\nwait 1\nfly\n"));
    EXPECT_EQ(result.code, 2);
    EXPECT_FALSE(fs::exists(m_root / "data" / "logdb.sqlite")) << "the app never started";
}

TEST_F(ScriptTest, AMissingScriptIsAnError)
{
    auto result = script(m_root / "none.txt");
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("none.txt: cannot read the script"), std::string::npos) << result.err;
}

} // namespace
