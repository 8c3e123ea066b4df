/*
 * Saves workouts through the data access object of the test fixture, then checks them along two
 * paths: by reading them back through the same object, and by raw SQL on the log file, which shows
 * columns and rows the reading calls leave out. Three builders make the nested input from the
 * inside out: points go into stages, stages into a workout. Expected ids are written as plain
 * numbers, so the tests count on an empty log at their start, with ids given out from 1 in the
 * order of saving. Later tests cover totals, deletion, achievements, connected services and
 * promoted apps, which live in the same store.
 */
#include "StoreTestSupport.h"

#include "data/DatabaseError.h"
#include "data/QGPSLog.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace datatest;

namespace {

// Longitude comes before latitude, the reverse of the usual spoken order, and swapped arguments
// would still compile. Speed and exercise type are fixed; the type is set to a value other than
// ExerciseTypeNone so that the round trip can show it is not stored.
QGPSLog* makePoint(double longitude, double latitude, double stamp, double distance = 1.5, double altitude = 12.25)
{
    auto* point = QGPSLog::create();
    point->setLongitude(longitude);
    point->setLatitude(latitude);
    point->setTimeStamp(stamp);
    point->setDistanceFromPrevious(distance);
    point->setSpeed(3.25);
    point->setAltitude(altitude);
    point->setExerciseType(ExerciseTypeRun);
    return point;
}

// With no points the list is left unset rather than set to an empty array, which is the case
// WorkoutWithoutStagesKeepsNoStageList needs. Duration, distance and repeats are fixed, so tests
// compare against 60, 180 and 1.
QTrainingExerciseLog* makeStage(int exerciseId, ExerciseTypes type, std::vector<QGPSLog*> points)
{
    auto* stage = QTrainingExerciseLog::create();
    stage->setExerciseId(exerciseId);
    stage->setExerciseType(type);
    stage->setDuration(60);
    stage->setDistance(180);
    stage->setRepeats(1);
    if (!points.empty()) {
        stage->setGpsData(stage::Array<QGPSLog>::create());
        for (auto* point : points)
            stage->getGpsData()->add(point);
    }
    return stage;
}

// The sequence number is derived from the plan day: trainingId 3 gives 2, trainingId 1 gives 0.
// The training type is 1 for each workout, so queries by type 1 find them and those by type 2 find
// none. Without stages the list stays null.
QTrainingLog* makeLog(int trainingId, double stamp, int distance, int duration,
                      std::vector<QTrainingExerciseLog*> stages = {})
{
    auto* log = QTrainingLog::create();
    log->settrainingId(trainingId);
    log->settrainingType(1);
    log->setTimeStamp(stamp);
    log->setDistance(distance);
    log->setDuration(duration);
    log->setPercentCompleted(87.5);
    log->setSequenceNum(trainingId - 1);
    if (!stages.empty()) {
        log->setExersises(stage::Array<QTrainingExerciseLog>::create());
        for (auto* stage : stages)
            log->getExersises()->add(stage);
    }
    return log;
}

// Gives the raw representation of a double, so that a comparison sees differences == hides, such
// as 0.0 against -0.0. Copying the bytes avoids the undefined behaviour of reading a double
// through an integer pointer.
uint64_t bits(double value)
{
    uint64_t b;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

using WorkoutLogTest = StoreTest;

TEST_F(WorkoutLogTest, WorkoutWithStagesAndPointsRoundTrips)
{
    // The warm-up's stamps are 10, 30, 20 on purpose: only a read that sorts by time can give 10,
    // 20, 30 back.
    auto* log
        = makeLog(3, 1700000000.5, 2400, 1800,
                  {makeStage(11, ExerciseTypeWarmUp,
                             {makePoint(13.4, 52.5, 10), makePoint(13.41, 52.51, 30), makePoint(13.42, 52.52, 20)}),
                   makeStage(12, ExerciseTypeRun,
                             {makePoint(13.5, 52.6, 40), makePoint(13.51, 52.61, 41), makePoint(13.52, 52.62, 42)})});
    dao().saveTraining(log);
    // Saving writes the new ids into the objects passed in, and the parent's id into each child
    // checked here: the second stage gets id 2 and training id 1, its points get exercise log id
    // 2.
    EXPECT_EQ(log->getId(), 1);
    EXPECT_EQ(log->getExersises()->at(0)->getId(), 1);
    EXPECT_EQ(log->getExersises()->at(1)->getId(), 2);
    EXPECT_EQ(log->getExersises()->at(1)->getTrainingId(), 1);
    EXPECT_EQ(log->getExersises()->at(1)->getGpsData()->at(2)->getExerciseLogId(), 2);
    EXPECT_EQ(queryValue(logFile(), "SELECT count(*) FROM traininglog"), "1");
    EXPECT_EQ(queryValue(logFile(), "SELECT count(*) FROM exerciselog WHERE traininglogid=1"), "2");
    EXPECT_EQ(queryValue(logFile(), "SELECT count(*) FROM gpslog WHERE exerciselogid=1"), "3");
    EXPECT_EQ(queryValue(logFile(), "SELECT count(*) FROM gpslog WHERE exerciselogid=2"), "3");
    // Not deleted, type 1, and sequence number 3 - 1 = 2.
    EXPECT_EQ(queryValue(logFile(), "SELECT deleted || ',' || training_type || ',' || sequenceNum FROM traininglog"),
              "0,1,2");

    reopen();
    QTrainingLog* read = dao().getFullQTrainingLog(1);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->gettrainingId(), 3);
    EXPECT_EQ(read->getTimeStamp(), 1700000000.5);
    EXPECT_EQ(read->getDistance(), 2400);
    EXPECT_EQ(read->getDuration(), 1800);
    EXPECT_EQ(read->getPercentCompleted(), 87.5);
    ASSERT_NE(read->getExersises(), nullptr);
    ASSERT_EQ(read->getExersises()->count(), 2u);
    QTrainingExerciseLog* warmUp = read->getExersises()->at(0);
    EXPECT_EQ(warmUp->getExerciseId(), 11);
    EXPECT_EQ(warmUp->getExerciseType(), ExerciseTypeWarmUp);
    EXPECT_EQ(warmUp->getDuration(), 60);
    EXPECT_EQ(warmUp->getDistance(), 180);
    EXPECT_EQ(warmUp->getRepeats(), 1);
    ASSERT_EQ(warmUp->getGpsData()->count(), 3u);
    // Points come back in time-stamp order.
    std::vector<double> stamps;
    for (auto& point : *warmUp->getGpsData())
        stamps.push_back(point->getTimeStamp());
    EXPECT_EQ(stamps, (std::vector<double>{10, 20, 30}));
    // After sorting, index 1 holds the point stamped 20, which was added third, hence 13.42 and
    // 52.52.
    QGPSLog* point = warmUp->getGpsData()->at(1);
    EXPECT_EQ(point->getLatitude(), 52.52);
    EXPECT_EQ(point->getLongitude(), 13.42);
    EXPECT_EQ(point->getAltitude(), 12.25);
    EXPECT_EQ(point->getSpeed(), 3.25);
    EXPECT_EQ(point->getDistanceFromPrevious(), 1.5);
    EXPECT_EQ(point->getExerciseLogId(), 1);
    EXPECT_EQ(point->getExerciseType(), ExerciseTypeNone); // not stored

    QTrainingLog* brief = dao().getShortQTrainingLog(1);
    ASSERT_NE(brief, nullptr);
    EXPECT_EQ(brief->gettrainingId(), 3);
    // 2400 was saved, so the short form does not carry the distance; a caller that needs totals
    // has to use another read.
    EXPECT_EQ(brief->getDistance(), 0);
    // An id that was not saved gives null from both reads, not an empty workout.
    EXPECT_EQ(dao().getFullQTrainingLog(2), nullptr);
    EXPECT_EQ(dao().getShortQTrainingLog(2), nullptr);
}

TEST_F(WorkoutLogTest, WorkoutWithoutStagesKeepsNoStageList)
{
    auto* log = makeLog(1, 5, 0, 0);
    dao().saveTraining(log);
    QTrainingLog* read = dao().getFullQTrainingLog(log->getId());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getExersises(), nullptr);
    // A stage without points keeps no point list either.
    dao().saveTraining(makeLog(1, 6, 0, 0, {makeStage(11, ExerciseTypeWalk, {})}));
    // This is the second workout saved in this test, so its id is 2.
    read = dao().getFullQTrainingLog(2);
    ASSERT_EQ(read->getExersises()->count(), 1u);
    EXPECT_EQ(read->getExersises()->at(0)->getGpsData(), nullptr);
    // There is no expectation here: the test only needs saving a null workout to return without a
    // crash.
    dao().saveTraining(nullptr);
}

