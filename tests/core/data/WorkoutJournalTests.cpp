// The journal of a running workout: what a write keeps, what a read gives back
// after the writer is gone, damaged files, and storing an interrupted workout.

#include "StoreTestSupport.h"

#include "data/QGPSLog.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "JournalCopy.h"
#include "data/WorkoutJournal.h"
#include "stage/Log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace datatest;
namespace fs = std::filesystem;

namespace {

QTrainingExerciseLog* addStage(QTrainingLog& log, int exerciseId, ExerciseTypes type, int seconds)
{
    auto* stage = QTrainingExerciseLog::create();
    stage->setExerciseId(exerciseId);
    stage->setExerciseType(type);
    stage->setDuration(seconds);
    stage->setDistance(0);
    stage->setRepeats(0);
    stage->setGpsData(stage::Array<QGPSLog>::create());
    log.getExersises()->add(stage);
    return stage;
}

void addPoints(QTrainingExerciseLog& stage, int count, double firstStamp)
{
    for (int i = 0; i < count; ++i) {
        auto* point = QGPSLog::create();
        point->setLatitude(52.5 + i * 1e-4);
        point->setLongitude(13.4);
        point->setAltitude(34);
        point->setTimeStamp(firstStamp + i);
        point->setDistanceFromPrevious(2.5);
        point->setSpeed(2.5);
        stage.getGpsData()->add(point);
    }
}

stage::RefPtr<QTrainingLog> newWorkout()
{
    stage::RefPtr<QTrainingLog> log = QTrainingLog::create();
    log->settrainingId(3);
    log->settrainingType(1);
    log->setTimeStamp(1772431200);
    log->setExersises(stage::Array<QTrainingExerciseLog>::create());
    return log;
}

WorkoutJournalState stateAt(int stage, int seconds)
{
    WorkoutJournalState state;
    state.trainingId = 3;
    state.trainingType = 1;
    state.sequenceNum = 2;
    state.plannedSeconds = 600;
    state.currentStage = stage;
    state.seconds = seconds;
    return state;
}

// "stage kind/duration/points ..." of a workout, for comparing whole records.
std::string shape(const QTrainingLog& log)
{
    std::string text;
    for (auto& stage : *log.getExersises()) {
        text += std::to_string(stage->getExerciseId()) + "/" + std::to_string(stage->getDuration()) + "/"
                + std::to_string(stage->getGpsData() ? stage->getGpsData()->count() : 0) + " ";
    }
    return text;
}

class WorkoutJournalTest : public StoreTest {
protected:
    std::string path() const { return WorkoutJournal::pathInFolder(folder.path().string()); }
    bool journalFilesLeft() const
    {
        for (const char* suffix : {"", "-wal", "-shm"})
            if (fs::exists(path() + suffix))
                return true;
        return false;
    }
};

} // namespace

