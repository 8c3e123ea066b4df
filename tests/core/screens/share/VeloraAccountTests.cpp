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
#include <csignal>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

// Runs the built program as a child process and judges it from outside, by its exit code, its
// output and the files it leaves in m_dir.
class VeloraAccountTests : public ::testing::Test {
protected:
    void SetUp() override { m_dir = testsupport::makeTempFolder("velora-account"); }
    void TearDown() override
    {
        // The error code keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // Adds the data folder to every command, so all runs of one test share its state and none uses
    // another folder. The arguments are taken by value, so the caller's list isn't changed.
    testsupport::ProgramResult velora(std::vector<std::string> args)
    {
        args.push_back("--data");
        args.push_back(m_dir.string());
        return testsupport::ChildProgram::run(VELORA_PROGRAM, args);
    }
    testsupport::ProgramResult runWorkout(std::vector<std::string> extra = {})
    {
        std::vector<std::string> args{"run", "--day", "1", "--speed", "max", "--headless", "--finish", "40"};
        args.insert(args.end(), extra.begin(), extra.end());
        return velora(args);
    }
    // A folder that doesn't exist yet gives an empty list and no exception, because the error code
    // makes the iterator start at its end. The check before Runkeeper is connected can therefore
    // run without an outbox.
    std::vector<fs::path> outbox(const std::string& extension) const
    {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(m_dir / "outbox" / "runkeeper", ec))
            if (entry.path().extension() == extension)
                files.push_back(entry.path());
        return files;
    }
    nlohmann::json readJson(const fs::path& path) const
    {
        std::ifstream in(path);
        // With exceptions turned off, a broken or missing file gives a discarded value, and the
        // expectation fails where the test uses it.
        return nlohmann::json::parse(in, nullptr, false);
    }

    fs::path m_dir;
};

TEST_F(VeloraAccountTests, LoginKeepsTheNameAsTypedAndLogoutForgetsIt)
{
    // Quotes, an apostrophe and an emoji all have to survive the command line, the JSON file and
    // the printed list.
    const std::string name = "Ann \"Speedy\" O'Neil \xF0\x9F\x8F\x83";
    const auto login = velora({"account", "login", "runkeeper", "--name", name, "--email", "ann@example.org"});
    ASSERT_EQ(login.code, 0) << login.err;
    const auto accounts = readJson(m_dir / "accounts.json");
    EXPECT_EQ(accounts["accounts"]["runkeeper"]["name"], name);
    EXPECT_EQ(accounts["accounts"]["runkeeper"]["email"], "ann@example.org");
    EXPECT_NE(velora({"account", "list"}).out.find(name), std::string::npos);

    EXPECT_EQ(velora({"account", "logout", "runkeeper"}).code, 0);
    EXPECT_FALSE(readJson(m_dir / "accounts.json")["accounts"].contains("runkeeper"));

    const auto unknown = velora({"account", "login", "myspace"});
    EXPECT_NE(unknown.code, 0);
    // The error must name the service that was refused, not just report a failure.
    EXPECT_NE(unknown.err.find("myspace"), std::string::npos) << unknown.err;
}

