// Writing a file whole or not at all: what is left at the target and beside it
// after each way a write can go, a symlink planted at the target, a file too large
// for the room left.

#include "stage/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using stage::AtomicFile;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path()
                 / ("velora-atomic-" + std::to_string(::getpid()) + "-"
                    + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void put(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    // Nothing but these names in the folder: no file left aside.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (auto& entry : fs::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path folder;
};

} // namespace

TEST_F(AtomicFileTest, WritesOrKeepsAsAskedAndLeavesNothingBeside)
{
    struct Case {
        const char* what;
        const char* before; // nullptr: no file
        AtomicFile::Existing existing;
        const char* after;
    } cases[] = {
        {"a new file", nullptr, AtomicFile::Existing::Replace, "new"},
        {"over an old one", "old", AtomicFile::Existing::Replace, "new"},
        {"over an empty one", "", AtomicFile::Existing::Replace, "new"},
        {"kept: none there", nullptr, AtomicFile::Existing::Keep, "new"},
        {"kept: one there", "old", AtomicFile::Existing::Keep, "old"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = folder / "accounts.json";
        fs::remove(file);
        if (c.before)
            put(file, c.before);
        EXPECT_EQ(AtomicFile::write(file.string(), "new", c.existing), std::nullopt);
        EXPECT_EQ(read(file), c.after);
        EXPECT_EQ(names(), std::vector<std::string>{"accounts.json"});
    }
}

// A symlink at the target, or at the names a writer used to take beside it, never
// makes the write go through it: its target stays as it was, the file is a file.
TEST_F(AtomicFileTest, SymlinksAreNeverWrittenThrough)
{
    const fs::path outside = folder / "outside";
    fs::create_directories(outside);
    const fs::path victim = outside / "victim.txt";
    for (const char* planted : {"export.gpx", "export.gpx.part", "export.gpx.tmp"}) {
        SCOPED_TRACE(planted);
        put(victim, "precious");
        fs::remove(folder / planted);
        fs::create_symlink(victim, folder / planted);
        EXPECT_EQ(AtomicFile::write((folder / "export.gpx").string(), "<gpx/>"), std::nullopt);
        EXPECT_EQ(read(victim), "precious");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "export.gpx")));
        EXPECT_EQ(read(folder / "export.gpx"), "<gpx/>");
        fs::remove(folder / "export.gpx");
        fs::remove(folder / planted);
    }
}

TEST_F(AtomicFileTest, FailureLeavesTheOldFileAndSaysWhy)
{
    const fs::path file = folder / "record.json";
    put(file, "old record");
    // No room for the new one: a file size limit fails the write as a full disk does.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    auto why = AtomicFile::write(file.string(), std::string(100000, 'x'));
    setrlimit(RLIMIT_FSIZE, &before);
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("cannot write"), std::string::npos) << *why;
    EXPECT_EQ(read(file), "old record");
    EXPECT_EQ(names(), std::vector<std::string>{"record.json"});

    // A folder that is not there.
    why = AtomicFile::write((folder / "missing" / "file").string(), "text");
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("beside"), std::string::npos) << *why;
}