// Each write keeps what the workout holds then, whatever happened in between: new
// points, a new stage, a stage gone back to. The journal is read while its writer
// still has it open, as after a kill.
TEST_F(WorkoutJournalTest, ReadGivesBackTheWorkoutAsOfTheLastWrite)
{
    auto log = newWorkout();
    auto journal = WorkoutJournal::begin(path());
    ASSERT_TRUE(journal);
    auto* warmUp = addStage(*log, 11, ExerciseTypeWarmUp, 4);
    addPoints(*warmUp, 5, 1772431200);

    struct Step {
        const char* what;
        std::function<void()> change;
        std::string expected;
    } steps[] = {
        {"the first write", [] {}, "11/4/5 "},
        {"more points and time",
         [&] {
             addPoints(*warmUp, 3, 1772431205);
             warmUp->setDuration(8);
         },
         "11/8/8 "},
        {"a new stage", [&] { addPoints(*addStage(*log, 12, ExerciseTypeRun, 2), 2, 1772431210); }, "11/8/8 12/2/2 "},
        {"back to the first stage: the run is dropped, a new warm-up begins",
         [&] {
             log->getExersises()->removeAt(1);
             log->getExersises()->removeAt(0);
             addPoints(*addStage(*log, 11, ExerciseTypeWarmUp, 1), 1, 1772431213);
         },
         "11/1/1 "},
        {"nothing changed", [] {}, "11/1/1 "},
    };
    int second = 0;
    for (auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ASSERT_TRUE(journal->write(*log, stateAt(static_cast<int>(log->getExersises()->count()) - 1, second += 3)));
        auto found = testsupport::readJournalAsAKillLeavesIt(path());
        ASSERT_TRUE(found);
        EXPECT_EQ(shape(*found->log), step.expected);
        EXPECT_EQ(found->state.seconds, second);
        EXPECT_EQ(found->log->getTimeStamp(), 1772431200);
        EXPECT_EQ(found->state.plannedSeconds, 600);
    }
    auto found = testsupport::readJournalAsAKillLeavesIt(path());
    auto& point = *found->log->getExersises()->at(0)->getGpsData()->at(0);
    EXPECT_EQ(point.getTimeStamp(), 1772431213);
    EXPECT_EQ(point.getLatitude(), 52.5);
    EXPECT_EQ(point.getDistanceFromPrevious(), 2.5);

    journal->discard();
    EXPECT_FALSE(journalFilesLeft());
    EXPECT_FALSE(WorkoutJournal::read(path()));
}

TEST_F(WorkoutJournalTest, InterruptedWorkoutIsStoredAsStoppedWithThePercentageByTime)
{
    auto before = newWorkout(); // a day earlier, stored before: must stay
    before->setTimeStamp(1772431200 - 86400);
    dao().saveTraining(before.get());
    auto log = newWorkout();
    addPoints(*addStage(*log, 11, ExerciseTypeWarmUp, 300), 4, 1772431200);
    addPoints(*addStage(*log, 12, ExerciseTypeRun, 90), 2, 1772431500);
    auto journal = WorkoutJournal::begin(path());
    ASSERT_TRUE(journal->write(*log, stateAt(1, 390)));
    journal.reset(); // the process died: the file stays

    auto recovered = WorkoutJournal::recover(dao(), path());
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->logId, 2);
    EXPECT_EQ(recovered->seconds, 390);
    EXPECT_DOUBLE_EQ(recovered->percentCompleted, 65);
    EXPECT_FALSE(journalFilesLeft());

    QTrainingLog* stored = dao().getFullQTrainingLog(2);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(shape(*stored), "11/300/4 12/90/2 ");
    EXPECT_EQ(stored->getDuration(), 390);
    EXPECT_EQ(stored->getDistance(), 15);
    EXPECT_EQ(stored->getTimeStamp(), 1772431200);
    EXPECT_EQ(queryValue(logFile(), "SELECT training_type || ',' || sequenceNum FROM traininglog WHERE id=2"), "1,2");
    EXPECT_EQ(dao().getTotalLogsCountWithDeleted(), 2);
    // Nothing to do on the start after.
    EXPECT_FALSE(WorkoutJournal::recover(dao(), path()));
}

// A second start while a workout runs in another process: the journal is that
// workout's, not an interrupted one. It is neither stored nor removed, and the
// running workout goes on writing it; once its process is gone it is recovered.
TEST_F(WorkoutJournalTest, JournalOfARunningWorkoutIsLeftAlone)
{
    auto log = newWorkout();
    addPoints(*addStage(*log, 11, ExerciseTypeWarmUp, 300), 4, 1772431200);
    auto journal = WorkoutJournal::begin(path());
    ASSERT_TRUE(journal->write(*log, stateAt(0, 30)));
    {
        stage::Log::Capture capture;
        EXPECT_FALSE(WorkoutJournal::recover(dao(), path()));
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].find("held by a workout running"), std::string::npos);
    }
    EXPECT_TRUE(fs::exists(path()));
    EXPECT_EQ(dao().getTotalLogsCountWithDeleted(), 0);
    addPoints(*log->getExersises()->at(0), 2, 1772431204);
    ASSERT_TRUE(journal->write(*log, stateAt(0, 33)));
    journal.reset(); // the running workout's process died

    auto recovered = WorkoutJournal::recover(dao(), path());
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->seconds, 300);
    EXPECT_EQ(shape(*dao().getFullQTrainingLog(recovered->logId)), "11/300/6 ");
    EXPECT_FALSE(journalFilesLeft());
}

