// Damaged, read-only and incomplete log files: guarded operations report and return
// their defaults, nothing crashes, and nothing stored before is lost.

#include "StoreTestSupport.h"

#include "data/DatabaseError.h"
#include "data/QGPSLog.h"
#include "data/QMusicState.h"
#include "data/QTip.h"
#include "data/QTraining.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "stage/Log.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <random>
#include <thread>

using namespace datatest;
namespace fs = std::filesystem;

namespace {

QTrainingLog* workoutWithPoints(int stages, int pointsPerStage)
{
    auto* log = QTrainingLog::create();
    log->settrainingId(1);
    log->settrainingType(1);
    log->setTimeStamp(1000);
    log->setDistance(500);
    log->setDuration(300);
    log->setExersises(stage::Array<QTrainingExerciseLog>::create());
    for (int s = 0; s < stages; ++s) {
        auto* stage = QTrainingExerciseLog::create();
        stage->setExerciseId(11 + s);
        stage->setExerciseType(ExerciseTypeRun);
        stage->setGpsData(stage::Array<QGPSLog>::create());
        for (int p = 0; p < pointsPerStage; ++p) {
            auto* point = QGPSLog::create();
            point->setLatitude(52 + p * 0.001);
            point->setLongitude(13);
            point->setTimeStamp(1000 + s * 100 + p);
            point->setAltitude(30);
            stage->getGpsData()->add(point);
        }
        log->getExersises()->add(stage);
    }
    return log;
}

size_t reports(const stage::Log::Capture& log)
{
    size_t count = 0;
    for (auto& line : log.lines())
        count += line == "Exception Occured";
    return count;
}

// Every guarded operation on a log that cannot serve it: the stated defaults.
void expectGuardedDefaults(DAO& dao)
{
    EXPECT_EQ(dao.getAppRuns(), 0);
    EXPECT_TRUE(dao.isMapShare());
    EXPECT_FALSE(dao.isFacebookAutopost());
    EXPECT_TRUE(dao.isRatedApp());
    EXPECT_TRUE(dao.isCongratsShown());
    EXPECT_TRUE(dao.isGpsOn());
    EXPECT_TRUE(dao.isOutdoor());
    EXPECT_EQ(dao.getVolumeLevel(), 1);
    EXPECT_TRUE(dao.isMetricSystem());
    QMusicState* music = dao.getMusicState();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->getState(), NoMusic);
    EXPECT_EQ(dao.getLastMusicLibraryModifiedDate(), std::nullopt);
    EXPECT_EQ(dao.getFbName(), std::nullopt);
    EXPECT_EQ(dao.getShortQTrainingLog(1), nullptr);
    EXPECT_EQ(dao.getFullQTrainingLog(1), nullptr);
    EXPECT_TRUE(dao.getNotSharedLogsForNetwork(SocialNetworkFacebook)->empty());
    EXPECT_EQ(dao.getSumDistanceForAllLogs(), 0);
    EXPECT_EQ(dao.getSumDurationForAllLogs(), 0);
    EXPECT_TRUE(dao.getCompletedExercises().empty());
    EXPECT_EQ(dao.getAchievmentForTraining(1), 0);
    EXPECT_FALSE(dao.isGoldenAchievmentShared(1));
    EXPECT_FALSE(dao.isSocialNetworkAuthorized(SocialNetworkTwitter));
    EXPECT_FALSE(dao.isLogSocialShared(1, SocialNetworkTwitter));
    EXPECT_EQ(dao.getCountOfMoreApps(), 0);
    EXPECT_EQ(dao.getCountOfUnViewedMoreApps(), 0);
    // Setters and savers report and return.
    dao.increaseAppRuns();
    dao.setGpsOn(false);
    dao.setVolumeLevel(3);
    dao.updateFbProfile(std::string("1"), std::nullopt, std::nullopt, std::nullopt);
    dao.resetMusicSettings(std::string("x"));
    dao.saveTraining(workoutWithPoints(2, 3));
    dao.deleteTrainingLogWithId(1);
    dao.deleteAllTrainingLogs();
    dao.deleteAllAchievments();
    dao.addAchievment(1, GoldAchievment);
    dao.setLogSocialShared(1, SocialNetworkFitbit);
    dao.addNewMoreApp("x");
}

