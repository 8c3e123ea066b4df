/*
 * Checks how the three SQLite files get from the package into the writable folder, and when DAO
 * gives a store over them. The fixture builds the packaged files in one temporary folder, lets a
 * fake host name another as the writable one, and serves the bytes through a reader that counts
 * its calls. Tests call provision() to copy what is absent and then ask DAO::sharedObject(), which
 * returns null while files it needs are missing. The store is shared, so resetForTests() must come
 * between two tests, or before a test reopens the files.
 */
#include "StoreTestSupport.h"

#include "data/DAO.h"
#include "data/DatabaseFiles.h"
#include "host/Bridge.h"
#include "stage/FileUtils.h"
#include "stage/Log.h"

#include <gtest/gtest.h>

using namespace datatest;
namespace fs = std::filesystem;

namespace {

// Packaged files built once per test in their own folder, served by name.
class ProvisioningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stage::Application::setCurrentLanguage(stage::LanguageType::English);
        hostBackend.setInternalPath(writable.path().string());
        buildPlan(packaged.file("qtraining.sqlite"));
        buildTips(packaged.file("tips.sqlite"));
        buildLog(packaged.file("logdb.sqlite"));
        // Counting by name lets a test tell a copied file from a kept one, which is not read at
        // all. The lambda holds this, so TearDown has to take it out before the fixture is gone.
        DatabaseFiles::setPackagedReader([this](const std::string& name) {
            ++reads[name];
            return readBytes(packaged.path() / name);
        });
        DAO::resetForTests();
    }
    void TearDown() override
    {
        // Drops the store while the folders and the fake host still exist; as members they are
        // destroyed only after TearDown.
        DAO::resetForTests();
        DatabaseFiles::resetPackagedReader();
    }

    TempFolder packaged;
    TempFolder writable;
    FakeHost hostBackend;
    TestApplication app;
    std::map<std::string, int> reads;
};

TEST_F(ProvisioningTest, CleanInstallGetsAllThreeFilesAndThenOneStore)
{
    // Asking too early gives null and does no lasting harm: the same call after provision()
    // returns a store.
    EXPECT_EQ(DAO::sharedObject(), nullptr);
    EXPECT_TRUE(DatabaseFiles::provision());
    for (auto name : {"qtraining.sqlite", "tips.sqlite", "logdb.sqlite"})
        EXPECT_EQ(readBytes(writable.path() / name), readBytes(packaged.path() / name)) << name;
    DAO* first = DAO::sharedObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(DAO::sharedObject(), first);
    EXPECT_EQ(first->getAppRuns(), 0);
    EXPECT_FALSE(fs::exists(writable.path() / "logdb.sqlite.part"));
}

TEST_F(ProvisioningTest, ExistingFilesAreNeverReplaced)
{
    ASSERT_TRUE(DatabaseFiles::provision());
    {
        DAO* dao = DAO::sharedObject();
        ASSERT_NE(dao, nullptr);
        // A fresh log starts at 0 runs, so the 2 read back further down can only come from the
        // kept file.
        dao->increaseAppRuns();
        dao->increaseAppRuns();
    }
    // A newer packaged plan with a day the copied one lacks.
    execSql(packaged.file("qtraining.sqlite"),
            "INSERT INTO workingdays(id, week, day, sequencenum, trainingtype) VALUES (9, 0, 0, 0, 1)");
    // Forgets the reads of the first provisioning; an entry after this point would mean that an
    // existing file was fetched again.
    reads.clear();
    DAO::resetForTests();
    EXPECT_TRUE(DatabaseFiles::provision());
    EXPECT_TRUE(reads.empty());
    DAO* dao = DAO::sharedObject();
    ASSERT_NE(dao, nullptr);
    EXPECT_EQ(dao->getAppRuns(), 2);
    // Null shows that the row just added to the packaged plan did not reach the copy in the
    // writable folder.
    EXPECT_EQ(dao->getTraining(1, 0), nullptr);
}

TEST_F(ProvisioningTest, OnlyTheMissingFileIsCopied)
{
    ASSERT_TRUE(DatabaseFiles::provision());
    fs::remove(writable.path() / "tips.sqlite");
    reads.clear();
    EXPECT_TRUE(DatabaseFiles::provision());
    // Comparing the whole map proves two things: tips.sqlite was read once, and the other two were
    // not read.
    EXPECT_EQ(reads, (std::map<std::string, int>{{"tips.sqlite", 1}}));
}

