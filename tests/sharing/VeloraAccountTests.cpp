// velora account and the posts of velora run, end to end on a fresh data folder:
// the program logs in, runs a workout, and the outbox holds its record and routes.

#include "ChildProgram.h"
#include "WorkoutTestBed.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Each call starts the program as a process of its own, so state passes from one step to the next
// only through the files in m_dir.
class VeloraAccountTests : public ::testing::Test {
protected:
    void SetUp() override { m_dir = testsupport::makeTempFolder("velora-account"); }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // Takes its arguments by value and appends the data folder, so no test can forget it and touch
    // another folder.
    testsupport::ProgramResult velora(std::vector<std::string> args)
    {
        args.push_back("--data");
        args.push_back(m_dir.string());
        return testsupport::ChildProgram::run(VELORA_PROGRAM, args);
    }
    // Extra options go after the fixed ones, and velora adds the data folder last.
    testsupport::ProgramResult runWorkout(std::vector<std::string> extra = {})
    {
        std::vector<std::string> args{"run", "--day", "1", "--speed", "max", "--headless", "--finish", "40"};
        args.insert(args.end(), extra.begin(), extra.end());
        return velora(args);
    }
    std::vector<fs::path> outbox(const std::string& extension) const
    {
        std::vector<fs::path> files;
        std::error_code ec;
        // With an error code a missing folder gives an empty list instead of an exception, which
        // is what a run without posts needs. The order of the files is unspecified, so tests check
        // the count before they take the first one.
        for (const auto& entry : fs::directory_iterator(m_dir / "outbox" / "runkeeper", ec))
            if (entry.path().extension() == extension)
                files.push_back(entry.path());
        return files;
    }
    nlohmann::json readJson(const fs::path& path) const
    {
        std::ifstream in(path);
        // Exceptions are switched off, so an unreadable file gives a discarded value and the
        // comparisons fail instead.
        return nlohmann::json::parse(in, nullptr, false);
    }

    fs::path m_dir;
};

TEST_F(VeloraAccountTests, LoginKeepsTheNameAsTypedAndLogoutForgetsIt)
{
    // Quotes, an apostrophe and a multi-byte character must survive the command line, the JSON
    // file and the printed list.
    const std::string name = "Ann \"Speedy\" O'Neil \xF0\x9F\x8F\x83";
    const auto login = velora({"account", "login", "runkeeper", "--name", name, "--email", "ann@example.org"});
    ASSERT_EQ(login.code, 0) << login.err;
    const auto accounts = readJson(m_dir / "accounts.json");
    EXPECT_EQ(accounts["accounts"]["runkeeper"]["name"], name);
    EXPECT_EQ(accounts["accounts"]["runkeeper"]["email"], "ann@example.org");
    EXPECT_NE(velora({"account", "list"}).out.find(name), std::string::npos);

    EXPECT_EQ(velora({"account", "logout", "runkeeper"}).code, 0);
    // The file and its accounts object remain after the logout; only the entry for this service
    // goes.
    EXPECT_FALSE(readJson(m_dir / "accounts.json")["accounts"].contains("runkeeper"));

    // An unknown service must end with a failure code and be named in the error text.
    const auto unknown = velora({"account", "login", "myspace"});
    EXPECT_NE(unknown.code, 0);
    EXPECT_NE(unknown.err.find("myspace"), std::string::npos) << unknown.err;
}