using FailureTest = StoreTest;

TEST_F(FailureTest, DamagedLogFileGivesDefaultsAndReports)
{
    std::mt19937 random(3);
    std::vector<uint8_t> garbage(8192);
    for (auto& byte : garbage)
        byte = static_cast<uint8_t>(random());
    writeBytes(logFile(), garbage);
    fillSamplePlan(planFile(), tipsFile());

    stage::Log::Capture log;
    DAO& store = dao();
    EXPECT_TRUE(log.contains("logdb.sqlite cannot be read"));
    expectGuardedDefaults(store);
    EXPECT_GT(reports(log), 30u);
    EXPECT_TRUE(log.contains("error: file is not a database"));
    EXPECT_TRUE(log.contains("file: DAO"));
    // Unguarded log reads reach the caller; the plan still serves.
    EXPECT_THROW(store.getAllTrainingLogs(), DatabaseError);
    EXPECT_THROW(store.getTotalLogsCountWithDeleted(), DatabaseError);
    EXPECT_THROW(store.getLastCompletedSequenceNumForTrainingWithType(1), DatabaseError);
    EXPECT_NE(store.getTraining(1, 0), nullptr);
    // The open tips fall back to nothing completed.
    EXPECT_EQ(store.getAvailableTipsExercises(1)->count(), 1u);
    // The damaged bytes are left for whoever can rescue them.
    EXPECT_EQ(readBytes(logFile()), garbage);
}

TEST_F(FailureTest, ReadOnlyLogKeepsWhatItHolds)
{
    dao().saveTraining(workoutWithPoints(1, 2));
    dao().setVolumeLevel(44);
    dao().addAchievment(1, SilverAchievment);
    reopen();
    fs::permissions(logFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    DAO& store = dao();
    store.setLogReadOnlyForTests(true); // file modes do not bind root

    stage::Log::Capture log;
    store.setVolumeLevel(3);
    store.increaseAppRuns();
    store.saveTraining(workoutWithPoints(2, 3));
    store.deleteAllAchievments();
    store.addNewMoreApp("x");
    EXPECT_GE(reports(log), 5u);
    EXPECT_TRUE(log.contains("readonly"));

    EXPECT_EQ(store.getVolumeLevel(), 44);
    EXPECT_EQ(store.getAppRuns(), 0);
    EXPECT_EQ(store.getTotalLogsCountWithDeleted(), 1);
    EXPECT_EQ(store.getAllTrainingLogs()->count(), 1u);
    EXPECT_EQ(store.getAchievmentForTraining(1), SilverAchievment);
    QTrainingLog* kept = store.getFullQTrainingLog(1);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getExersises()->at(0)->getGpsData()->count(), 2u);
}

TEST_F(FailureTest, LogMissingItsProfileTableGivesDefaults)
{
    execSql(logFile(), "DROP TABLE user_profile; DROP TABLE music; DROP TABLE fb_data");
    stage::Log::Capture log;
    EXPECT_EQ(dao().getVolumeLevel(), 1);
    EXPECT_TRUE(dao().isGpsOn());
    EXPECT_FALSE(dao().isFacebookAutopost());
    EXPECT_EQ(dao().getMusicState()->getState(), NoMusic);
    EXPECT_TRUE(log.contains("no such table: user_profile"));
    // The history still works.
    dao().saveTraining(workoutWithPoints(1, 1));
    EXPECT_EQ(dao().getAllTrainingLogs()->count(), 1u);
}

TEST_F(FailureTest, LogMissingThePointsTableKeepsWorkoutAndStages)
{
    execSql(logFile(), "DROP TABLE gpslog");
    stage::Log::Capture log;
    auto* workout = workoutWithPoints(2, 3);
    dao().saveTraining(workout);
    EXPECT_TRUE(log.contains("Exception Occured!"));
    EXPECT_TRUE(log.contains("Rollback was executed!"));
    EXPECT_TRUE(log.contains("no such table: gpslog"));
    // Both stages were still stored: a failed commit does not end the workout.
    EXPECT_EQ(queryValue(logFile(), "SELECT count(*) FROM exerciselog"), "2");
    EXPECT_EQ(workout->getExersises()->at(1)->getId(), 2);
    EXPECT_EQ(dao().getAllTrainingLogs()->count(), 1u);
    // Reading it back needs the points table; guarded, so none.
    EXPECT_EQ(dao().getFullQTrainingLog(1), nullptr);
    EXPECT_NE(dao().getShortQTrainingLog(1), nullptr);
}

