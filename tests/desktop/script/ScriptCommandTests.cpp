// velora script on fresh data directories: the README's script starts day 2 from
// the carousel and stores it; bad lines and failed steps stop it with their line.

#include "ChildProgram.h"
#include "WorkoutTestBed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the built program as a child process with its script command and judges it from outside, by
// exit code, error output and the files it leaves. The fixture gives each test its own temporary
// root: write() puts the script text there, script() runs a file against the data folder below it,
// and TearDown removes the lot. The tests expect 0 for a script that ran through, 1 for a step
// that failed while running and 2 for a script refused beforehand. The parameterised tests derive
// from the same fixture and take their bad lines from a table.
class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = testsupport::makeTempFolder("velora-script");
        // A fatal failure here makes gtest skip the test body, so no script runs with paths built
        // on an empty root.
        ASSERT_FALSE(m_root.empty());
    }
    void TearDown() override
    {
        // The error_code overload does not throw on a file system error, so a failed clean-up
        // cannot turn a passed test into a failed one.
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    fs::path write(const std::string& text)
    {
        const fs::path file = m_root / "script.txt";
        // Binary mode keeps the bytes as given, which the NUL case needs. The stream is a
        // temporary, so it is flushed and closed by the end of this statement, before a child
        // opens the file.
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
    EXPECT_EQ(testsupport::rowCount(m_root / "data" / "logdb.sqlite", "traininglog"), 1);
    for (const char* name : {"1-menu", "2-question", "3-run-settings", "4-countdown", "5-running", "6-end"})
        EXPECT_TRUE(fs::exists(shots / (std::string(name) + ".png"))) << name;
}

TEST_F(ScriptTest, TheBackgroundStepReportsTheAppActiveSoTheMenuReturnsToTheDueDay)
{
    // Four swipes to week 2, a spell in the background, and back on day 1 of week 1.
    std::string text = "tap 375 110\nwait 0.3\n";
    for (int i = 0; i < 4; ++i)
        text += "drag 400 300 100 300 0.4\nwait 1.5\n";
    // The first expect proves the menu had left week 1. Without it the last one would also pass if
    // the swipes had done nothing.
    text += "expect 2 WEEK\nbackground 2\nwait 1.5\nexpect 1 WEEK\n";
    const fs::path hostLog = m_root / "host.jsonl";
    auto result = script(write(text), {"--host-log", hostLog.string()});
    ASSERT_EQ(result.code, 0) << result.err;
    std::ifstream in(hostLog);
    int activations = 0;
    // Adds 1 for each line that holds the event, however often the name occurs in it.
    for (std::string line; std::getline(in, line);)
        activations += line.find("\"applicationBecameActive\"") != std::string::npos;
    EXPECT_EQ(activations, 2) << "at the start and on coming back";
}

struct BadScript {
    const char* name;
    // A string_view carries its own length, so a text may hold a NUL byte in the middle.
    std::string_view text;
    int code;
    const char* message; // after "script.txt"
};

class BadScriptTest : public ScriptTest, public ::testing::WithParamInterface<BadScript> { };

TEST_P(BadScriptTest, StopsAtTheLineWithAClearMessage)
{
    const BadScript& c = GetParam();
    // The pictures folder is given for every case, so a bad shot name fails for its name and not
    // for the lack of a folder.
    auto result = script(write(std::string(c.text)), {"--shots", (m_root / "shots").string()});
    EXPECT_EQ(result.code, c.code);
    EXPECT_NE(result.err.find(std::string("script.txt") + c.message), std::string::npos) << result.err;
    // One line, not a dump; a script that cannot run as written also points to the help.
    const std::string hint = "try 'velora script --help'\n";
    // The size is compared first because the subtraction is unsigned: with output shorter than the
    // hint it would wrap round and compare() would throw out_of_range.
    const bool hinted = result.err.size() >= hint.size()
                        && result.err.compare(result.err.size() - hint.size(), hint.size(), hint) == 0;
    EXPECT_EQ(hinted, c.code == 2) << result.err;
    // With the hint there are two lines, the message and the hint; a step that failed in the run
    // leaves the message alone.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), hinted ? 2 : 1) << result.err;
}

// Line numbers count from 1 and include comments and blank lines: two empty lines before drag give
// ":3:". The NUL case states its length, 7 bytes for the first line and 9 for the second, because
// a plain literal would end at the NUL. The names become part of the test names, so they must be
// unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptTest,
    ::testing::Values(
        BadScript{"UnknownStep", "# a comment\nwait 1\njump 3 4\n", 2, ":3: unknown step \"jump\""},
        BadScript{"TooFewNumbers", "tap 10\n", 2, ":1: tap takes 2 numbers: write tap X Y"},
        BadScript{"NotANumber", "\n\ndrag 1 2 3 4 soon\n", 2, ":3: drag \"soon\" is not a number"},
        BadScript{"NegativeWait", "wait -2\n", 2, ":1: wait \"-2\": seconds cannot be negative"},
        BadScript{"EmptyExpect", "expect\n", 2, ":1: expect takes the text a label shows"},
        BadScript{"NulInALine", std::string_view("wait 1\ntap 1\0 2\n", 16), 2, ":2: a NUL byte"},
        BadScript{"WaitPastItsRange", "wait 4e7\n", 2, ":1: wait \"4e7\": seconds from 0 to 86400: write wait SECONDS"},
        BadScript{"WaitOverflowingAnInt", "wait 1e300\n", 2, ":1: wait \"1e300\": seconds from 0 to 86400"},
        BadScript{"WaitOfDaysOfFrames", "wait 1e7\n", 2, ":1: wait \"1e7\": seconds from 0 to 86400"},
        BadScript{"WaitBeyondADouble", "wait 1e400\n", 2, ":1: wait \"1e400\": seconds from 0 to 86400"},
        BadScript{"BackgroundPastItsRange", "background 1e12\n", 2, ":1: background \"1e12\": seconds from 0 to 86400"},
        BadScript{"TapFarOffTheScreen", "tap 1e30 5\n", 2, ":1: tap \"1e30\": a point from -100000 to 100000"},
        BadScript{"DragOfNan", "drag 1 2 3 4 nan\n", 2, ":1: drag \"nan\" is not a number"},
        BadScript{"ConfirmNeitherYesNorNo", "confirm maybe\n", 2, ":1: confirm takes yes or no: write confirm yes|no"},
        BadScript{"FailedExpectation", "wait 0.5\nexpect NO SUCH TEXT\n", 1,
                  ":2: expect NO SUCH TEXT: no visible label shows it"},
        BadScript{"ShotOutsideItsFolder", "shot ../escape\n", 1, ":1: shot ../escape: a picture name is a plain"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ScriptTest, AShotNeedsItsFolder)
{
    // The line is well formed, so it gets past reading and fails as a step: code 1, not 2.
    auto result = script(write("shot menu\n"));
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find(":1: shot menu: give a folder for the pictures with --shots DIR"), std::string::npos)
        << result.err;
}

TEST_F(ScriptTest, ABadLineRunsNothing)
{
    // The first two lines are valid and the fault is on the third. No database afterwards shows
    // that the whole script is checked before its first step is run.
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

TEST_F(ScriptTest, WhatIsNotAScriptFileIsRefusedBeforeItIsRead)
{
    // Past the limit by one byte, all of it comments: the size alone refuses it.
    const fs::path huge = m_root / "huge.txt";
    // 1 << 20 is 1048576, the limit named in the message, and the newline makes it 1048577.
    std::ofstream(huge, std::ios::binary) << std::string(1 << 20, '#') << "\n";
    const fs::path folder = m_root / "folder";
    fs::create_directories(folder);
    // /dev/zero has no end, so a reader that looked only for the end of the file would not come
    // back; the kind of file has to be checked first.
    const struct {
        fs::path file;
        const char* says;
    } cases[] = {
        {folder, "cannot read the script (not a regular file)"},
        {"/dev/zero", "cannot read the script (not a regular file)"},
        {huge, "larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto result = script(c.file);
        EXPECT_EQ(result.code, 2);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        // The cases share one root, so a data folder made by an earlier case would fail the later
        // ones too.
        EXPECT_FALSE(fs::exists(m_root / "data")) << "the app never started";
    }
}

} // namespace
