// The journal kept while the engine runs a workout: how often it is written, a
// stage change written at once, and no journal after a workout that was stored.

#include "EngineFixture.h"

#include "data/QTrainingLog.h"
#include "JournalCopy.h"
#include "data/WorkoutJournal.h"
#include "engine/QEngine.h"
#include "engine/WorkoutJournalKeeper.h"
#include "stage/SimulationClock.h"

#include <filesystem>

using namespace enginetest;

namespace {

class JournalKeeper : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Real time unless a fixture says otherwise: the wall follows the workout.
        setSpeed(speed());
        // Stages of 10 s: warm-up, run, walk.
        makeDay({{0, 10}, {4, 10}, {2, 10}});
        engine()->initializeWorkout(1);
        start();
        WorkoutJournalKeeper::shared()->workoutBegan();
    }
    // Times real time; set before the journal begins, since a second begin finds
    // the first workout's journal unstored and leaves it alone.
    virtual double speed() const { return 1; }
    void TearDown() override
    {
        WorkoutJournalKeeper::shared()->setWallClock({});
        EngineFixture::TearDown();
    }
    // The simulation clock runs `speed` times faster than the wall.
    static void setSpeed(double speed)
    {
        WorkoutJournalKeeper::shared()->setWallClock(
            [speed] { return stage::SimulationClock::shared().now() / speed; });
    }
    std::string path() const { return WorkoutJournal::pathInFolder(m_dir.string()); }
    double sinceBegin() { return stage::SimulationClock::shared().now() - engine()->getTrainingLog()->getTimeStamp(); }
    void runUntil(double seconds)
    {
        while (sinceBegin() < seconds)
            frames(1.0 / 60);
    }
};

// A 10 s stage lasts 2.5 s of wall time.
class JournalKeeperAtFourTimes : public JournalKeeper {
protected:
    double speed() const override { return 4; }
};

} // namespace

// What a kill at each moment would leave: never more than a few seconds behind,
// and a new stage in the journal as soon as it begins.
TEST_F(JournalKeeper, JournalIsNeverMoreThanAFewSecondsBehind)
{
    struct Moment {
        double at;
        int secondsAtLeast;
        int stages;
    } moments[] = {
        {0.2, 0, 1}, {2.9, 0, 1}, {3.5, 3, 1}, {7.0, 6, 1}, {9.9, 6, 1}, {10.3, 10, 2}, {14.5, 13, 2}, {20.3, 20, 3},
    };
    for (auto& moment : moments) {
        SCOPED_TRACE(moment.at);
        runUntil(moment.at);
        auto found = testsupport::readJournalAsAKillLeavesIt(path());
        ASSERT_TRUE(found);
        EXPECT_GE(found->state.seconds, moment.secondsAtLeast);
        EXPECT_LE(found->state.seconds, static_cast<int>(moment.at));
        EXPECT_EQ(found->log->getExersises()->count(), static_cast<size_t>(moment.stages));
        EXPECT_EQ(found->state.currentStage, moment.stages - 1);
        EXPECT_EQ(found->state.plannedSeconds, 30);
        EXPECT_EQ(found->state.trainingId, 1);
    }
}

// Faster than real time the periodic writes wait for the wall, so a quick run does
// not commit every few of its seconds; a new stage is still written at once.
TEST_F(JournalKeeperAtFourTimes, FasterThanRealTimeWritesOnTheWallsCadence)
{
    struct Moment {
        double at;
        int secondsAtLeast;
        int secondsAtMost;
        int stages;
    } moments[] = {
        // Workout seconds due at 3 and 6, but under 1.5 s of wall time went by.
        {3.5, 0, 0, 1},
        {5.9, 0, 0, 1},
        // 1.5 s of wall time: the write comes at the next look.
        {6.6, 6, 6, 1},
        {10.3, 10, 10, 2},
        {15.5, 10, 10, 2},
        {16.6, 16, 16, 2},
        {20.3, 20, 20, 3},
    };
    for (auto& moment : moments) {
        SCOPED_TRACE(moment.at);
        runUntil(moment.at);
        auto found = testsupport::readJournalAsAKillLeavesIt(path());
        ASSERT_TRUE(found);
        EXPECT_GE(found->state.seconds, moment.secondsAtLeast);
        EXPECT_LE(found->state.seconds, moment.secondsAtMost);
        EXPECT_EQ(found->log->getExersises()->count(), static_cast<size_t>(moment.stages));
    }
}

TEST_F(JournalKeeper, GoingToTheBackgroundWritesAtOnce)
{
    runUntil(4.5); // written at 3
    WorkoutJournalKeeper::shared()->writeNow();
    auto found = testsupport::readJournalAsAKillLeavesIt(path());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->state.seconds, 4);
}

TEST_F(JournalKeeper, StoredWorkoutLeavesNoJournal)
{
    runUntil(31);
    ASSERT_EQ(engine()->getWorkoutState(), WorkoutFinished);
    EXPECT_EQ(rowCount("traininglog"), 1);
    EXPECT_FALSE(std::filesystem::exists(path()));
    EXPECT_FALSE(std::filesystem::exists(path() + "-wal"));
    EXPECT_EQ(WorkoutJournalKeeper::shared()->journal(), nullptr);
}

TEST_F(JournalKeeper, FinishedEarlyLeavesNoJournalEither)
{
    runUntil(12);
    engine()->finishWorkout();
    frames(0.5);
    EXPECT_EQ(rowCount("traininglog"), 1);
    EXPECT_FALSE(std::filesystem::exists(path()));
}

// A store that refuses the workout at its end: the journal stays, and the next
// start stores the workout from it.
TEST_F(JournalKeeper, WorkoutTheStoreRefusedStaysInTheJournal)
{
    runUntil(12);
    dao()->setLogReadOnlyForTests(true);
    engine()->finishWorkout();
    frames(0.5);
    EXPECT_EQ(rowCount("traininglog"), 0);
    ASSERT_TRUE(std::filesystem::exists(path()));
    dao()->setLogReadOnlyForTests(false);
    auto recovered = WorkoutJournal::recover(*dao(), path());
    ASSERT_TRUE(recovered);
    EXPECT_EQ(rowCount("traininglog"), 1);
    EXPECT_EQ(recovered->seconds, 12) << "as it ended, not as last written";
}
