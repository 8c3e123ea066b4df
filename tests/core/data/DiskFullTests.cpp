// A disk nearly full while a workout is saved: whatever the room left, the save
// stores what fits, says exactly what it kept, and leaves a sound log. The room
// is counted by a VFS over the real one (DiskBudget).

#include "DiskBudget.h"
#include "StoreTestSupport.h"

#include "data/QGPSLog.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "stage/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace datatest;
namespace fs = std::filesystem;

namespace {

// A 30-minute workout: 18 stages, 1,800 points.
QTrainingLog* halfHourWorkout()
{
    auto* log = QTrainingLog::create();
    log->settrainingId(1);
    log->setTimeStamp(1772431200);
    log->setDuration(1800);
    log->setExersises(stage::Array<QTrainingExerciseLog>::create());
    for (int s = 0; s < 18; ++s) {
        auto* stage = QTrainingExerciseLog::create();
        stage->setExerciseType(s % 2 ? ExerciseTypeJog : ExerciseTypeWalk);
        stage->setDuration(100);
        stage->setGpsData(stage::Array<QGPSLog>::create());
        for (int p = 0; p < 100; ++p) {
            auto* point = QGPSLog::create();
            point->setLatitude(52.5 + (s * 100 + p) * 1.37e-5);
            point->setLongitude(13.4 - (s * 100 + p) * 0.91e-5);
            point->setAltitude(34.5);
            point->setTimeStamp(1772431200 + s * 100 + p);
            point->setDistanceFromPrevious(1.85);
            point->setSpeed(1.85);
            stage->getGpsData()->add(point);
        }
        log->getExersises()->add(stage);
    }
    return log;
}

class DiskFull : public StoreTest {
protected:
    void TearDown() override
    {
        reopen(); // no connection may outlive the VFS
        StoreTest::TearDown();
    }
    DiskBudget disk;
};

} // namespace

// From no room at all to plenty, 2 KiB at a time: the rows in the file are always
// those the save said it kept, the log is sound, and it holds whole stages only.
// Somewhere in between the single transaction fails and the row-by-row save that
// follows it stores everything; below that a part is kept and said so.
TEST_F(DiskFull, SaveKeepsWhatFitsAndSaysWhatItKept)
{
    bool rescuedByRowByRow = false, keptInPart = false, notStored = false;
    for (int64_t room = 0; room <= 200 * 1024; room += 2 * 1024) {
        SCOPED_TRACE(std::to_string(room / 1024) + " KiB free");
        reopen();
        fs::remove(logFile());
        buildLog(logFile());
        dao().getAppRuns(); // the store is open before the disk fills

        disk.setFreeBytes(room);
        stage::Log::Capture log;
        SaveOutcome saved = dao().saveTraining(halfHourWorkout());
        disk.setUnlimited();

        EXPECT_EQ(queryValue(logFile(), "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(queryValue(logFile(), "SELECT count(*) FROM traininglog"), saved.workoutStored ? "1" : "0");
        EXPECT_EQ(queryValue(logFile(), "SELECT count(*) FROM exerciselog"), std::to_string(saved.stagesStored));
        EXPECT_EQ(queryValue(logFile(), "SELECT count(*) FROM gpslog"), std::to_string(saved.pointsStored));
        EXPECT_EQ(queryValue(logFile(), "SELECT count(*) FROM (SELECT count(*) AS n FROM gpslog GROUP BY "
                                        "exerciselogid) WHERE n != 100"),
                  "0")
            << "a stage has all its points or none";
        EXPECT_EQ(saved.pointsStored + 100 * saved.stagesWithoutPoints, 100 * saved.stagesStored);
        if (saved.complete()) {
            EXPECT_EQ(saved.describe(), "the workout was stored");
            rescuedByRowByRow |= log.contains("saving it again row by row");
        } else if (saved.workoutStored) {
            keptInPart = true;
            EXPECT_NE(saved.describe().find("only in part"), std::string::npos);
            EXPECT_NE(saved.describe().find(std::to_string(saved.pointsStored) + " of 1800"), std::string::npos)
                << saved.describe();
        } else {
            notStored = true;
            EXPECT_EQ(saved.describe(), "the workout was not stored");
        }
        if (room == 200 * 1024) {
            EXPECT_TRUE(saved.complete()) << "plenty of room";
        }
    }
    EXPECT_TRUE(notStored);
    EXPECT_TRUE(keptInPart);
    EXPECT_TRUE(rescuedByRowByRow) << "a failed COMMIT is followed by the row-by-row save";
}