TEST_F(VeloraAccountTests, ARunToAConnectedServiceLeavesItsRecordAndReadableRoutes)
{
    // Logging in is only half of the connection. The first run posts nothing although the account
    // exists; the row inserted below is the other half.
    ASSERT_EQ(velora({"account", "login", "runkeeper", "--name", "Ann"}).code, 0);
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
    // The first run was stored too, as workout 1, so the one posted is number 2.
    EXPECT_EQ(record["logId"], 2);
    const size_t points = record["path"].size();
    ASSERT_GT(points, 2u);
    // Pairs each file extension with the name under which gpsbabel reads that format.
    for (const auto& [extension, reader] : {std::pair{".gpx", "gpx"}, std::pair{".tcx", "gtrnctr"}}) {
        SCOPED_TRACE(extension);
        ASSERT_EQ(outbox(extension).size(), 1u);
        const std::string file = outbox(extension)[0].string();
        // Checks only that the XML is well formed; whether the points can be read is left to
        // gpsbabel below.
        const auto lint = testsupport::ChildProgram::run("/usr/bin/xmllint", {"--noout", file});
        EXPECT_EQ(lint.code, 0) << lint.err;
        const auto read = testsupport::ChildProgram::run("/usr/bin/gpsbabel",
                                                         {"-t", "-i", reader, "-f", file, "-o", "unicsv", "-F", "-"});
        ASSERT_EQ(read.code, 0) << read.err;
        // The output has one header line and then one line for each point, so a record of 40
        // points must give 41 line ends.
        EXPECT_EQ(static_cast<size_t>(std::count(read.out.begin(), read.out.end(), '\n')), points + 1);
    }
    EXPECT_EQ(testsupport::rowCount(m_dir / "logdb.sqlite", "sharedLog"), 1);

    // A failed post doesn't fail the run: the workout still ends with code 0, and the one record
    // is still that of the second run.
    const auto failing = runWorkout({"--host-fail", "runkeeper:post"});
    ASSERT_EQ(failing.code, 0) << failing.err;
    EXPECT_EQ(outbox(".json").size(), 1u);
    EXPECT_EQ(testsupport::rowCount(m_dir / "logdb.sqlite", "sharedLog"), 1) << "a failed post marks nothing";

    const auto bad = runWorkout({"--host-fail", "runkeeper:upload"});
    // A step that can't be made to fail is a mistake in the command, reported with code 2 and a
    // hint about the accepted forms.
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("SERVICE:login or SERVICE:post"), std::string::npos) << bad.err;
}

TEST_F(VeloraAccountTests, TheShareScriptPostsToFacebookAndRunkeeperWithTheirRoutes)
{
    const auto result = velora({"script", std::string(VELORA_SOURCE_DIR) + "/docs/scripts/share.txt", "--headless",
                                "--confirm", "yes", "--shots", (m_dir / "shots").string()});
    ASSERT_EQ(result.code, 0) << result.out << result.err;
    for (const char* service : {"facebook", "runkeeper"}) {
        SCOPED_TRACE(service);
        // Counting by extension makes the comparison exact: one file of each kind and no others. A
        // missing folder gives an empty map, which fails with a readable difference.
        std::map<std::string, int> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(m_dir / "outbox" / service, ec))
            ++files[entry.path().extension().string()];
        EXPECT_EQ(files, (std::map<std::string, int>{{".gpx", 1}, {".json", 1}, {".tcx", 1}}));
    }
    // The story is found by its extension, so the test doesn't depend on how the file is named.
    std::vector<fs::path> stories;
    for (const auto& entry : fs::directory_iterator(m_dir / "outbox" / "facebook"))
        if (entry.path().extension() == ".json")
            stories.push_back(entry.path());
    ASSERT_EQ(stories.size(), 1u);
    EXPECT_EQ(readJson(stories[0])["message"], "Easy pace, \"happy\" legs!");
    EXPECT_EQ(testsupport::rowCount(m_dir / "logdb.sqlite", "sharedLog"), 2) << "Facebook and Runkeeper";
}

} // namespace