TEST_F(FailureTest, FailedPointRollsBackOnlyItsStage)
{
    // A trigger that refuses one point stands in for a write that fails mid-stage.
    execSql(logFile(), "CREATE TRIGGER refuse BEFORE INSERT ON gpslog WHEN NEW.timestamp = 1101 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    stage::Log::Capture log;
    dao().saveTraining(workoutWithPoints(3, 3)); // the second stage holds stamp 1101
    EXPECT_TRUE(log.contains("Rollback was executed!"));
    EXPECT_EQ(queryValue(logFile(), "SELECT count(*) FROM gpslog WHERE exerciselogid=1"), "3");
    EXPECT_EQ(queryValue(logFile(), "SELECT count(*) FROM gpslog WHERE exerciselogid=2"), "0");
    EXPECT_EQ(queryValue(logFile(), "SELECT count(*) FROM gpslog WHERE exerciselogid=3"), "3");
    QTrainingLog* read = dao().getFullQTrainingLog(1);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getExersises()->count(), 3u);
    EXPECT_EQ(read->getExersises()->at(1)->getGpsData(), nullptr);
    // The connection is usable afterwards: no transaction was left open.
    dao().setVolumeLevel(9);
    reopen();
    EXPECT_EQ(dao().getVolumeLevel(), 9);
}