// The process died after the workout was stored but before its journal was removed.
TEST_F(WorkoutJournalTest, WorkoutStoredAlreadyIsNotStoredTwice)
{
    auto log = newWorkout();
    addStage(*log, 11, ExerciseTypeWarmUp, 60);
    auto journal = WorkoutJournal::begin(path());
    log->setJournalKey(journal->key()); // as the keeper does
    journal->write(*log, stateAt(0, 60));
    journal.reset();
    ASSERT_TRUE(dao().saveTraining(log.get()).complete());
    EXPECT_FALSE(WorkoutJournal::recover(dao(), path()));
    EXPECT_EQ(dao().getTotalLogsCountWithDeleted(), 1);
    EXPECT_FALSE(journalFilesLeft());
}

TEST_F(WorkoutJournalTest, JournalTheStoreRefusesStaysForTheNextStart)
{
    auto log = newWorkout();
    addStage(*log, 11, ExerciseTypeWarmUp, 60);
    WorkoutJournal::begin(path())->write(*log, stateAt(0, 60));
    dao().setLogReadOnlyForTests(true);
    EXPECT_FALSE(WorkoutJournal::recover(dao(), path()));
    EXPECT_TRUE(fs::exists(path()));
    dao().setLogReadOnlyForTests(false);
    EXPECT_TRUE(WorkoutJournal::recover(dao(), path()));
    EXPECT_EQ(dao().getTotalLogsCountWithDeleted(), 1);
}

// Whatever lies where the journal should be, the start goes on with one line in the
// log, stores nothing and leaves the log as it was.
TEST_F(WorkoutJournalTest, DamagedJournalIsIgnoredWithOneLogLine)
{
    dao().saveTraining(newWorkout().get());
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        bool logged;
    } cases[] = {
        {"random bytes", [](const std::string& p) { writeBytes(p, std::vector<uint8_t>(5000, 0xA5)); }, true},
        {"a truncated database",
         [&](const std::string& p) {
             auto log = newWorkout();
             addPoints(*addStage(*log, 11, ExerciseTypeWalk, 60), 50, 1);
             WorkoutJournal::begin(p)->write(*log, stateAt(0, 60));
             WorkoutJournal::remove(p + "-wal");
             auto bytes = readBytes(p);
             bytes.resize(bytes.size() / 2 + 100);
             writeBytes(p, bytes);
         },
         true},
        {"another program's database", [](const std::string& p) { execSql(p, "CREATE TABLE notes(text TEXT)"); }, true},
        {"a journal begun but never written", [](const std::string& p) { WorkoutJournal::begin(p); }, false},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, true},
        {"a symlink to a journal elsewhere",
         [&](const std::string& p) {
             auto log = newWorkout();
             addStage(*log, 11, ExerciseTypeWalk, 60);
             const std::string elsewhere = folder.file("elsewhere.sqlite");
             WorkoutJournal::begin(elsewhere)->write(*log, stateAt(0, 60));
             fs::create_symlink(elsewhere, p);
         },
         true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(path());
        stage::Log::Capture capture;
        EXPECT_FALSE(WorkoutJournal::recover(dao(), path()));
        size_t lines = 0;
        for (auto& line : capture.lines())
            lines += line.find("workout journal") != std::string::npos;
        EXPECT_EQ(lines, c.logged ? 1u : 0u);
        EXPECT_EQ(capture.lines().size(), lines) << "nothing else is said";
        EXPECT_FALSE(journalFilesLeft());
        EXPECT_EQ(dao().getTotalLogsCountWithDeleted(), 1);
        fs::remove_all(path());
    }
    // The symlink's target was neither read as this folder's journal nor removed.
    EXPECT_TRUE(fs::exists(folder.file("elsewhere.sqlite")));
}

