// The journal on a nearly full disk: a workout learns at its start whether it can
// keep its journal, a journal that was made lasts the workout, and a write that
// fails keeps the last good state. The room is counted by DiskBudget.

#include "DiskBudget.h"
#include "StoreTestSupport.h"

#include "data/QGPSLog.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "data/WorkoutJournal.h"
#include "stage/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace datatest;
namespace fs = std::filesystem;

namespace {

class JournalDisk : public StoreTest {
protected:
    void TearDown() override
    {
        reopen(); // no connection may outlive the VFS
        StoreTest::TearDown();
    }
    std::string path() const { return WorkoutJournal::pathInFolder(folder.path().string()); }

    // Writes a workout of `seconds` into the journal every 3 s, one point a second,
    // as the keeper does; the seconds of the last write that succeeded.
    int run(WorkoutJournal& journal, int seconds)
    {
        auto* stage = QTrainingExerciseLog::create();
        stage->setExerciseId(11);
        stage->setExerciseType(ExerciseTypeRun);
        stage->setGpsData(stage::Array<QGPSLog>::create());
        log->getExersises()->add(stage);
        int written = 0;
        for (int second = 3; second <= seconds; second += 3) {
            for (int i = 0; i < 3; ++i) {
                auto* point = QGPSLog::create();
                point->setLatitude(52.5 + second * 1e-5);
                point->setLongitude(13.4);
                point->setTimeStamp(1772431200 + second + i);
                point->setDistanceFromPrevious(2.5);
                stage->getGpsData()->add(point);
            }
            stage->setDuration(second);
            WorkoutJournalState state;
            state.trainingId = 3;
            state.plannedSeconds = seconds;
            state.seconds = second;
            if (journal.write(*log, state))
                written = second;
        }
        return written;
    }

    DiskBudget disk;
    stage::RefPtr<QTrainingLog> log = [] {
        stage::RefPtr<QTrainingLog> made = QTrainingLog::create();
        made->settrainingId(3);
        made->setTimeStamp(1772431200);
        made->setExersises(stage::Array<QTrainingExerciseLog>::create());
        return made;
    }();
};

} // namespace

// Too little room for the journal: said at the start, and nothing is left behind.
TEST_F(JournalDisk, JournalWithoutRoomIsRefusedAtTheStart)
{
    for (int64_t free : {int64_t{0}, int64_t{16 * 1024}, int64_t{64 * 1024}, int64_t{WorkoutJournal::kReservedBytes}}) {
        SCOPED_TRACE(free);
        disk.setFreeBytes(free);
        stage::Log::Capture capture;
        EXPECT_FALSE(WorkoutJournal::begin(path()));
        EXPECT_TRUE(capture.contains("this workout runs without a journal"));
        for (const char* suffix : {"", "-wal"})
            EXPECT_FALSE(fs::exists(path() + suffix));
    }
}

// Made with its room: a 30-minute workout is kept whole with no room left at all.
TEST_F(JournalDisk, JournalMadeLastsAHalfHourWorkoutOnAFullDisk)
{
    disk.setFreeBytes(3 * WorkoutJournal::kReservedBytes);
    auto journal = WorkoutJournal::begin(path());
    ASSERT_TRUE(journal);
    disk.setFreeBytes(0);
    EXPECT_EQ(run(*journal, 1800), 1800);
    journal.reset();
    disk.setUnlimited();
    auto recovered = WorkoutJournal::recover(dao(), path());
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->seconds, 1800);
}

// Past its room on a full disk: the writes fail with one log line, and the journal
// keeps the last write that succeeded, never less.
TEST_F(JournalDisk, FailedWritesKeepTheLastGoodState)
{
    disk.setFreeBytes(3 * WorkoutJournal::kReservedBytes);
    auto journal = WorkoutJournal::begin(path());
    ASSERT_TRUE(journal);
    disk.setFreeBytes(0);
    stage::Log::Capture capture;
    const int written = run(*journal, 2 * 3600);
    EXPECT_GT(written, 1800);
    EXPECT_LT(written, 2 * 3600);
    size_t lines = 0;
    for (auto& line : capture.lines())
        lines += line.find("was not written") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    journal.reset();
    disk.setUnlimited();
    auto recovered = WorkoutJournal::recover(dao(), path());
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->seconds, written);
}
