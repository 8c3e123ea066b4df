// The stage clock: stage changes and their cues, catching up after the background,
// the halfway and three-quarter seconds, pausing, skipping, finishing.

#include "EngineFixture.h"
#include "stage/Director.h"

#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "engine/QEngine.h"
#include "events/KVNotificationsCenter.h"
#include "events/NotificationNames.h"
#include "host/exports/Callbacks.h"
#include "stage/SimulationClock.h"

#include <sqlite3.h>

using namespace enginetest;

namespace {

class WorkoutClock : public EngineFixture {
protected:
    double sinceBegin() const
    {
        // Reads from the time stamp set when the workout began, so it needs a workout that has
        // started.
        return stage::SimulationClock::shared().now() - QEngine::sharedObject()->getTrainingLog()->getTimeStamp();
    }
    // Frames until the clock is this many seconds past the start of the workout.
    void runUntil(double seconds)
    {
        // Stops at most about one frame late. Half seconds such as 299.5 keep whole-second
        // readings clear of a change.
        while (sinceBegin() < seconds)
            frames(1.0 / 60);
    }
    QTrainingExerciseLog* stageLog(size_t i) const
    {
        return QEngine::sharedObject()->getTrainingLog()->getExersises()->at(i);
    }
    size_t stageLogCount() const { return QEngine::sharedObject()->getTrainingLog()->getExersises()->count(); }
    double storedDouble(const std::string& query)
    {
        sqlite3* db = nullptr;
        sqlite3_open((m_dir / "logdb.sqlite").c_str(), &db);
        sqlite3_stmt* st = nullptr;
        // -1 stands for a query that failed or found no row. Finalizing a null statement does
        // nothing, so both paths share the clean-up.
        double value = -1;
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            value = sqlite3_column_double(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
        return value;
    }
    // Every playSound call with the workout second it was made in.
    std::vector<std::pair<int, int>> m_cueSeconds;
    void recordCueSeconds()
    {
        // Takes the place of the fixture's playSound, so it has to run before the first cue. The
        // handler asks the engine for its second at the moment of the call, which the recorded
        // arguments do not carry.
        m_registry->add("com/korvane/utils/SoundsAndroid", "playSound", "(Ljava/lang/String;Ljava/lang/String;I)V",
                        [this](const std::vector<host::Value>& args) {
                            int kind = std::atoi(args[0].asString().c_str() + 2) - SoundIdBase;
                            m_cueSeconds.emplace_back(kind, QEngine::sharedObject()->fullTimePassed());
                            return host::Value();
                        });
    }
};

} // namespace

TEST_F(WorkoutClock, ThreeStagesRunThroughWithTheirCuesAndAreStored)
{
    makeDay({{0, 300}, {4, 60}, {3, 300}});
    engine()->initializeWorkout(1);
    EXPECT_EQ(engine()->getTotalExTime(), 660);
    EXPECT_EQ(engine()->getWorkoutState(), WorkoutNotStarted);
    start();
    // The start cue carries a warm-up recording as its second name.
    ASSERT_EQ(soundCalls().size(), 1u);
    EXPECT_EQ(soundCalls()[0], std::make_pair(std::string("en110"), std::string("en100")));

    runUntil(299.5);
    EXPECT_EQ(engine()->getcurrentExercise(), 0);
    EXPECT_EQ(stageLog(0)->getDuration(), 299);
    runUntil(300.5);
    EXPECT_EQ(engine()->getcurrentExercise(), 1);
    EXPECT_EQ(stageLog(0)->getDuration(), 300);
    ASSERT_EQ(stageLogCount(), 2u);
    EXPECT_GE(stageLog(1)->getDuration(), 0);
    EXPECT_LE(stageLog(1)->getDuration(), 2);
    EXPECT_EQ(cueKinds(), (std::vector<int>{10, 4}));

    // The marks fit half the total less 10 s and three quarters less 5 s: 660 / 2 - 10 = 320 and
    // 495 - 5 = 490. The cool-down begins at 360, so its cue falls between them.
    runUntil(661);
    EXPECT_EQ(engine()->getWorkoutState(), WorkoutFinished);
    EXPECT_TRUE(engine()->getJustFinished());
    // Start, run, halfway (320), cool-down, three quarters (490), complete.
    EXPECT_EQ(cueKinds(), (std::vector<int>{10, 4, 12, 3, 13, 11}));
    EXPECT_EQ(rowCount("traininglog"), 1);
    EXPECT_EQ(rowCount("exerciselog"), 3);
    EXPECT_DOUBLE_EQ(storedDouble("SELECT competedPercent FROM traininglog"), 100.0);
    EXPECT_DOUBLE_EQ(storedDouble("SELECT duration FROM traininglog"), 660);
    EXPECT_DOUBLE_EQ(storedDouble("SELECT sequenceNum FROM traininglog"), 4);
    EXPECT_DOUBLE_EQ(storedDouble("SELECT SUM(duration) FROM exerciselog WHERE exercisetype=4"), 60);
    EXPECT_EQ(callCount("com/korvane/utils/GpsUtils", "stopRecievingLocationEvents"), 1);
}

TEST_F(WorkoutClock, ReturningFromTheBackgroundCatchesUpWithoutStageCues)
{
    makeDay({{0, 300}, {4, 60}, {3, 300}});
    engine()->initializeWorkout(1);
    start();
    runUntil(10.5);
    engine()->applicationDidEnterBackground();
    EXPECT_TRUE(engine()->getIsBackGroundMode());
    EXPECT_EQ(callCount("com/korvane/utils/PlatformUtils", "startBackground"), 1);
    // 10.5 + 389.5 puts the clock at 400 with no step taken: stage 0 gets its 300, stage 1 its 60
    // and stage 2 the remaining 40 when the return is handled.
    standStill(389.5);
    // The application delegate posts this 0.2 s after the animation restarts.
    KVNotificationsCenter::postKvNotificationWithDelay(APPLICATION_DID_ENTER_FOREGROUND, 0.2);
    frames(0.25);
    EXPECT_FALSE(engine()->getIsBackGroundMode());
    EXPECT_EQ(callCount("com/korvane/utils/PlatformUtils", "removeNotifications"), 1);
    ASSERT_EQ(stageLogCount(), 3u);
    EXPECT_EQ(stageLog(0)->getDuration(), 300);
    EXPECT_EQ(stageLog(1)->getDuration(), 60);
    EXPECT_EQ(stageLog(2)->getDuration(), 40);
    EXPECT_EQ(engine()->getcurrentExercise(), 2);
    // No stage cue and no halfway: the step jumped from 10 s to 400 s.
    EXPECT_EQ(cueKinds(), (std::vector<int>{10}));
    // The clock runs on in the foreground, on time again.
    runUntil(492);
    EXPECT_EQ(cueKinds(), (std::vector<int>{10, 13}));
}

// A phone forgotten in a drawer: one step finishes every stage at once, however
// long the background lasted, even past what an int of seconds holds.
TEST_F(WorkoutClock, ABackgroundOfAnyLengthCatchesUpInOneStep)
{
    makeDay({{0, 300}, {4, 60}, {3, 300}});
    // 700 s just outlasts the 660 s plan, and 1e10 is more seconds than an int holds. 1e300 has to
    // stay last: at that size a double no longer changes when 1/60 is added, so runUntil in a
    // later round would not end.
    const double lengths[] = {700, 1e9, 1e10, 1e300};
    for (double length : lengths) {
        engine()->initializeWorkout(1);
        start();
        runUntil(10.5);
        engine()->applicationDidEnterBackground();
        auto* director = stage::Director::sharedDirector();
        director->stopAnimation();
        // One jump, because standStill would need 60 frames for every second.
        stage::SimulationClock::shared().advance(length);
        director->startAnimation();
        // Called directly, so no frame runs and the whole way is made up in this one step.
        engine()->applicationWillEnterForeground(nullptr);
        ASSERT_EQ(engine()->getWorkoutState(), WorkoutFinished) << length;
        ASSERT_EQ(stageLogCount(), 3u) << length;
        EXPECT_EQ(stageLog(0)->getDuration(), 300) << length;
        EXPECT_EQ(stageLog(1)->getDuration(), 60) << length;
        EXPECT_EQ(stageLog(2)->getDuration(), 300) << length;
        EXPECT_DOUBLE_EQ(engine()->getTrainingLog()->getPercentCompleted(), 100.0) << length;
        EXPECT_EQ(engine()->getMinsLeft(), 0) << length;
    }
    EXPECT_EQ(rowCount("traininglog"), 4);
}

TEST_F(WorkoutClock, HalfwayAndThreeQuarterCuesPlayOnTheirExactSecondsOnce)
{
    makeDay({{0, 600}, {4, 600}, {3, 600}});
    recordCueSeconds();
    engine()->initializeWorkout(1);
    start();
    // The halfway mark, 1800 / 2 - 10 = 890, has just played its cue, and the fix makes a further
    // step at about 890.5.
    runUntil(890.5);
    // A second step within the same second (a GPS fix) does not repeat the cue.
    deliverFix(52.0, 13.0);
    frames(0.1);
    runUntil(1801);
    std::vector<std::pair<int, int>> marks;
    for (auto& cue : m_cueSeconds)
        if (cue.first == 12 || cue.first == 13)
            marks.push_back(cue);
    EXPECT_EQ(marks, (std::vector<std::pair<int, int>>{{12, 890}, {13, 1345}}));
}

// The cue asks for the exact second and is not made up for later, unlike a stage change, which
// catches up.
TEST_F(WorkoutClock, ASkippedSecondPlaysNoCue)
{
    makeDay({{0, 600}, {4, 600}, {3, 600}});
    engine()->initializeWorkout(1);
    start();
    runUntil(888.5);
    // No step for 2.5 s: the clock goes from 888 to 891 and never reads 890.
    standStill(2.5);
    runUntil(895);
    for (int kind : cueKinds())
        EXPECT_NE(kind, 12);
}

TEST_F(WorkoutClock, PausingBetweenStepsKeepsTheSecondsOfTheLastStep)
{
    makeDay({{0, 300}, {4, 60}});
    engine()->initializeWorkout(1);
    start();
    runUntil(10.7);
    EXPECT_EQ(stageLog(0)->getDuration(), 10);
    engine()->startPauseWorkout();
    EXPECT_EQ(engine()->getWorkoutState(), WorkoutPaused);
    // The 0.7 s since the last step are dropped: the lag holds the stage's whole seconds, from
    // which the resumed clock counts on.
    EXPECT_EQ(engine()->getcurrentExerciseTimeLag(), 10);
    frames(30);
    EXPECT_EQ(stageLog(0)->getDuration(), 10);
    engine()->startPauseWorkout();
    EXPECT_EQ(engine()->getWorkoutState(), WorkoutRunning);
    // 61 frames, one more than a second needs, so rounding in the sum of frames cannot leave the
    // clock just under 11.
    frames(1.01);
    EXPECT_EQ(stageLog(0)->getDuration(), 11);
    EXPECT_EQ(engine()->fullTimePassed(), 11);
}

TEST_F(WorkoutClock, SkippingForwardAndBackMovesStagesAndStoresWhatWasRun)
{
    makeDay({{0, 300}, {4, 60}, {2, 90}, {3, 300}});
    engine()->initializeWorkout(1);
    start();
    runUntil(100.5);
    // The skip leaves stage 0 with the 100 s it has run, not its planned 300, and the cue of the
    // new stage plays at once.
    engine()->toNextExrcise();
    EXPECT_EQ(engine()->getcurrentExercise(), 1);
    EXPECT_EQ(stageLog(0)->getDuration(), 100);
    EXPECT_EQ(cueKinds().back(), 4);
    EXPECT_EQ(callCount("com/korvane/utils/TrackingSystems", "logEvent"), 2); // started, forward
    frames(30.01);
    EXPECT_EQ(stageLog(1)->getDuration(), 30);
    engine()->toNextExrcise();
    EXPECT_EQ(cueKinds().back(), 2);
    frames(10.01);

    // Back from stage 2: the logs of stages 1 and 2 go, stage 1 starts again.
    engine()->toPreviousExrcise();
    EXPECT_EQ(engine()->getcurrentExercise(), 1);
    ASSERT_EQ(stageLogCount(), 2u);
    EXPECT_EQ(stageLog(1)->getDuration(), 0);
    EXPECT_TRUE(engine()->getRestartingLocation());
    EXPECT_EQ(cueKinds().back(), 4);
    frames(5.01);
    EXPECT_EQ(stageLog(1)->getDuration(), 5);

    // Two skips in a row pass stage 2 at 0 s, and it still gets a log, so four rows are stored in
    // the end.
    engine()->toNextExrcise();
    engine()->toNextExrcise();
    EXPECT_EQ(engine()->getcurrentExercise(), 3);
    // Past the last stage: finished and stored, with no complete cue.
    engine()->toNextExrcise();
    EXPECT_EQ(engine()->getWorkoutState(), WorkoutFinished);
    EXPECT_NE(cueKinds().back(), 11);
    EXPECT_EQ(rowCount("traininglog"), 1);
    EXPECT_EQ(rowCount("exerciselog"), 4);
    double duration = storedDouble("SELECT duration FROM traininglog");
    // 100 s of stage 0 and 5 s of stage 1; the 30 s and 10 s of the dropped logs do not count. The
    // plan is 300 + 60 + 90 + 300 = 750 s, so 105 s are 14 percent.
    EXPECT_DOUBLE_EQ(duration, 100 + 5);
    EXPECT_DOUBLE_EQ(storedDouble("SELECT competedPercent FROM traininglog"), duration / 750 * 100);
}

TEST_F(WorkoutClock, FinishingBeforeTheStartStoresNothing)
{
    makeDay({{0, 300}});
    engine()->initializeWorkout(1);
    engine()->finishWorkout();
    EXPECT_EQ(engine()->getWorkoutState(), WorkoutFinished);
    EXPECT_EQ(rowCount("traininglog"), 0);
    // A start signal after that does nothing either.
    exports::PlatformUtils::startTraining();
    // The signal reaches beginWorkout through the fixture's listener during these frames, and the
    // finished engine does not take it up.
    frames(0.2);
    EXPECT_EQ(engine()->getWorkoutState(), WorkoutFinished);
    EXPECT_EQ(rowCount("traininglog"), 0);
}

TEST_F(WorkoutClock, FinishingWhilePausedStoresWhatWasRecorded)
{
    makeDay({{0, 300}, {4, 60}});
    engine()->initializeWorkout(1);
    start();
    runUntil(42.5);
    engine()->pauseWorkout();
    engine()->finishWorkout();
    EXPECT_EQ(rowCount("traininglog"), 1);
    EXPECT_DOUBLE_EQ(storedDouble("SELECT duration FROM traininglog"), 42);
    // The share is of the planned time, 360 s: 42 s are about 11.7 percent, the half second being
    // cut off.
    EXPECT_DOUBLE_EQ(storedDouble("SELECT competedPercent FROM traininglog"), 42.0 / 360 * 100);
}

TEST_F(WorkoutClock, MinutesLeftRoundUpAndNeverGoNegative)
{
    makeDay({{4, 120}});
    engine()->initializeWorkout(1);
    start();
    struct Case {
        double at;
        int minutes;
    };
    // Whole seconds passed are taken from 120: at 59.5 s 61 are left, which rounds up to 2, at
    // 60.5 s 60 give 1, and at 119.5 s the last second still gives 1. The times must rise, as
    // runUntil cannot go back.
    for (Case c : {Case{0.5, 2}, Case{59.5, 2}, Case{60.5, 1}, Case{119.5, 1}}) {
        runUntil(c.at);
        EXPECT_EQ(engine()->getMinsLeft(), c.minutes) << "at " << c.at;
    }
    runUntil(121);
    EXPECT_EQ(engine()->getMinsLeft(), 0);
    // Less than the 120 s already run, so the difference would be -60.
    engine()->setTotalExTime(60);
    EXPECT_EQ(engine()->getMinsLeft(), 0);
}

TEST_F(WorkoutClock, HostGettersDescribeTheRunningStage)
{
    makeDay({{4, 90}, {2, 60}});
    engine()->initializeWorkout(1);
    EXPECT_FALSE(exports::PlatformUtils::isTrainingStarted());
    start();
    EXPECT_TRUE(exports::PlatformUtils::isTrainingStarted());
    runUntil(15.5);
    EXPECT_EQ(exports::PlatformUtils::getCurrentStageChanged(), "Run");
    // The stage has 90 - 15 = 75 s left, given as minutes and seconds.
    EXPECT_EQ(exports::PlatformUtils::getCurrentTimeLeftChanged(), "01:15");
    // Set by hand, as no fix arrives here. 1234 m are 1.234 km, or 0.767 miles, each rounded to
    // two places.
    engine()->setTotalDistance(1234.0);
    dao()->setMetricSystem(true);
    EXPECT_EQ(exports::PlatformUtils::getCurrentDistanceChanged(), "1.23 KM");
    dao()->setMetricSystem(false);
    EXPECT_EQ(exports::PlatformUtils::getCurrentDistanceChanged(), "0.77 MI");
    // The host drives the clock in the background.
    engine()->applicationDidEnterBackground();
    // 15.5 + 80 is 95.5, past the first stage's 90 s, but with the animation stopped the engine
    // does not notice until the host's call below.
    standStill(80);
    exports::PlatformUtils::notifySmthChanged();
    EXPECT_EQ(exports::PlatformUtils::getCurrentStageChanged(), "Walk");
    EXPECT_EQ(engine()->getcurrentExercise(), 1);
}

TEST_F(WorkoutClock, StartingInTheBackgroundBeginsAtOnceAndHandsTheClockToTheHost)
{
    makeDay({{4, 90}});
    engine()->initializeWorkout(1);
    // Set by hand before the start signal. No frames run, so the running state has to come out of
    // the call itself; the start helper would hide a delay.
    engine()->setIsBackGroundMode(true);
    exports::PlatformUtils::startTraining();
    EXPECT_EQ(engine()->getWorkoutState(), WorkoutRunning);
    EXPECT_EQ(callCount("com/korvane/utils/PlatformUtils", "startBackground"), 1);
}

TEST_F(WorkoutClock, ASecondStartSignalDoesNotRestartTheWorkout)
{
    makeDay({{4, 90}});
    engine()->initializeWorkout(1);
    start();
    runUntil(20.5);
    exports::PlatformUtils::startTraining();
    frames(0.2);
    // About 20.7 s have passed by now; a restart would read 0 and play the start cue again.
    EXPECT_EQ(engine()->fullTimePassed(), 20);
    EXPECT_EQ(cueKinds(), (std::vector<int>{10}));
}

TEST_F(WorkoutClock, AWorkoutThatEndsInTheBackgroundEndsTheHostsBackgroundDrive)
{
    makeDay({{4, 30}});
    engine()->initializeWorkout(1);
    start();
    runUntil(10.5);
    engine()->applicationDidEnterBackground();
    EXPECT_EQ(callCount("com/korvane/utils/PlatformUtils", "startBackground"), 1);
    standStill(20);
    // The clock stands at 30.5, past the 30 s plan, and this call is what makes the step that
    // finishes and stores.
    exports::PlatformUtils::notifySmthChanged();
    ASSERT_EQ(engine()->getWorkoutState(), WorkoutFinished);
    EXPECT_EQ(rowCount("traininglog"), 1);
    // The engine no longer hears the return to the foreground, so the host's
    // background notification ends with the workout.
    EXPECT_EQ(callCount("com/korvane/utils/PlatformUtils", "removeNotifications"), 1);
    KVNotificationsCenter::postKvNotificationWithDelay(APPLICATION_DID_ENTER_FOREGROUND, 0.2);
    frames(0.25);
    // Still 1: the posted return has been delivered and has not removed them a second time.
    EXPECT_EQ(callCount("com/korvane/utils/PlatformUtils", "removeNotifications"), 1);
}

TEST_F(WorkoutClock, FinishingInTheForegroundLeavesTheHostsNotificationsAlone)
{
    makeDay({{4, 30}});
    engine()->initializeWorkout(1);
    start();
    runUntil(31);
    ASSERT_EQ(engine()->getWorkoutState(), WorkoutFinished);
    EXPECT_EQ(callCount("com/korvane/utils/PlatformUtils", "removeNotifications"), 0);
}