TEST_F(WorkoutJournalTest, JournalThatCannotBeMadeSaysWhy)
{
    stage::Log::Capture capture;
    EXPECT_FALSE(WorkoutJournal::begin((folder.path() / "no-such-folder" / "journal.sqlite").string()));
    EXPECT_TRUE(capture.contains("cannot be made"));
}

// A second start while another process runs a workout: it may not take or remove
// that journal, so the running workout is still recovered after a kill.
TEST_F(WorkoutJournalTest, SecondStartLeavesTheJournalOfAWorkoutInAnotherProcess)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t runner = fork();
    ASSERT_GE(runner, 0);
    if (runner == 0) {
        auto log = newWorkout();
        addPoints(*addStage(*log, 11, ExerciseTypeWarmUp, 120), 6, 1772431200);
        auto journal = WorkoutJournal::begin(path());
        const char done = journal && journal->write(*log, stateAt(0, 120)) ? 'y' : 'n';
        (void)!write(ready[1], &done, 1);
        for (;;)
            pause();
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    EXPECT_EQ(done, 'y');
    {
        stage::Log::Capture capture;
        EXPECT_FALSE(WorkoutJournal::begin(path()));
        EXPECT_TRUE(capture.contains("held by a workout running in another process"));
        EXPECT_FALSE(WorkoutJournal::recover(dao(), path()));
    }
    kill(runner, SIGKILL);
    waitpid(runner, nullptr, 0);
    close(ready[0]);
    close(ready[1]);

    auto recovered = WorkoutJournal::recover(dao(), path());
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->seconds, 120);
    EXPECT_EQ(shape(*dao().getFullQTrainingLog(recovered->logId)), "11/120/6 ");
}

// A journal still holding a workout the store did not take is not replaced by the
// next workout's.
TEST_F(WorkoutJournalTest, JournalHoldingAWorkoutIsNotReplacedByTheNextOne)
{
    auto log = newWorkout();
    addStage(*log, 11, ExerciseTypeWarmUp, 60);
    WorkoutJournal::begin(path())->write(*log, stateAt(0, 60));
    stage::Log::Capture capture;
    EXPECT_FALSE(WorkoutJournal::begin(path()));
    EXPECT_TRUE(capture.contains("holds a workout not stored yet"));
    auto recovered = WorkoutJournal::recover(dao(), path());
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->seconds, 60);
}

// Two runs of one day begun in the same second are two workouts: the one stored by
// another process does not make the killed one's journal "stored already".
TEST_F(WorkoutJournalTest, KilledWorkoutBegunInTheSameSecondAsAStoredOneIsStored)
{
    auto stored = newWorkout();
    addStage(*stored, 11, ExerciseTypeWarmUp, 600);
    stored->setJournalKey("the other process's journal");
    ASSERT_TRUE(dao().saveTraining(stored.get()).complete());

    auto killed = newWorkout(); // same day, same start second
    addStage(*killed, 11, ExerciseTypeWarmUp, 45);
    auto journal = WorkoutJournal::begin(path());
    killed->setJournalKey(journal->key());
    journal->write(*killed, stateAt(0, 45));
    journal.reset();

    auto recovered = WorkoutJournal::recover(dao(), path());
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->seconds, 45);
    EXPECT_EQ(dao().getTotalLogsCountWithDeleted(), 2);
    // Stored with its key: a kill before the journal is removed stores it once.
    EXPECT_TRUE(dao().hasJournaledWorkout(killed->journalKey()));
}