TEST_F(FailureTest, StageFailureEndsTheSaveButKeepsEarlierRows)
{
    execSql(logFile(), "CREATE TRIGGER refuse BEFORE INSERT ON exerciselog WHEN NEW.exerciseid = 12 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    stage::Log::Capture log;
    auto* workout = workoutWithPoints(3, 2); // stages 11, 12, 13
    dao().saveTraining(workout);
    EXPECT_EQ(reports(log), 1u);
    EXPECT_EQ(queryValue(logFile(), "SELECT count(*) FROM traininglog"), "1");
    EXPECT_EQ(queryValue(logFile(), "SELECT group_concat(exerciseid) FROM exerciselog"), "11");
    EXPECT_EQ(queryValue(logFile(), "SELECT count(*) FROM gpslog"), "2");
    EXPECT_EQ(workout->getExersises()->at(2)->getId(), -1);
}

// A full disk or an I/O error makes SQLite roll back the whole open transaction, not
// just the failing statement; RAISE(ROLLBACK) in a trigger does the same. The save
// must then end as a row-by-row save would: the workout and its stages kept, only the
// failing stage's points missing, and no stage left pointing at a workout row that is
// gone (the next workout would get that id and those stages).
TEST_F(FailureTest, TransactionDroppedBySQLiteStillKeepsTheWorkout)
{
    struct Case {
        const char* name;
        const char* trigger;
        const char* stages; // exerciseid of the stored stages
        const char* pointCounts; // points per stored stage
    };
    const Case cases[] = {
        {"a point of the second stage",
         "CREATE TRIGGER refuse BEFORE INSERT ON gpslog WHEN NEW.timestamp = 1101 "
         "BEGIN SELECT RAISE(ROLLBACK, 'disk full'); END;",
         "11,12,13", "3,0,3"},
        {"the second stage's row",
         "CREATE TRIGGER refuse BEFORE INSERT ON exerciselog WHEN NEW.exerciseid = 12 "
         "BEGIN SELECT RAISE(ROLLBACK, 'disk full'); END;",
         "11", "3"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        fs::remove(logFile());
        buildLog(logFile());
        execSql(logFile(), c.trigger);
        stage::Log::Capture log;
        auto* workout = workoutWithPoints(3, 3);
        dao().saveTraining(workout);
        EXPECT_TRUE(log.contains("error: disk full"));
        EXPECT_EQ(workout->getId(), 1);
        EXPECT_EQ(workout->getExersises()->at(0)->getId(), 1);
        EXPECT_EQ(queryValue(logFile(), "SELECT count(*) FROM traininglog"), "1");
        EXPECT_EQ(queryValue(logFile(), "SELECT group_concat(exerciseid) FROM (SELECT exerciseid FROM exerciselog "
                                        "WHERE traininglogid=1 ORDER BY id)"),
                  c.stages);
        EXPECT_EQ(queryValue(logFile(), "SELECT group_concat(n) FROM (SELECT (SELECT count(*) FROM gpslog WHERE "
                                        "exerciselogid=e.id) AS n FROM exerciselog e ORDER BY e.id)"),
                  c.pointCounts);

        // The next workout owns only its own stage.
        execSql(logFile(), "DROP TRIGGER refuse");
        auto* next = workoutWithPoints(1, 1);
        dao().saveTraining(next);
        QTrainingLog* stored = dao().getFullQTrainingLog(next->getId());
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->getId(), 2);
        ASSERT_NE(stored->getExersises(), nullptr);
        EXPECT_EQ(stored->getExersises()->count(), 1u);
    }
}

// Another program reading the log (a backup, a database browser) holds its lock
// while the workout is saved. A reader that lets go within the busy timeout costs
// nothing: the workout is stored.
TEST_F(FailureTest, ReaderThatLetsGoSoonDoesNotCostTheWorkout)
{
    dao().saveTraining(workoutWithPoints(1, 1));
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(logFile().c_str(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM traininglog;", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread letGo([reader] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr);
    });
    stage::Log::Capture log;
    SaveOutcome saved = dao().saveTraining(workoutWithPoints(2, 2));
    letGo.join();
    sqlite3_close(reader);
    EXPECT_TRUE(saved.complete()) << saved.describe();
    EXPECT_EQ(reports(log), 0u);
    EXPECT_EQ(queryValue(logFile(), "SELECT count(*) FROM gpslog"), "5");
}

// A reader that holds on past the timeout makes the COMMIT fail as busy. The save
// then says it stored nothing, and the connection must not stay inside the open
// transaction: every later write would sit uncommitted in it and vanish when the
// app ends.
TEST_F(FailureTest, BusyCommitLeavesNoTransactionOpen)
{
    DAO::setBusyTimeout(50);
    reopen();
    dao().saveTraining(workoutWithPoints(1, 1));
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(logFile().c_str(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM traininglog;", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        stage::Log::Capture log;
        SaveOutcome saved = dao().saveTraining(workoutWithPoints(2, 2));
        EXPECT_FALSE(saved.workoutStored);
        EXPECT_EQ(saved.describe(), "the workout was not stored");
        EXPECT_GE(reports(log), 1u);
        EXPECT_TRUE(log.contains("error: database is locked"));
        EXPECT_TRUE(log.contains("saving it again row by row")) << "a failed COMMIT is retried";
    }
    sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    DAO::setBusyTimeout(3000);

    stage::Log::Capture log;
    dao().setVolumeLevel(9);
    auto* next = workoutWithPoints(1, 2);
    dao().saveTraining(next);
    int nextId = next->getId();
    EXPECT_EQ(reports(log), 0u);
    reopen();
    EXPECT_EQ(dao().getVolumeLevel(), 9);
    EXPECT_EQ(dao().getTotalLogsCountWithDeleted(), 2);
    QTrainingLog* stored = dao().getFullQTrainingLog(nextId);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getExersises()->at(0)->getGpsData()->count(), 2u);
    EXPECT_EQ(queryValue(logFile(), "SELECT count(*) FROM gpslog"), "3");
}

TEST_F(FailureTest, UnopenableFilesLeaveNoStore)
{
    fs::remove(logFile());
    fs::create_directory(logFile()); // exists, but is no file
    stage::Log::Capture log;
    EXPECT_EQ(DAO::sharedObject(), nullptr);
    EXPECT_EQ(DAO::sharedObject(), nullptr);
    EXPECT_EQ(reports(log), 1u); // asked twice, reported once
    fs::remove(logFile());
    buildLog(logFile());
    EXPECT_NE(DAO::sharedObject(), nullptr);
}

TEST_F(FailureTest, EmptyLogFileIsNotAStore)
{
    writeBytes(logFile(), {});
    stage::Log::Capture log;
    expectGuardedDefaults(dao());
    EXPECT_TRUE(log.contains("no such table"));
}

} // namespace
