// The databases the build packages, provisioned the way the app does it: through
// the engine's file lookup into an empty writable folder.

#include "StoreTestSupport.h"

#include "data/DatabaseFiles.h"
#include "data/QTip.h"
#include "data/QTraining.h"
#include "data/QTrainingExercise.h"
#include "data/QTrainingLog.h"
#include "data/TrainingTypes.h"
#include "stage/AutoreleasePool.h"
#include "stage/FileUtils.h"

#include <gtest/gtest.h>

using namespace datatest;
namespace fs = std::filesystem;

namespace {

// Points the process-wide file lookup at the build's output and provisions a new store into a
// temporary folder for each test. The lookup and the DAO singleton outlive a test, so SetUp saves
// the old root and paths and TearDown puts them back. The tests read whatever plan the build
// packaged, so they check rules rather than fixed rows.
class PackagedDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::path packaged = fs::path(VELORA_BUILD_RESOURCE_ROOT) / "Velora";
        // Checked before any shared state is changed. GoogleTest still runs TearDown after a skip
        // here, with both saved members empty, and that is why TearDown tests them before
        // restoring.
        for (auto name : {"qtraining.sqlite", "tips.sqlite", "logdb.sqlite"})
            if (!fs::exists(packaged / name))
                GTEST_SKIP() << "the build has not made " << name;
        auto& files = stage::FileUtils::shared();
        m_oldRoot = files.getResourceRoot();
        m_oldPaths = files.getSearchPaths();
        files.setResourceRoot(VELORA_BUILD_RESOURCE_ROOT);
        files.setSearchPaths({"Velora"});
        files.purgeCachedEntries();
        // The host's folder and locale are set before the store is reset and provisioned, so the
        // new store starts from them.
        hostBackend.setInternalPath(writable.path().string());
        hostBackend.setLocaleMetric(false);
        DAO::resetForTests();
        ASSERT_TRUE(DatabaseFiles::provision());
        ASSERT_NE(DAO::sharedObject(), nullptr);
    }
    void TearDown() override
    {
        DAO::resetForTests();
        // The tests never delete the raw pointers that create() and the readers hand out, so the
        // pool is drained once the store is gone.
        stage::AutoreleasePool::shared().drain();
        if (!m_oldPaths.empty() || !m_oldRoot.empty()) {
            auto& files = stage::FileUtils::shared();
            files.setResourceRoot(m_oldRoot);
            files.setSearchPaths(m_oldPaths);
            files.purgeCachedEntries();
        }
    }
    DAO& dao() { return *DAO::sharedObject(); }

    TempFolder writable;
    FakeHost hostBackend;
    TestApplication app;
    std::string m_oldRoot;
    std::vector<std::string> m_oldPaths;
};

TEST_F(PackagedDatabaseTest, EveryPlanDayHasStagesInOrder)
{
    int days = dao().getTrainingCountForTrainingType(TrainingTypeVelora);
    ASSERT_GT(days, 0);
    // Positions count from 0, so a plan of 4 days has 3 as its highest. Together with the loop,
    // which wants a day at each position, this rules out gaps and doubles.
    EXPECT_EQ(dao().getMaxSequenceCountForProgram(TrainingTypeVelora), days - 1);
    for (int position = 0; position < days; ++position) {
        QTraining* day = dao().getTraining(TrainingTypeVelora, position);
        ASSERT_NE(day, nullptr) << position;
        EXPECT_GE(day->getWeek(), 1);
        EXPECT_GE(day->getDay(), 1);
        auto* stages = dao().getExercisesForTraining(day->getId());
        ASSERT_NE(stages, nullptr) << position;
        // Starting at -1 lets the first stage be number 0. The strict comparison refuses equal
        // numbers but allows gaps.
        int previous = -1;
        for (auto& stage : *stages) {
            EXPECT_GT(stage->getSequenceNum(), previous);
            previous = stage->getSequenceNum();
            EXPECT_GT(stage->getDuration(), 0);
            EXPECT_GE(stage->getExerciseType(), ExerciseTypeWarmUp);
            EXPECT_LE(stage->getExerciseType(), ExerciseTypeRun);
        }
    }
    EXPECT_EQ(dao().getTraining(TrainingTypeVelora, days), nullptr);
}

TEST_F(PackagedDatabaseTest, FirstStartProfileAndOpenTips)
{
    EXPECT_EQ(dao().getAppRuns(), 0);
    EXPECT_FALSE(dao().isMetricSystem()); // asks the (imperial) locale once
    // Has to follow the read above, which is what turns the locale's answer into a stored 0.
    EXPECT_EQ(queryValue(writable.file("logdb.sqlite"), "SELECT metric_system FROM user_profile"), "0");
    EXPECT_EQ(dao().getVolumeLevel(), 80);
    auto* headers = dao().getAvailableTipsHeaders(TrainingTypeVelora);
    // With no workout done there is still the fixed entry, id -2, and at least one open tip.
    ASSERT_GE(headers->count(), 2u);
    EXPECT_EQ(headers->at(0)->getId(), -2);
    // The fixed first entry (the privacy policy) is named by the tips screen.
    for (auto& tip : *headers) {
        if (tip->getId() == -2)
            continue;
        EXPECT_TRUE(tip->getHeader() && !tip->getHeader()->empty()) << "tip " << tip->getId();
    }
    // An id of 0 is what the lookup gives for a kind that has no sound.
    EXPECT_GT(dao().getSoundIdForType(SoundTypeWorkoutStart), 0);
}

TEST_F(PackagedDatabaseTest, PackagedFileIsUntouchedByUse)
{
    auto before = readBytes(fs::path(VELORA_BUILD_RESOURCE_ROOT) / "Velora" / "logdb.sqlite");
    auto* log = QTrainingLog::create();
    log->settrainingId(1);
    dao().saveTraining(log);
    dao().increaseAppRuns();
    // Shows that the writes took effect. Without it the byte comparison would also pass if nothing
    // had been written.
    EXPECT_EQ(dao().getAppRuns(), 1);
    EXPECT_EQ(readBytes(fs::path(VELORA_BUILD_RESOURCE_ROOT) / "Velora" / "logdb.sqlite"), before);
}

} // namespace