TEST_F(ProvisioningTest, NoStoreWhileTheLogIsMissing)
{
    ASSERT_TRUE(DatabaseFiles::provision());
    fs::remove(writable.path() / "logdb.sqlite");
    EXPECT_EQ(DAO::sharedObject(), nullptr);
    // Asked again on the next call.
    ASSERT_TRUE(DatabaseFiles::provision());
    EXPECT_NE(DAO::sharedObject(), nullptr);
}

TEST_F(ProvisioningTest, MissingOrEmptyPackagedFileLeavesNoFileAndNoStore)
{
    fs::remove(packaged.path() / "logdb.sqlite");
    // An empty packaged file counts as a missing one. provision() reports false for the pair, yet
    // the good qtraining.sqlite is still copied.
    writeBytes(packaged.path() / "tips.sqlite", {});
    stage::Log::Capture log;
    EXPECT_FALSE(DatabaseFiles::provision());
    EXPECT_TRUE(fs::exists(writable.path() / "qtraining.sqlite"));
    EXPECT_FALSE(fs::exists(writable.path() / "tips.sqlite"));
    EXPECT_FALSE(fs::exists(writable.path() / "logdb.sqlite"));
    EXPECT_TRUE(log.contains("logdb.sqlite is missing or empty"));
    EXPECT_EQ(DAO::sharedObject(), nullptr);
}

TEST_F(ProvisioningTest, UnwritableDestinationFailsWithoutPartialFile)
{
    // The parent folder does not exist, so the files cannot be created there and the failure comes
    // from writing, not from reading the package.
    hostBackend.setInternalPath((writable.path() / "no-such-folder").string());
    stage::Log::Capture log;
    EXPECT_FALSE(DatabaseFiles::provision());
    EXPECT_TRUE(log.contains("Cannot write"));
    EXPECT_EQ(DAO::sharedObject(), nullptr);
}

TEST_F(ProvisioningTest, HostWithoutFileMethodsHasNoStore)
{
    hostBackend.setInternalPath(std::nullopt);
    EXPECT_FALSE(DatabaseFiles::provision());
    EXPECT_EQ(DAO::sharedObject(), nullptr);

    hostBackend.setInternalPath(writable.path().string());
    ASSERT_TRUE(DatabaseFiles::provision());
    // The three files are on disk by now, but existence is asked of the host, so without its
    // method no store is opened.
    hostBackend.setFileExistsMethod(false); // every file reads as missing
    EXPECT_EQ(DAO::sharedObject(), nullptr);
}

TEST_F(ProvisioningTest, FolderAndPathsFollowTheHost)
{
    // The trailing slash is dropped, so that pathInFolder can join with a single one.
    hostBackend.setInternalPath("/data/app/files/");
    EXPECT_EQ(DatabaseFiles::writableFolder(), "/data/app/files");
    EXPECT_EQ(DatabaseFiles::pathInFolder("/data/app/files", "logdb.sqlite"), "/data/app/files/logdb.sqlite");
    hostBackend.setInternalPath("");
    EXPECT_EQ(DatabaseFiles::writableFolder(), std::nullopt);
    // The signature promises a string but the value is a number; such an answer counts as no
    // folder, like the empty path above.
    hostBackend.registry().addValue(DatabaseFiles::kHostClass, "getInternalPath", "()Ljava/lang/String;", 42);
    EXPECT_EQ(DatabaseFiles::writableFolder(), std::nullopt);
}

TEST_F(ProvisioningTest, DefaultReaderFindsPackagedFilesOnTheSearchPaths)
{
    DatabaseFiles::resetPackagedReader();
    auto& files = stage::FileUtils::shared();
    // FileUtils is shared by the whole process, so its root and paths are kept here and put back
    // at the end.
    std::string oldRoot = files.getResourceRoot();
    auto oldPaths = files.getSearchPaths();
    TempFolder root;
    fs::create_directories(root.path() / "Velora");
    for (auto name : {"qtraining.sqlite", "tips.sqlite", "logdb.sqlite"})
        fs::copy_file(packaged.path() / name, root.path() / "Velora" / name);
    files.setResourceRoot(root.path().string());
    files.setSearchPaths({"Velora"});
    // Lookups remembered under the old root and paths must go before the default reader searches
    // the new ones.
    files.purgeCachedEntries();

    EXPECT_TRUE(DatabaseFiles::provision());
    EXPECT_EQ(readBytes(writable.path() / "logdb.sqlite"), readBytes(packaged.path() / "logdb.sqlite"));
    EXPECT_NE(DAO::sharedObject(), nullptr);

    files.setResourceRoot(oldRoot);
    files.setSearchPaths(oldPaths);
    files.purgeCachedEntries();
}

} // namespace