// A damaged journal's numbers: what cannot be a workout's refuses the journal,
// times and distances past any workout's are clamped, each with a log line.
TEST_F(WorkoutJournalTest, OutOfRangeValuesAreRefusedOrClampedBeforeStoring)
{
    struct Case {
        const char* what;
        const char* sql;
        bool stored;
        int duration;
        int distance;
        const char* logged;
    } cases[] = {
        {"a stage of -2,147,483,648 m", "UPDATE stage SET distance = -2147483648", true, 90, 5, "clamped"},
        {"a stage of 2^40 m", "UPDATE stage SET distance = 1099511627776", true, 90, 5, "clamped"},
        {"a stage of 2,147,483,645 s", "UPDATE stage SET duration = 2147483645", true, 86400, 5, "clamped"},
        {"a time of 2^40 s", "UPDATE workout SET seconds = 1099511627776", true, 90, 5, "clamped"},
        {"a point of -1e9 m", "UPDATE point SET distancefromprevious = -1e9", true, 90, 0, "clamped"},
        {"a point of 1e300 m", "UPDATE point SET distancefromprevious = 1e300", true, 90, 1000000, "clamped"},
        {"a start time of 1e300", "UPDATE workout SET timestamp = 1e300", false, 0, 0, "start time"},
        {"a start time before 1970", "UPDATE workout SET timestamp = -86400", false, 0, 0, "start time"},
        {"plan day -5", "UPDATE workout SET sequence_num = -5", false, 0, 0, "plan day"},
        {"a plan day id past 32 bits", "UPDATE workout SET training_id = 4294967299", false, 0, 0, "plan day id"},
    };
    int expectedRows = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto log = newWorkout();
        addPoints(*addStage(*log, 11, ExerciseTypeWarmUp, 90), 2, 1772431200);
        WorkoutJournal::begin(path())->write(*log, stateAt(0, 90));
        execSql(path(), c.sql);
        stage::Log::Capture capture;
        auto recovered = WorkoutJournal::recover(dao(), path());
        EXPECT_TRUE(capture.contains(c.logged));
        EXPECT_FALSE(journalFilesLeft());
        ASSERT_EQ(recovered.has_value(), c.stored);
        expectedRows += c.stored;
        EXPECT_EQ(dao().getTotalLogsCountWithDeleted(), expectedRows);
        if (!recovered)
            continue;
        QTrainingLog* row = dao().getFullQTrainingLog(recovered->logId);
        EXPECT_EQ(row->getDuration(), c.duration);
        EXPECT_EQ(row->getDistance(), c.distance);
        EXPECT_GE(row->getPercentCompleted(), 0);
        EXPECT_LE(row->getPercentCompleted(), 100);
        for (auto& stage : *row->getExersises()) {
            EXPECT_GE(stage->getDistance(), -1); // -1: none
            EXPECT_GE(stage->getDuration(), -1);
        }
    }
}

// However long the workout, the write-ahead file stays small: it is checkpointed
// well before it grows past what was reserved for it.
TEST_F(WorkoutJournalTest, WriteAheadFileStaysSmallOverALongWorkout)
{
    auto log = newWorkout();
    auto journal = WorkoutJournal::begin(path());
    ASSERT_TRUE(journal);
    auto* stage = addStage(*log, 11, ExerciseTypeRun, 0);
    uintmax_t largestWal = 0;
    for (int second = 3; second <= 2 * 3600; second += 3) {
        addPoints(*stage, 3, 1772431200 + second);
        stage->setDuration(second);
        ASSERT_TRUE(journal->write(*log, stateAt(0, second)));
        std::error_code ec;
        largestWal = std::max(largestWal, fs::file_size(path() + "-wal", ec) * !ec);
    }
    EXPECT_LE(largestWal, static_cast<uintmax_t>(WorkoutJournal::kWriteAheadBytes + 16 * 1024));
    // The file itself holds the points, as the log does: a few dozen bytes each.
    EXPECT_LE(fs::file_size(path()), static_cast<uintmax_t>(WorkoutJournal::kReservedBytes + 7200 * 80));
}