TEST_F(VeloraAccountTests, ARunToAConnectedServiceLeavesItsRecordAndReadableRoutes)
{
    ASSERT_EQ(velora({"account", "login", "runkeeper", "--name", "Ann"}).code, 0);
    // The account exists, but the app's own table does not list the network yet, so this run
    // stores a workout and posts nothing.
    const auto first = runWorkout();
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_TRUE(outbox(".json").empty()) << "the app has not connected Runkeeper yet";
    // What the connect screen's connected step stores.
    testsupport::execSql(m_dir / "logdb.sqlite", "INSERT INTO connectedNetworks(networkId) VALUES (2);");

    const auto second = runWorkout();
    ASSERT_EQ(second.code, 0) << second.err;
    ASSERT_EQ(outbox(".json").size(), 1u) << second.out;
    const auto record = readJson(outbox(".json")[0]);
    EXPECT_EQ(record["type"], "Running");
    // The first run stored workout 1 without posting it, so the only record belongs to workout 2.
    EXPECT_EQ(record["logId"], 2);
    const size_t points = record["path"].size();
    ASSERT_GT(points, 2u);
    // Each route extension is paired with the name gpsbabel uses for that format.
    for (const auto& [extension, reader] : {std::pair{".gpx", "gpx"}, std::pair{".tcx", "gtrnctr"}}) {
        SCOPED_TRACE(extension);
        ASSERT_EQ(outbox(extension).size(), 1u);
        const std::string file = outbox(extension)[0].string();
        // Checks that the file is well-formed XML; noout suppresses the parsed copy, so only
        // errors are printed.
        const auto lint = testsupport::ChildProgram::run("/usr/bin/xmllint", {"--noout", file});
        EXPECT_EQ(lint.code, 0) << lint.err;
        // Reads the file as tracks and writes them as CSV to standard output, so the points can be
        // counted.
        const auto read = testsupport::ChildProgram::run("/usr/bin/gpsbabel",
                                                         {"-t", "-i", reader, "-f", file, "-o", "unicsv", "-F", "-"});
        ASSERT_EQ(read.code, 0) << read.err;
        // One header line and one line per point: a path of 100 points gives 101 line ends.
        EXPECT_EQ(static_cast<size_t>(std::count(read.out.begin(), read.out.end(), '\n')), points + 1);
    }
    EXPECT_EQ(testsupport::rowCount(m_dir / "logdb.sqlite", "sharedLog"), 1);

    // Only the post fails: the workout itself still ends with code 0, and the outbox and the table
    // keep their single entry from the second run.
    const auto failing = runWorkout({"--host-fail", "runkeeper:post"});
    ASSERT_EQ(failing.code, 0) << failing.err;
    EXPECT_EQ(outbox(".json").size(), 1u);
    EXPECT_EQ(testsupport::rowCount(m_dir / "logdb.sqlite", "sharedLog"), 1) << "a failed post marks nothing";

    // A step other than login or post is rejected with code 2, and the message names the accepted
    // forms.
    const auto bad = runWorkout({"--host-fail", "runkeeper:upload"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("SERVICE:login or SERVICE:post"), std::string::npos) << bad.err;
}

TEST_F(VeloraAccountTests, TheShareScriptPostsToFacebookAndRunkeeperWithTheirRoutes)
{
    // The pictures go into the test's own folder, so TearDown removes them with the rest.
    const auto result = velora({"script", std::string(VELORA_SOURCE_DIR) + "/docs/scripts/share.txt", "--headless",
                                "--confirm", "yes", "--shots", (m_dir / "shots").string()});
    ASSERT_EQ(result.code, 0) << result.out << result.err;
    for (const char* service : {"facebook", "runkeeper"}) {
        SCOPED_TRACE(service);
        std::map<std::string, int> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(m_dir / "outbox" / service, ec))
            ++files[entry.path().extension().string()];
        // Comparing whole maps also catches a second copy or a file of another kind, not just a
        // missing one.
        EXPECT_EQ(files, (std::map<std::string, int>{{".gpx", 1}, {".json", 1}, {".tcx", 1}}));
    }
    std::vector<fs::path> stories;
    for (const auto& entry : fs::directory_iterator(m_dir / "outbox" / "facebook"))
        if (entry.path().extension() == ".json")
            stories.push_back(entry.path());
    ASSERT_EQ(stories.size(), 1u);
    // The quotes inside the story must come back unchanged after passing through the script and
    // the JSON file.
    EXPECT_EQ(readJson(stories[0])["message"], "Easy pace, \"happy\" legs!");
    // The table holds one row for each network a workout was shared to, so one workout on two
    // services gives two.
    EXPECT_EQ(testsupport::rowCount(m_dir / "logdb.sqlite", "sharedLog"), 2) << "Facebook and Runkeeper";
}

} // namespace