TEST_F(WorkoutLogTest, PointValuesKeepSixDecimals)
{
    dao().saveTraining(
        makeLog(1, 0, 0, 0,
                {makeStage(11, ExerciseTypeRun,
                           {makePoint(-0.0000004, 55.12345678, 1700000000.1234567, 0.0000006, -12.3456789)})}));
    // The values are rounded to six decimals, not cut off: 0.0000006 becomes 0.000001 and
    // 55.12345678 becomes 55.123457. The longitude -0.0000004 rounds to zero; EXPECT_EQ takes 0.0
    // and -0.0 as equal, so the sign is not checked here.
    QGPSLog* point = dao().getFullQTrainingLog(1)->getExersises()->at(0)->getGpsData()->at(0);
    EXPECT_EQ(point->getLatitude(), 55.123457);
    EXPECT_EQ(point->getLongitude(), 0.0);
    EXPECT_EQ(point->getTimeStamp(), 1700000000.123457);
    EXPECT_EQ(point->getDistanceFromPrevious(), 0.000001);
    EXPECT_EQ(point->getAltitude(), -12.345679);
}

// The stored doubles must be bit for bit those a formatted SQL literal with six
// decimals gives, SQLite's parser included (it is not always strtod's).
TEST_F(WorkoutLogTest, StoredPointsEqualTheFormattedLiteralBitForBit)
{
    // The fixed seed makes a failure repeatable with the same build. The points span the full
    // range of longitude and latitude, stamps from 1.7e9 to 1.8e9 and altitudes from -100 to 2900,
    // so the rounding is tried on negative, small and large numbers.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<QGPSLog*> points;
    for (int i = 0; i < 4000; ++i)
        points.push_back(makePoint(unit(random) * 360 - 180, unit(random) * 180 - 90, 1.7e9 + unit(random) * 1e8,
                                   unit(random) * 40, unit(random) * 3000 - 100));
    auto* log = makeLog(1, 0, 0, 0, {makeStage(11, ExerciseTypeRun, points)});
    dao().saveTraining(log);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(logFile().c_str(), &db), SQLITE_OK);
    // The table for comparison is created in the log file itself. BEGIN is sent with it and COMMIT
    // follows the loop, so the 4000 inserts share one transaction instead of being committed one
    // by one.
    ASSERT_EQ(
        sqlite3_exec(db,
                     "CREATE TABLE literal(id INTEGER PRIMARY KEY, longitude REAL, latitude REAL, timestamp REAL, "
                     "distancefromprevious REAL, atitude REAL); BEGIN;",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    for (auto* point : points) {
        char sql[512];
        // %lf prints six decimals, and the number is then parsed by SQLite as part of the
        // statement, which yields the reference value.
        std::snprintf(sql, sizeof sql,
                      "INSERT INTO literal(longitude, latitude, timestamp, distancefromprevious, atitude) "
                      "VALUES (%lf, %lf, %lf, %lf, %lf)",
                      point->getLongitude(), point->getLatitude(), point->getTimeStamp(),
                      point->getDistanceFromPrevious(), point->getAltitude());
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ASSERT_EQ(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    reopen();
    auto* read = dao().getFullQTrainingLog(1)->getExersises()->at(0)->getGpsData();
    ASSERT_EQ(read->count(), points.size());
    ASSERT_EQ(sqlite3_open(logFile().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    // Both sides are read in time order, so row n of one is compared with row n of the other. That
    // needs distinct stamps after rounding; with 4000 of them spread over 1e8 seconds a tie is
    // very unlikely.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT longitude, latitude, timestamp, distancefromprevious, atitude FROM literal "
                                 "ORDER BY timestamp",
                                 -1, &query, nullptr),
              SQLITE_OK);
    size_t row = 0, strtodDiffers = 0;
    while (sqlite3_step(query) == SQLITE_ROW) {
        QGPSLog* stored = read->at(row++);
        ASSERT_NE(stored, nullptr);
        double values[] = {stored->getLongitude(), stored->getLatitude(), stored->getTimeStamp(),
                           stored->getDistanceFromPrevious(), stored->getAltitude()};
        for (int c = 0; c < 5; ++c) {
            ASSERT_EQ(bits(values[c]), bits(sqlite3_column_double(query, c))) << "row " << row << " column " << c;
            char text[64];
            std::snprintf(text, sizeof text, "%f", values[c]);
            strtodDiffers += bits(std::strtod(text, nullptr)) != bits(values[c]);
        }
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    // Without this check a query that ended early, or returned no row at all, would pass with
    // nothing compared.
    EXPECT_EQ(row, points.size());
    // Shows why rounding through strtod would not do (0 would be fine too).
    RecordProperty("strtod_differs", static_cast<int>(strtodDiffers));
}

TEST_F(WorkoutLogTest, PointThatIsNotANumberIsStoredAsNull)
{
    auto* bad = makePoint(13.4, 52.5, 2);
    bad->setAltitude(std::numeric_limits<double>::quiet_NaN());
    bad->setSpeed(std::numeric_limits<double>::infinity());
    dao().saveTraining(makeLog(1, 0, 0, 0, {makeStage(11, ExerciseTypeRun, {makePoint(13.3, 52.4, 1), bad})}));
    // A value that is not finite costs only its own column: the point's row is still written.
    EXPECT_EQ(queryValue(logFile(), "SELECT count(*) FROM gpslog"), "2");
    // quote() turns NULL into the text 'NULL'. Joined directly with ||, a single NULL would make
    // the whole result NULL and hide which column it came from.
    EXPECT_EQ(queryValue(logFile(), "SELECT quote(atitude) || ',' || quote(speed) FROM gpslog WHERE timestamp=2"),
              "NULL,NULL");
}

TEST_F(WorkoutLogTest, ListsNewestFirstWithTotals)
{
    // Stamps 100, 300, 200 for ids 1, 2, 3 make the expected order 2, 3, 1, which neither
    // ascending nor descending ids would give.
    dao().saveTraining(makeLog(1, 100, 1000, 600));
    dao().saveTraining(makeLog(2, 300, 2000, 700));
    dao().saveTraining(makeLog(2, 200, 3000, 800));
    auto* logs = dao().getAllTrainingLogs();
    ASSERT_EQ(logs->count(), 3u);
    EXPECT_EQ(logs->at(0)->getId(), 2);
    EXPECT_EQ(logs->at(1)->getId(), 3);
    EXPECT_EQ(logs->at(2)->getId(), 1);
    EXPECT_EQ(logs->at(1)->getDistance(), 3000);
    EXPECT_EQ(logs->at(1)->getDuration(), 800);
    EXPECT_EQ(logs->at(1)->gettrainingId(), 2);
    EXPECT_EQ(dao().getSumDistanceForAllLogs(), 6000);
    EXPECT_EQ(dao().getSumDurationForAllLogs(), 2100);
    // Plan day 2 was saved twice but is listed once, and the counts below are 2 for three
    // workouts: they count plan days, not workouts.
    EXPECT_EQ(dao().getCompletedExercises(), (std::vector<int>{1, 2}));
    EXPECT_EQ(dao().getNumberOfCompletedTrainings(1), 2);
    EXPECT_EQ(dao().getNumberOfCompletedTrainings(2), 0);
    EXPECT_EQ(dao().getNumberOfCompletedTrainings(), 2);
    EXPECT_EQ(dao().getLastCompletedSequenceNumForTrainingWithType(1), 1);
}

TEST_F(WorkoutLogTest, FreshLogHasNothing)
{
    EXPECT_TRUE(dao().getAllTrainingLogs()->empty());
    EXPECT_EQ(dao().getSumDistanceForAllLogs(), 0);
    EXPECT_EQ(dao().getSumDurationForAllLogs(), 0);
    EXPECT_TRUE(dao().getCompletedExercises().empty());
    // -1 stands for no workout yet, since 0 is a real sequence number: makeLog gives it to plan
    // day 1.
    EXPECT_EQ(dao().getLastCompletedSequenceNumForTrainingWithType(1), -1);
    EXPECT_EQ(dao().getNumberOfCompletedTrainings(), 0);
    EXPECT_EQ(dao().getTotalLogsCountWithDeleted(), 0);
    EXPECT_EQ(dao().getAchievmentForTraining(1), 0);
}

TEST_F(WorkoutLogTest, DeletedWorkoutIsHiddenButStillReadable)
{
    dao().saveTraining(makeLog(1, 100, 1000, 600, {makeStage(11, ExerciseTypeRun, {makePoint(1, 2, 3)})}));
    dao().saveTraining(makeLog(2, 200, 2000, 700));
    // The argument is the workout's id, not its plan day. Lists, sums and counts then leave the
    // workout out, while reads by id and the total with deleted still find it, along with its
    // stage and point.
    dao().deleteTrainingLogWithId(1);
    EXPECT_EQ(dao().getAllTrainingLogs()->count(), 1u);
    EXPECT_EQ(dao().getSumDistanceForAllLogs(), 2000);
    EXPECT_EQ(dao().getSumDurationForAllLogs(), 700);
    EXPECT_EQ(dao().getCompletedExercises(), (std::vector<int>{2}));
    EXPECT_EQ(dao().getNumberOfCompletedTrainings(), 1);
    EXPECT_EQ(dao().getLastCompletedSequenceNumForTrainingWithType(1), 1);
    EXPECT_EQ(dao().getTotalLogsCountWithDeleted(), 2);
    ASSERT_NE(dao().getFullQTrainingLog(1), nullptr);
    EXPECT_EQ(dao().getFullQTrainingLog(1)->getExersises()->at(0)->getGpsData()->count(), 1u);
    EXPECT_NE(dao().getShortQTrainingLog(1), nullptr);
    EXPECT_EQ(queryValue(logFile(), "SELECT count(*) FROM gpslog"), "1");
}

TEST_F(WorkoutLogTest, DeleteAllHidesWorkoutsAndRemovesAchievements)
{
    dao().saveTraining(makeLog(1, 100, 1000, 600));
    dao().addAchievment(1, GoldAchievment);
    // After this call the achievement is gone but the workout is still listed. It is
    // deleteAllAchievments() below that hides the workout, whose row still counts in the total
    // with deleted.
    dao().deleteAllTrainingLogs();
    EXPECT_EQ(dao().getAchievmentForTraining(1), 0);
    EXPECT_EQ(dao().getAllTrainingLogs()->count(), 1u);
    dao().deleteAllAchievments();
    EXPECT_TRUE(dao().getAllTrainingLogs()->empty());
    EXPECT_EQ(dao().getTotalLogsCountWithDeleted(), 1);
}

TEST_F(WorkoutLogTest, AchievementsPerPlanDay)
{
    // Achievements are kept by plan day and need no saved workout; a day without one reads as 0.
    dao().addAchievment(3, SilverAchievment);
    EXPECT_EQ(dao().getAchievmentForTraining(3), SilverAchievment);
    EXPECT_EQ(dao().getAchievmentForTraining(4), 0);
    dao().updateAchievment(3, GoldAchievment);
    EXPECT_EQ(dao().getAchievmentForTraining(3), GoldAchievment);
    // Values other than silver and gold are skipped.
    execSql(logFile(), "INSERT INTO achievments_recieved(workout_id, achieve_recieved) VALUES (5, 2), (5, 9)");
    EXPECT_EQ(dao().getAchievmentForTraining(5), GoldAchievment);

    // Gold and silver have separate shared marks for the same day, so setting one must leave the
    // other unchanged. A day with no achievement reads as not shared.
    EXPECT_FALSE(dao().isGoldenAchievmentShared(3));
    EXPECT_FALSE(dao().isSilverAchievmentShared(3));
    dao().setGoldenAchievmentShared(3);
    EXPECT_TRUE(dao().isGoldenAchievmentShared(3));
    EXPECT_FALSE(dao().isSilverAchievmentShared(3));
    dao().setSilverAchievmentShared(3);
    EXPECT_TRUE(dao().isSilverAchievmentShared(3));
    EXPECT_FALSE(dao().isGoldenAchievmentShared(99));
}

TEST_F(WorkoutLogTest, ConnectedServicesAndPublishedWorkouts)
{
    EXPECT_FALSE(dao().isSocialNetworkAuthorized(SocialNetworkFitbit));
    dao().setSocialNetworkAuthorized(SocialNetworkFitbit);
    EXPECT_TRUE(dao().isSocialNetworkAuthorized(SocialNetworkFitbit));
    EXPECT_FALSE(dao().isSocialNetworkAuthorized(SocialNetworkRunkeeper));
    dao().deleteSocialNetworkAuthorized(SocialNetworkFitbit);
    EXPECT_FALSE(dao().isSocialNetworkAuthorized(SocialNetworkFitbit));

    for (int i = 0; i < 3; ++i)
        dao().saveTraining(makeLog(1, i, 0, 0));
    // Of workouts 1 to 3, the third is deleted and the first is shared with one network. That
    // network has only workout 2 pending, while Fitbit, with nothing shared, has 1 and 2.
    dao().deleteTrainingLogWithId(3);
    dao().setLogSocialShared(1, SocialNetworkMapMyRun);
    EXPECT_TRUE(dao().isLogSocialShared(1, SocialNetworkMapMyRun));
    EXPECT_FALSE(dao().isLogSocialShared(1, SocialNetworkFitbit));
    auto* pending = dao().getNotSharedLogsForNetwork(SocialNetworkMapMyRun);
    ASSERT_EQ(pending->count(), 1u);
    EXPECT_EQ(pending->at(0)->getId(), 2);
    EXPECT_EQ(dao().getNotSharedLogsForNetwork(SocialNetworkFitbit)->count(), 2u);
}

TEST_F(WorkoutLogTest, PromotedAppsAreCountedOnce)
{
    dao().addNewMoreApp("com.example.one");
    dao().addNewMoreApp("com.example.one");
    // The quote and the SQL in this name must end up as plain text: had the DELETE run, the count
    // below would not be 2.
    dao().addNewMoreApp("com.example.two'); DELETE FROM more_apps;--");
    EXPECT_EQ(dao().getCountOfMoreApps(), 2);
    EXPECT_EQ(dao().getCountOfUnViewedMoreApps(), 2);
    // Only the apps present now are marked as viewed; one added later starts as not viewed, so the
    // count goes from 0 to 1.
    dao().setMoreAppsViewed();
    EXPECT_EQ(dao().getCountOfUnViewedMoreApps(), 0);
    dao().addNewMoreApp("com.example.three");
    EXPECT_EQ(dao().getCountOfUnViewedMoreApps(), 1);
}

} // namespace