// Whatever lies in accounts.json, every account command goes on: a field of the
// wrong type is read as absent, a file that is no accounts file is moved aside
// with a message, and nothing aborts.
TEST_F(VeloraAccountTests, DamagedOrStrangeAccountsFileNeverAborts)
{
    struct Case {
        const char* what;
        std::string content;
        bool movedAside;
        const char* listed; // in `account list`, or empty
    } cases[] = {
        {"signedIn as text", R"({"accounts":{"runkeeper":{"name":"Ann","signedIn":"yes"}}})", false, "(signed out)"},
        {"a name that is a number", R"({"accounts":{"runkeeper":{"name":5,"email":["a"]}}})", false, "runkeeper"},
        {"accounts that are a list", R"({"accounts":[1,2]})", true, ""},
        {"not JSON", "{\"accounts\": [not json", true, ""},
        {"empty", "", true, ""},
        {"an array", "[]", true, ""},
        {"100,000 levels deep", std::string(100000, '[') + std::string(100000, ']'), true, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the folder first, so that files moved aside in an earlier case aren't counted in
        // this one.
        for (auto& entry : fs::directory_iterator(m_dir))
            fs::remove_all(entry.path());
        // The stream is a temporary that closes at the end of the statement, so the content is on
        // disk before the program starts.
        std::ofstream(m_dir / "accounts.json", std::ios::binary) << c.content;
        const auto list = velora({"account", "list"});
        EXPECT_EQ(list.code, 0) << list.err;
        // A signal other than 0 would mean that the child was killed, for example by an abort.
        EXPECT_EQ(list.signal, 0);
        if (*c.listed) {
            EXPECT_NE(list.out.find(c.listed), std::string::npos) << list.out;
        }
        EXPECT_EQ(list.err.find("moved aside") != std::string::npos, c.movedAside) << list.err;
        size_t aside = 0;
        // Adds 1 for each name that begins with this prefix, since find returns 0 only for a match
        // at the start.
        for (auto& entry : fs::directory_iterator(m_dir))
            aside += entry.path().filename().string().find("accounts.damaged-") == 0;
        EXPECT_EQ(aside, c.movedAside ? 1u : 0u);
        // The damaged file must not get in the way of later work either: a new login has to
        // succeed and be readable afterwards.
        const auto login = velora({"account", "login", "fitbit", "--name", "Bea"});
        EXPECT_EQ(login.code, 0) << login.err;
        EXPECT_EQ(readJson(m_dir / "accounts.json")["accounts"]["fitbit"]["name"], "Bea");
    }
}

// A name that is not UTF-8 cannot be kept in JSON: refused, the file as it was.
TEST_F(VeloraAccountTests, NameThatIsNotUtf8IsRefused)
{
    ASSERT_EQ(velora({"account", "login", "twitter", "--name", "Ann"}).code, 0);
    // Three ways to break UTF-8: a byte that never occurs in it, a lead byte with nothing after
    // it, and an encoded surrogate half.
    for (const char* name : {"\xff", "Ann\xc3", "\xed\xa0\x80"}) {
        const auto login = velora({"account", "login", "runkeeper", "--name", name});
        // Code 1 together with no signal means that the program refused the name itself and didn't
        // crash on it.
        EXPECT_EQ(login.code, 1) << login.err;
        EXPECT_EQ(login.signal, 0);
        EXPECT_NE(login.err.find("UTF-8"), std::string::npos) << login.err;
        EXPECT_FALSE(readJson(m_dir / "accounts.json")["accounts"].contains("runkeeper"));
    }
}

// No room for the file: login fails (exit 1) and accounts.json stays as it was.
TEST_F(VeloraAccountTests, LoginOnAFullDiskFailsAndKeepsTheFile)
{
    ASSERT_EQ(velora({"account", "login", "twitter", "--name", "Ann"}).code, 0);
    // Keeps the whole text and not the parsed values, so even a change in spacing would be
    // noticed.
    const std::string before = [&] {
        std::ifstream in(m_dir / "accounts.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    // The child inherits a file size limit of 0: every write fails as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit was{};
    getrlimit(RLIMIT_FSIZE, &was);
    rlimit none = was;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be put back
    // without special rights.
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    const auto login = velora({"account", "login", "runkeeper", "--name", "Bea"});
    // Restored right after the child ends, because the limit also holds for files that the test
    // process writes.
    setrlimit(RLIMIT_FSIZE, &was);
    EXPECT_EQ(login.code, 1) << login.out;
    EXPECT_EQ(login.out.find("logged in"), std::string::npos) << login.out;
    std::ifstream in(m_dir / "accounts.json");
    std::stringstream after;
    after << in.rdbuf();
    EXPECT_EQ(after.str(), before);
    // Looks for leftovers of the failed write. The dot at the end of the pattern keeps
    // accounts.json itself from matching.
    for (auto& entry : fs::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().filename().string().find("accounts.json."), std::string::npos) << entry.path();
}

// A symlink planted where the file used to be written aside is never written through.
TEST_F(VeloraAccountTests, SymlinkBesideTheFileIsNotWrittenThrough)
{
    const fs::path victim = m_dir / "victim.txt";
    std::ofstream(victim) << "precious";
    // The link has the name that a temporary file beside accounts.json would have if it were
    // always called the same, and it points at a file that must stay untouched.
    fs::create_symlink(victim, m_dir / "accounts.json.tmp");
    ASSERT_EQ(velora({"account", "login", "runkeeper", "--name", "Ann"}).code, 0);
    std::ifstream in(victim);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "precious");
    // symlink_status doesn't follow links, so this would also notice if accounts.json had itself
    // become the link.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_dir / "accounts.json")));
}
