/*
 * Looks names up in a small resource tree built on disk for each test and checks which file wins,
 * what is remembered, what is logged and what is read. FileUtils is one shared object, so the
 * fixture saves its root and search paths, points it at the temporary tree, and puts them back
 * afterwards. Several tests change the tree behind its back: an answer that stays the same shows a
 * remembered lookup, and one that changes shows that the memory was dropped.
 */
#include "stage/FileUtils.h"
#include "stage/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using stage::FileUtils;

// A resource root laid out like the app's: Velora, its class folders, fonts.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        root = fs::temp_directory_path()
               / ("velora-files-" + std::to_string(::getpid()) + "-"
                  + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        // The same name lies in two folders on purpose, so the path found tells which search path
        // came first.
        write("Velora/hdpi/popup-back.png", "hdpi");
        write("Velora/popup-back.png", "root folder");
        write("Velora/hdpi/Free/banner.png", "free");
        write("Velora/LocalizedEn.txt", "\"key\" = \"text\";");
        // The length is given because the text begins with a zero byte; without it the string
        // would come out empty.
        write("fonts/Arial.ttf", std::string("\0\1\2\xff", 4));
        savedRoot = files.getResourceRoot();
        savedPaths = files.getSearchPaths();
        files.setResourceRoot(root.string());
        files.setSearchPaths({"Velora/hdpi", "Velora/hdpi/Free", "Velora"});
    }

    void TearDown() override
    {
        files.setResourceRoot(savedRoot);
        // Setting the paths also makes FileUtils forget its lookups, so no path into the deleted
        // folder is left for a later test.
        files.setSearchPaths(savedPaths);
        fs::remove_all(root);
    }

    void write(const std::string& relative, const std::string& content)
    {
        fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the content is on
        // disk before the next lookup.
        std::ofstream(path, std::ios::binary) << content;
    }

    FileUtils& files = FileUtils::shared();
    fs::path root;
    std::string savedRoot;
    std::vector<std::string> savedPaths;
};

// Each of the four names is found one step further down: first path, second, third, and at last
// the root itself.
TEST_F(FileUtilsTest, SearchPathsAreTriedFirstToLastThenTheRoot)
{
    EXPECT_EQ(files.fullPathForFilename("popup-back.png"), (root / "Velora/hdpi/popup-back.png").string());
    EXPECT_EQ(files.fullPathForFilename("banner.png"), (root / "Velora/hdpi/Free/banner.png").string());
    EXPECT_EQ(files.fullPathForFilename("LocalizedEn.txt"), (root / "Velora/LocalizedEn.txt").string());
    EXPECT_EQ(files.fullPathForFilename("fonts/Arial.ttf"), (root / "fonts/Arial.ttf").string());

    // A new list replaces the old one.
    files.setSearchPaths({"Velora"});
    EXPECT_EQ(files.fullPathForFilename("popup-back.png"), (root / "Velora/popup-back.png").string());
    // The file still lies in Velora/hdpi/Free, but folders inside a search path are not searched.
    EXPECT_EQ(files.fullPathForFilename("banner.png"), "");
    files.addSearchPath((root / "Velora/hdpi/Free").string()); // absolute search path
    EXPECT_EQ(files.getSearchPaths().size(), 2u);
    EXPECT_EQ(files.fullPathForFilename("banner.png"), (root / "Velora/hdpi/Free/banner.png").string());
}

TEST_F(FileUtilsTest, FoundPathsAreCachedUntilPurged)
{
    EXPECT_EQ(files.fullPathForFilename("LocalizedEn.txt"), (root / "Velora/LocalizedEn.txt").string());
    // This copy lies in an earlier search path and would win a fresh lookup. The old answer holds
    // until the purge.
    write("Velora/hdpi/LocalizedEn.txt", "closer");
    EXPECT_EQ(files.fullPathForFilename("LocalizedEn.txt"), (root / "Velora/LocalizedEn.txt").string());
    files.purgeCachedEntries();
    EXPECT_EQ(files.fullPathForFilename("LocalizedEn.txt"), (root / "Velora/hdpi/LocalizedEn.txt").string());
}

TEST_F(FileUtilsTest, ANameIsLookedUpOnDiskOncePerSearchPathSet)
{
    // A miss is remembered too: pictures asked ten times a second cost no disk.
    EXPECT_FALSE(files.isFileExist("late.png"));
    write("Velora/late.png", "late");
    EXPECT_FALSE(files.isFileExist("late.png"));
    const std::string found = files.fullPathForFilename("banner.png");
    // A remembered hit is not checked against the disk either, so the path is still returned for a
    // file that is gone.
    fs::remove(root / "Velora/hdpi/Free/banner.png");
    EXPECT_EQ(files.fullPathForFilename("banner.png"), found);

    // A new set of search paths (another screen class) looks again.
    files.setSearchPaths({"Velora"});
    EXPECT_TRUE(files.isFileExist("late.png"));
    EXPECT_FALSE(files.isFileExist("banner.png"));
    write("Velora/hdpi/only-here.png", "hdpi");
    EXPECT_FALSE(files.isFileExist("only-here.png"));
    // Adding a path forgets earlier misses just as setting the list does. The new path goes to the
    // end, so popup-back.png still comes from Velora.
    files.addSearchPath("Velora/hdpi");
    EXPECT_EQ(files.fullPathForFilename("only-here.png"), (root / "Velora/hdpi/only-here.png").string());
    EXPECT_EQ(files.fullPathForFilename("popup-back.png"), (root / "Velora/popup-back.png").string());
}

TEST_F(FileUtilsTest, AbsoluteNamesPassThrough)
{
    std::string absolute = (root / "fonts/Arial.ttf").string();
    EXPECT_EQ(files.fullPathForFilename(absolute), absolute);
    EXPECT_EQ(files.getFileData(absolute).size(), 4u);
}

// Four requests through three different methods log one line between them, so a picture missing
// from every frame does not fill the log.
TEST_F(FileUtilsTest, MissingFileGivesEmptyResultsAndOneLogLine)
{
    auto capture = stage::Log::capture();
    EXPECT_EQ(files.fullPathForFilename("nothing.png"), "");
    EXPECT_EQ(files.fullPathForFilename("nothing.png"), "");
    EXPECT_TRUE(files.getFileData("nothing.png").empty());
    EXPECT_EQ(files.getStringFromFile("nothing.png"), "");
    ASSERT_EQ(capture->lines().size(), 1u);
    EXPECT_NE(capture->lines()[0].find("nothing.png"), std::string::npos);

    // Asking whether a file exists is not an error: no log line.
    EXPECT_FALSE(files.isFileExist("other.png"));
    EXPECT_TRUE(files.isFileExist("banner.png"));
    EXPECT_EQ(capture->lines().size(), 1u);

    // A folder is not a file.
    EXPECT_EQ(files.fullPathForFilename("Velora/hdpi"), "");
    EXPECT_TRUE(files.getFileData("").empty());
}

TEST_F(FileUtilsTest, MissingSearchPathFolderIsLoggedOnceAndSkipped)
{
    auto capture = stage::Log::capture();
    // Velora/xhdpi is not in the tree. Neither of the two lookups that pass over it adds a second
    // line.
    files.setSearchPaths({"Velora/xhdpi", "Velora/hdpi"});
    EXPECT_EQ(files.fullPathForFilename("popup-back.png"), (root / "Velora/hdpi/popup-back.png").string());
    EXPECT_EQ(files.fullPathForFilename("fonts/Arial.ttf"), (root / "fonts/Arial.ttf").string());
    ASSERT_EQ(capture->lines().size(), 1u);
    EXPECT_NE(capture->lines()[0].find("Velora/xhdpi"), std::string::npos);
}

TEST_F(FileUtilsTest, ReadsBytesExactly)
{
    // Holds a zero and a byte above 127, which a read that stops at zero or treats the file as
    // text could lose.
    EXPECT_EQ(files.getFileData("fonts/Arial.ttf"), (std::vector<uint8_t>{0, 1, 2, 0xff}));
    EXPECT_EQ(files.getStringFromFile("LocalizedEn.txt"), "\"key\" = \"text\";");
    write("Velora/empty.txt", "");
    // An empty file reads just like a missing one, so callers who must tell them apart need
    // isFileExist.
    EXPECT_TRUE(files.getFileData("empty.txt").empty());
}

TEST_F(FileUtilsTest, WritablePathEndsInASlashAndExists)
{
    // Neither folder of this path exists yet, so both levels have to be created.
    files.setWritablePath((root / "data/nested").string());
    EXPECT_EQ(files.getWritablePath(), (root / "data/nested").string() + "/");
    EXPECT_TRUE(fs::is_directory(root / "data/nested"));
    // TearDown does not restore this setting, and the shared object would otherwise keep pointing
    // into the deleted folder.
    files.setWritablePath(""); // back to the default, worked out on next use
}

} // namespace
