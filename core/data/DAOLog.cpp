// The user's workout history: storing and reading workouts with their stages and
// GPS points, totals, soft deletion, achievements, connected services, published
// workouts and the promoted apps.

#include "data/DAO.h"
#include "data/QGPSLog.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "data/SixDecimals.h"
#include "data/StoreGuard.h"
#include "data/StoreSavepoint.h"
#include "data/StoreTransaction.h"
#include "stage/Log.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <cassert>
#include <cmath>
#include <optional>

namespace {

// The seven placeholders belong to saveStagePoints: ?1 takes the stage's row id, and ?2 to ?7 take
// its six values in the order of its array. A column moved here must be moved there too.
constexpr const char* kInsertPoint = "INSERT INTO gpslog(exerciselogid, longitude, latitude, timestamp, "
                                     "distancefromprevious, speed, atitude) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";

// This connection's own last row: the newest row of the table may be another
// process's when the rows go in one by one outside a transaction.
int insertedId(SQLite::Database& db) { return static_cast<int>(db.getLastInsertRowid()); }

// A coordinate, stamp or distance as the store keeps it: six digits after the
// point. Bound as the double SQLite's parser would read from those digits (see
// SixDecimals.h), so the stored value is exactly the one a literal with them gives;
// the few values that cannot be computed so go as the text itself. A value that
// is not finite is stored as NULL rather than as the text "inf".
void bindSixDecimals(SQLite::Statement& statement, int index, double value)
{
    if (auto stored = store::sixDecimalDouble(value))
        statement.bind(index, *stored);
    else if (std::isfinite(value))
        statement.bind(index, store::sixDecimalText(value));
    else
        statement.bind(index);
}

// The stage's points failed to store: the report the store writes for it.
void reportLostStagePoints(const SQLite::Exception& e, const std::source_location& where)
{
    // The caller passes its own source location, so the report points at the catch block that met
    // the error and not at this helper.
    store::toDatabaseError(e, where).report("Exception Occured!");
    stage::log("Rollback was executed!");
}

// Thrown when SQLite itself rolled back the workout's whole transaction (a full disk,
// an I/O error): the rows this save inserted are gone.
struct WorkoutTransactionLost { };

// The points of one stage are stored all or none: a savepoint inside the workout's
// transaction, rolled back alone when one point fails. Outside a transaction the
// savepoint is the stage's own transaction.
void saveStagePoints(SQLite::Database& db, QTrainingExerciseLog* stage, std::optional<SQLite::Statement>& insert,
                     bool inWorkoutTransaction, SaveOutcome& outcome)
{
    // A stage without GPS data has a null list and counts as 0 points. It still goes through the
    // savepoint and the preparation of the insert below.
    auto* points = stage->getGpsData();
    const int count = points ? static_cast<int>(points->count()) : 0;
    // Made outside the try: an error thrown while opening it leaves this function and reaches
    // saveTraining, instead of being counted as a stage that lost its points.
    store::StoreSavepoint savepoint(db, "stage_points");
    try {
        // Prepared at the first stage that needs it, so a missing table fails here
        // and is rolled back like any other failed point.
        if (!insert)
            insert.emplace(db, kInsertPoint);
        if (points) {
            for (auto& point : *points) {
                // The stage must already carry its row id, which insertWorkout sets just before
                // this call; each point copies it as its link to the stage.
                point->setExerciseLogId(stage->getId());
                // In the order of the columns in kInsertPoint, longitude before latitude. With the
                // i + 2 below, the longitude (i = 0) goes to ?2 and the altitude (i = 5) to ?7.
                const double values[] = {point->getLongitude(), point->getLatitude(),
                                         point->getTimeStamp(), point->getDistanceFromPrevious(),
                                         point->getSpeed(),     point->getAltitude()};
                // tryReset: after a failed step reset() would throw that old error again.
                insert->tryReset();
                insert->bind(1, static_cast<int64_t>(point->getExerciseLogId()));
                for (int i = 0; i < 6; ++i)
                    bindSixDecimals(*insert, i + 2, values[i]);
                insert->exec();
            }
        }
        // Outside a transaction this is the stage's COMMIT, and may fail as one.
        savepoint.release();
        // Added in one go after the release, so a stage that is rolled back adds nothing: if the
        // 31st of 40 points fails, pointsStored stays as it was and stagesWithoutPoints grows by
        // one.
        outcome.pointsStored += count;
    } catch (const SQLite::Exception& e) {
        reportLostStagePoints(e, std::source_location::current());
        savepoint.rollBack();
        // A stage that had no points has lost none, so a failure there is reported but not
        // counted.
        if (count > 0)
            ++outcome.stagesWithoutPoints;
        // Going on would store the remaining stages under a workout row that no
        // longer exists, and the next workout would get its id and those stages.
        if (inWorkoutTransaction && !store::inTransaction(db))
            throw WorkoutTransactionLost();
    }
}

// Sets lost when the COMMIT failed (the transaction is rolled back then).
void commitOrRetry(store::StoreTransaction& transaction, bool& lost)
{
    // The error is reported and stopped here rather than passed on, so the caller can finish its
    // own error handling and then look at the flag to decide on a second attempt.
    try {
        transaction.commit();
    } catch (const SQLite::Exception& e) {
        store::toDatabaseError(e, std::source_location::current()).report();
        lost = true;
    }
}

// Counts what a complete save would write, before anything is written; the counters of stored rows
// keep their initial values. Three stages with 10, no and 5 points give stages = 3 and points =
// 15. A null log or a log without a stage list gives no stages and no points.
SaveOutcome rowsToStore(const QTrainingLog* log)
{
    SaveOutcome outcome;
    if (!log || !log->getExersises())
        return outcome;
    for (auto& stage : *log->getExersises()) {
        ++outcome.stages;
        if (stage->getGpsData())
            outcome.points += static_cast<int>(stage->getGpsData()->count());
    }
    return outcome;
}

// Finds its columns by name, so the query must select id, training_id and timestamp, in whatever
// order. A missing time stamp reads as 0 here, unlike in forEachHistoryTrainingLog, which hands it
// over as NaN.
QTrainingLog* readLogRow(SQLite::Statement& query)
{
    auto* log = QTrainingLog::create();
    log->setId(static_cast<int>(query.getColumn("id").getInt64()));
    log->settrainingId(static_cast<int>(query.getColumn("training_id").getInt64()));
    log->setTimeStamp(query.getColumn("timestamp").getDouble());
    return log;
}

// SUM over no rows gives one row holding NULL, which reads as 0, so an empty history and a failed
// query both answer 0. The location comes from the calling method, so that a report names it and
// not this helper.
int64_t readSum(SQLite::Database& db, const char* sql, std::source_location where)
{
    int64_t sum = 0;
    store::guarded(
        [&] {
            SQLite::Statement query(db, sql);
            while (query.executeStep())
                sum = query.getColumn(0).getInt64();
        },
        where);
    return sum;
}

// Handles no errors itself: each caller wraps it in store::guarded or store::unguarded, and that
// choice decides whether a failure gives 0 or reaches the app.
int readCount(SQLite::Database& db, const char* sql)
{
    SQLite::Statement query(db, sql);
    int count = 0;
    while (query.executeStep())
        count = query.getColumn(0).getInt();
    return count;
}

} // namespace

// One transaction for the whole workout: a commit per row would cost a disk sync
// each (45 for a 60-minute workout of 22 stages). The end states are those of rows
// committed one by one: a failure keeps the rows inserted before it, a failed point
// loses only its stage's points, and a crash mid-save now leaves no half workout.
// When the whole transaction is lost instead (SQLite dropped it on a full disk or an
// I/O error, or its COMMIT failed), the save is done again row by row, so it ends as
// the row-by-row save would have: that needs far less free space than one large
// transaction's journal.
SaveOutcome DAO::saveTraining(QTrainingLog* log)
{
    SaveOutcome outcome = rowsToStore(log);
    if (!log)
        return outcome;
    // The first attempt may count rows that a rollback then removes. This copy holds the expected
    // totals with nothing stored yet, and the second attempt starts from it so that no row is
    // counted twice.
    const SaveOutcome nothing = outcome;
    bool lost = false;
    store::guarded([&] {
        // An error thrown here is outside the try and goes straight to store::guarded with lost
        // still false, so a transaction that cannot be started is reported and the save is not
        // tried a second time.
        store::StoreTransaction transaction(*m_log);
        try {
            insertWorkout(log, true, outcome);
        } catch (const WorkoutTransactionLost&) {
            // Not an SQLite::Exception, so it needs this handler of its own. saveStagePoints has
            // already reported the database error behind it, and only the flag is left to set.
            lost = true;
            return;
        } catch (const SQLite::Exception& e) {
            // No open transaction after a failed insert means that SQLite rolled it back by
            // itself. The report is made here because the lambda then returns normally and
            // store::guarded sees no error.
            if (!store::inTransaction(*m_log)) {
                store::toDatabaseError(e, std::source_location::current()).report();
                lost = true;
                return;
            }
            // The rows inserted before the failure stay, as committed one by one.
            commitOrRetry(transaction, lost);
            // commitOrRetry has finished with any error of its own by now, so this passes on the
            // insert's error for store::guarded to report. If the commit failed as well, lost is
            // already set and the second attempt still follows.
            throw;
        }
        commitOrRetry(transaction, lost);
    });
    // Tested after the lambda has ended, when the transaction object is gone. Without an open
    // transaction SQLite commits each statement by itself, which is what makes the second attempt
    // go row by row.
    if (lost) {
        stage::log("The workout's transaction was rolled back; saving it again row by row");
        outcome = nothing;
        // The false tells saveStagePoints that having no transaction around it is normal here, so
        // a failed stage does not end the save. The log and its stages get new row ids, which
        // replace those of the lost attempt.
        store::guarded([&] { insertWorkout(log, false, outcome); });
    }
    // The last condition holds because insertWorkout counts a stage as stored before it tries the
    // stage's points.
    assert(outcome.stagesStored <= outcome.stages && outcome.pointsStored <= outcome.points
           && outcome.stagesWithoutPoints <= outcome.stagesStored);
    if (!outcome.complete())
        stage::log("Workout save: %s", outcome.describe().c_str());
    return outcome;
}

// Writes from the top down, because each level needs the row id of the one above: the workout, its
// journal key, then each stage followed at once by its points. An error in a workout, key or stage
// insert goes to saveTraining and ends the loop, so a failure at the fifth stage leaves four
// stored and the later ones untried. Failed points are dealt with in saveStagePoints and the loop
// goes on, unless the whole transaction was lost.
void DAO::insertWorkout(QTrainingLog* log, bool inWorkoutTransaction, SaveOutcome& outcome)
{
    // SQLite numbers named parameters in the order they appear, so @trId is 1 and @sequence is 7.
    // The bind calls below depend on that order and not on the names.
    SQLite::Statement insert(*m_log, "INSERT INTO traininglog(training_id, timestamp,distance,duration, training_type, "
                                     "competedPercent, sequenceNum) VALUES (@trId, @time, @dist, @durat, @type, "
                                     "@perc, @sequence)");
    insert.bind(1, static_cast<int64_t>(log->gettrainingId()));
    insert.bind(2, log->getTimeStamp());
    insert.bind(3, static_cast<int64_t>(log->getDistance()));
    insert.bind(4, static_cast<int64_t>(log->getDuration()));
    insert.bind(5, log->gettrainingType());
    insert.bind(6, log->getPercentCompleted());
    insert.bind(7, log->getSequenceNum());
    insert.exec();
    // Read before the journal key goes in, because that insert changes the connection's last row
    // id.
    log->setId(insertedId(*m_log));
    // A workout without a key skips this block, so the table appears with the first journaled
    // save. hasJournaledWorkout allows for its absence.
    if (!log->journalKey().empty()) {
        // Beside the row, in its transaction: the journal's workout is stored exactly
        // when its key is.
        m_log->exec("CREATE TABLE IF NOT EXISTS journaled_workout(key TEXT PRIMARY KEY, log_id INTEGER)");
        // Prepared after the CREATE, since SQLite cannot compile a statement for a table that does
        // not exist. With OR REPLACE, saving the same key again points it at the newer row instead
        // of failing on the primary key.
        SQLite::Statement key(*m_log, "INSERT OR REPLACE INTO journaled_workout(key, log_id) VALUES (?1, ?2)");
        key.bind(1, log->journalKey());
        key.bind(2, static_cast<int64_t>(log->getId()));
        key.exec();
    }
    // Set before the stages, so a workout that has none, or whose stage insert fails, still counts
    // as stored. If the transaction is lost, saveTraining puts the outcome back to its start.
    outcome.workoutStored = true;

    auto* stages = log->getExersises();
    if (!stages || stages->empty())
        return;
    // Lives outside the loop so that all stages share one prepared insert. It stays empty until
    // saveStagePoints first needs it.
    std::optional<SQLite::Statement> insertPoint;
    SQLite::Statement insertStage(*m_log, "INSERT INTO exerciselog(traininglogid, exerciseid, exercisetype, "
                                          "duration, distance, repeats) VALUES (@trLogId, @exId, @exType, @dur, "
                                          "@dist, @rep)");
    for (auto& stage : *stages) {
        // Takes the id of the workout's row, not the plan day that gettrainingId gives for the
        // log. It goes to the traininglogid column, by which getFullQTrainingLog finds the stages
        // again.
        stage->setTrainingId(log->getId());
        // A statement that has run takes no new values until it is reset; on the first pass this
        // changes nothing.
        insertStage.tryReset();
        insertStage.bind(1, static_cast<int64_t>(stage->getTrainingId()));
        insertStage.bind(2, static_cast<int64_t>(stage->getExerciseId()));
        insertStage.bind(3, static_cast<int>(stage->getExerciseType()));
        insertStage.bind(4, stage->getDuration());
        insertStage.bind(5, static_cast<int64_t>(stage->getDistance()));
        insertStage.bind(6, stage->getRepeats());
        insertStage.exec();
        // Must come before saveStagePoints: the points copy this id, and their inserts move the
        // connection's last row id on.
        stage->setId(insertedId(*m_log));
        ++outcome.stagesStored;
        saveStagePoints(*m_log, stage, insertPoint, inWorkoutTransaction, outcome);
    }
}

// Errors reach the caller, and hidden workouts are left out. The logs carry no percentage, stages
// or points; getFullQTrainingLog loads those for one id. SQLite sorts NULL lowest, so workouts
// without a time stamp come last in this descending order, and their stamp reads as 0.
stage::Array<QTrainingLog>* DAO::getAllTrainingLogs()
{
    return store::unguarded([&] {
        auto* logs = stage::Array<QTrainingLog>::create();
        SQLite::Statement query(
            *m_log, "SELECT id, training_id, timestamp, duration, distance FROM traininglog WHERE deleted=0 ORDER BY "
                    "timestamp DESC");
        while (query.executeStep()) {
            auto* log = QTrainingLog::create();
            log->setId(static_cast<int>(query.getColumn(0).getInt64()));
            log->settrainingId(static_cast<int>(query.getColumn(1).getInt64()));
            log->setTimeStamp(query.getColumn(2).getDouble());
            log->setDuration(static_cast<int>(query.getColumn(3).getInt64()));
            log->setDistance(static_cast<int>(query.getColumn(4).getInt64()));
            logs->add(log);
        }
        return logs;
    });
}

// Sets the id, the plan day and the time stamp. Hidden workouts are found as well, since the query
// does not test the deleted flag. An unknown id and a database error both give nullptr.
QTrainingLog* DAO::getShortQTrainingLog(int logId)
{
    QTrainingLog* log = nullptr;
    bool ok = store::guarded([&] {
        SQLite::Statement query(*m_log, "SELECT id, training_id, timestamp, competedPercent, distance, duration FROM "
                                        "traininglog WHERE id=@id");
        query.bind(1, static_cast<int64_t>(logId));
        while (query.executeStep())
            log = readLogRow(query);
    });
    return ok ? log : nullptr;
}

// Loads a workout with three queries: its row, its stages, then the points of each stage. An error
// in any of them gives nullptr rather than a half-filled log, even when the row itself was read.
// Like the short form, it also finds hidden workouts.
QTrainingLog* DAO::getFullQTrainingLog(int logId)
{
    QTrainingLog* log = nullptr;
    bool ok = store::guarded([&] {
        SQLite::Statement query(*m_log, "SELECT id, training_id, timestamp, competedPercent, distance, duration FROM "
                                        "traininglog WHERE id=@id");
        query.bind(1, static_cast<int64_t>(logId));
        while (query.executeStep()) {
            log = readLogRow(query);
            log->setPercentCompleted(query.getColumn("competedPercent").getDouble());
            log->setDistance(static_cast<int>(query.getColumn("distance").getInt64()));
            log->setDuration(static_cast<int>(query.getColumn("duration").getInt64()));
        }
        if (!log)
            return;

        // Sorting by id gives the stages back in the order insertWorkout stored them.
        SQLite::Statement stagesQuery(*m_log, "SELECT id, traininglogid, exerciseid,exercisetype,duration,distance,"
                                              "repeats FROM exerciselog WHERE traininglogid=@id ORDER BY id ASC");
        stagesQuery.bind(1, static_cast<int64_t>(logId));
        while (stagesQuery.executeStep()) {
            // The list is made at the first stage, so a workout without stages keeps a null list
            // and callers must test for it. saveTraining accepts a log in that state.
            if (!log->getExersises())
                log->setExersises(stage::Array<QTrainingExerciseLog>::create());
            auto* stage = QTrainingExerciseLog::create();
            stage->setId(static_cast<int>(stagesQuery.getColumn(0).getInt64()));
            stage->setTrainingId(static_cast<int>(stagesQuery.getColumn(1).getInt64()));
            stage->setExerciseId(static_cast<int>(stagesQuery.getColumn(2).getInt64()));
            stage->setExerciseType(static_cast<ExerciseTypes>(stagesQuery.getColumn(3).getInt()));
            stage->setDuration(stagesQuery.getColumn(4).getInt());
            stage->setDistance(static_cast<int>(stagesQuery.getColumn(5).getInt64()));
            stage->setRepeats(stagesQuery.getColumn(6).getInt());
            log->getExersises()->add(stage);
        }
        if (!log->getExersises())
            return;

        // One statement serves all stages and is bound anew for each. Points come back by time and
        // not by insertion; a point whose time stamp was stored as NULL sorts first.
        SQLite::Statement pointsQuery(*m_log, "SELECT id, exerciselogid, longitude,latitude,timestamp,"
                                              "distancefromprevious,speed, atitude FROM gpslog WHERE exerciselogid=@id "
                                              "ORDER BY timestamp ASC");
        for (auto& stage : *log->getExersises()) {
            // The statement has just run through the previous stage's points, and SQLite refuses
            // new values until it is reset.
            pointsQuery.reset();
            pointsQuery.bind(1, static_cast<int64_t>(stage->getId()));
            while (pointsQuery.executeStep()) {
                // As with the stages, a stage that has no points keeps a null list instead of an
                // empty one.
                if (!stage->getGpsData())
                    stage->setGpsData(stage::Array<QGPSLog>::create());
                auto* point = QGPSLog::create();
                point->setId(static_cast<int>(pointsQuery.getColumn(0).getInt64()));
                point->setExerciseLogId(static_cast<int>(pointsQuery.getColumn(1).getInt64()));
                point->setLongitude(pointsQuery.getColumn(2).getDouble());
                point->setLatitude(pointsQuery.getColumn(3).getDouble());
                point->setTimeStamp(pointsQuery.getColumn(4).getDouble());
                point->setDistanceFromPrevious(pointsQuery.getColumn(5).getDouble());
                point->setSpeed(pointsQuery.getColumn(6).getDouble());
                point->setAltitude(pointsQuery.getColumn(7).getDouble());
                stage->getGpsData()->add(point);
            }
        }
    });
    return ok ? log : nullptr;
}

// The logs carry nothing but their id; the rest has to be loaded by it. Hidden workouts are left
// out. After an error the list is emptied, so a caller does not take a partial answer for the
// whole one.
stage::Array<QTrainingLog>* DAO::getNotSharedLogsForNetwork(SocialNetworksTypes network)
{
    auto* logs = stage::Array<QTrainingLog>::create();
    bool ok = store::guarded([&] {
        SQLite::Statement query(*m_log, "SELECT DISTINCT id from traininglog WHERE id NOT IN (SELECT trlog_id FROM "
                                        "sharedLog WHERE soc_network=@socId) AND deleted=0;");
        query.bind(1, static_cast<int>(network));
        while (query.executeStep()) {
            auto* log = QTrainingLog::create();
            log->setId(static_cast<int>(query.getColumn(0).getInt64()));
            logs->add(log);
        }
    });
    if (!ok)
        logs->clear();
    return logs;
}

// Hidden workouts do not count. The sum is made in 64 bits and narrowed to int on return.
int DAO::getSumDistanceForAllLogs()
{
    return static_cast<int>(
        readSum(*m_log, "SELECT SUM(distance) FROM traininglog WHERE deleted=0", std::source_location::current()));
}

int DAO::getSumDurationForAllLogs()
{
    return static_cast<int>(
        readSum(*m_log, "SELECT SUM(duration) FROM traininglog WHERE deleted=0", std::source_location::current()));
}

// Plan days with at least one visible workout, each listed once however often it was done:
// workouts of days 4, 4 and 7 give 4 and 7. An error gives an empty list, not the ids read so far.
std::vector<int> DAO::getCompletedExercises()
{
    std::vector<int> ids;
    bool ok = store::guarded([&] {
        SQLite::Statement query(*m_log, "SELECT training_id FROM traininglog WHERE deleted=0 GROUP BY training_id");
        while (query.executeStep())
            ids.push_back(static_cast<int>(query.getColumn(0).getInt64()));
    });
    if (!ok)
        ids.clear();
    return ids;
}

// The highest sequence number, not that of the latest workout: after numbers 3, 5 and then 2 the
// answer is 5. Hidden workouts are ignored, so hiding one can lower it.
int DAO::getLastCompletedSequenceNumForTrainingWithType(int trainingType)
{
    return store::unguarded([&] {
        SQLite::Statement query(*m_log, "SELECT sequenceNum FROM traininglog WHERE deleted=0 AND training_type=@type "
                                        "ORDER BY sequenceNum DESC LIMIT 1");
        query.bind(1, trainingType);
        int sequence = -1;
        while (query.executeStep())
            sequence = query.getColumn(0).getInt();
        return sequence;
    });
}

// Counts plan days and not workouts, so a repeated day counts once: workouts of days 4, 4 and 7
// give 2.
int DAO::getNumberOfCompletedTrainings(int trainingType)
{
    return store::unguarded([&] {
        SQLite::Statement query(
            *m_log, "SELECT count(DISTINCT training_id) FROM traininglog WHERE training_type=@trtype AND deleted=0");
        query.bind(1, trainingType);
        int count = 0;
        while (query.executeStep())
            count = query.getColumn(0).getInt();
        return count;
    });
}

int DAO::getNumberOfCompletedTrainings()
{
    return store::unguarded(
        [&] { return readCount(*m_log, "SELECT count(DISTINCT training_id) FROM traininglog WHERE deleted=0"); });
}

// Counts rows, so repeats of a plan day and hidden workouts are included. Deleting a workout sets
// a flag and keeps its row, so it does not lower this number.
int DAO::getTotalLogsCountWithDeleted()
{
    return store::unguarded([&] { return readCount(*m_log, "SELECT count(*) FROM traininglog"); });
}

std::vector<int> DAO::getTrainingLogIds(std::optional<double> since, bool includeDeleted)
{
    std::vector<int> ids;
    bool ok = store::guarded([&] {
        // A workout without a time stamp is in "all" (as the history lists it), never after a date.
        SQLite::Statement query(*m_log,
                                "SELECT id FROM traininglog WHERE (timestamp >= ?1 OR (?3 AND timestamp IS "
                                "NULL)) AND (deleted=0 OR ?2) ORDER BY timestamp IS NULL, timestamp ASC, id ASC");
        // Without a date, minus infinity lets all dated rows pass and ?3 = 1 admits the undated
        // ones. With since = 100, ?3 is 0; comparing NULL with 100 gives NULL, which WHERE treats
        // as false, so undated rows drop out. In the sort, "timestamp IS NULL" is 0 for dated rows
        // and 1 for undated ones, which puts the latter at the end.
        query.bind(1, since.value_or(-INFINITY));
        query.bind(2, includeDeleted ? 1 : 0);
        query.bind(3, since ? 0 : 1);
        while (query.executeStep())
            ids.push_back(static_cast<int>(query.getColumn(0).getInt64()));
    });
    if (!ok)
        ids.clear();
    return ids;
}

// Hidden workouts are included, as the query does not test the deleted flag.
std::vector<int> DAO::getUndatedTrainingLogIds()
{
    std::vector<int> ids;
    bool ok = store::guarded([&] {
        SQLite::Statement query(*m_log, "SELECT id FROM traininglog WHERE timestamp IS NULL ORDER BY id");
        while (query.executeStep())
            ids.push_back(static_cast<int>(query.getColumn(0).getInt64()));
    });
    if (!ok)
        ids.clear();
    return ids;
}

// The query is still open while visit runs, one call per row. An exception from visit ends the
// walk and does not return here. The id breaks ties between equal time stamps, so the order is the
// same on each call.
void DAO::forEachHistoryTrainingLog(const std::function<void(int id, int trainingId, double timeStamp, int duration,
                                                             int distance, double percentCompleted)>& visit)
{
    store::unguarded([&] {
        SQLite::Statement query(*m_log, "SELECT id, training_id, timestamp, duration, distance, competedPercent FROM "
                                        "traininglog WHERE deleted=0 ORDER BY timestamp DESC, id DESC");
        while (query.executeStep())
            visit(static_cast<int>(query.getColumn(0).getInt64()), static_cast<int>(query.getColumn(1).getInt64()),
                  query.getColumn(2).isNull() ? NAN : query.getColumn(2).getDouble(),
                  static_cast<int>(query.getColumn(3).getInt64()), static_cast<int>(query.getColumn(4).getInt64()),
                  query.getColumn(5).getDouble());
        // Nothing reads this value; the rows have already been handed over through visit.
        return 0;
    });
}

// DEFERRED takes no lock yet: the snapshot starts with the first read that follows. Calls do not
// nest. A second begin joins the open transaction, and the first endLogRead closes it for both.
void DAO::beginLogRead()
{
    if (!store::inTransaction(*m_log))
        m_log->exec("BEGIN DEFERRED");
}

void DAO::endLogRead()
{
    // SQLite reports an error for a COMMIT without an open transaction, hence the test.
    if (store::inTransaction(*m_log))
        m_log->exec("COMMIT");
}

// Compares for exact equality, so the caller must pass the very double that was saved.
// insertWorkout binds the workout's time stamp unrounded, unlike the six-digit values of the
// points.
bool DAO::hasTrainingLog(int trainingId, double timeStamp)
{
    bool found = false;
    store::guarded([&] {
        SQLite::Statement query(*m_log, "SELECT count(*) FROM traininglog WHERE training_id=?1 AND timestamp=?2");
        query.bind(1, static_cast<int64_t>(trainingId));
        query.bind(2, timeStamp);
        found = query.executeStep() && query.getColumn(0).getInt() > 0;
    });
    return found;
}

bool DAO::hasJournaledWorkout(const std::string& journalKey)
{
    bool found = false;
    store::guarded([&] {
        // Preparing a query on a table that does not exist throws. Looking the table up first
        // makes a log without journaled workouts answer false with no error report.
        SQLite::Statement table(*m_log, "SELECT count(*) FROM sqlite_master WHERE name='journaled_workout'");
        if (!table.executeStep() || table.getColumn(0).getInt() == 0)
            return;
        SQLite::Statement query(*m_log, "SELECT count(*) FROM journaled_workout WHERE key=?1");
        query.bind(1, journalKey);
        found = query.executeStep() && query.getColumn(0).getInt() > 0;
    });
    return found;
}

// An id that is not stored answers false, just like a visible workout, so this cannot tell whether
// a workout exists.
bool DAO::isTrainingLogDeleted(int logId)
{
    bool deleted = false;
    store::guarded([&] {
        SQLite::Statement query(*m_log, "SELECT deleted FROM traininglog WHERE id=@id");
        query.bind(1, static_cast<int64_t>(logId));
        while (query.executeStep())
            deleted = query.getColumn(0).getInt() != 0;
    });
    return deleted;
}

// Sets the flag alone: the stages, the points and the day's achievement stay, and the workout can
// still be loaded by its id. An unknown id changes nothing.
void DAO::deleteTrainingLogWithId(int logId)
{
    store::guarded([&] {
        SQLite::Statement statement(*m_log, "UPDATE traininglog SET deleted=1 WHERE id=@id");
        statement.bind(1, static_cast<int64_t>(logId));
        statement.exec();
    });
}

void DAO::deleteAllTrainingLogs()
{
    // execLog reports a failure and returns, so the held profile values are dropped either way and
    // are read from the log again when next asked for.
    execLog("DELETE FROM achievments_recieved");
    reloadProfile();
}

void DAO::deleteAllAchievments()
{
    // The rows stay in the table, so getTotalLogsCountWithDeleted still counts them and
    // hasTrainingLog still finds them.
    execLog("UPDATE traininglog SET deleted=1");
    reloadProfile();
}

int DAO::getAchievmentForTraining(int trainingId)
{
    int achievment = NoAchievment;
    store::guarded([&] {
        SQLite::Statement query(*m_log, "SELECT achieve_recieved FROM achievments_recieved WHERE workout_id=@wid");
        query.bind(1, static_cast<int64_t>(trainingId));
        while (query.executeStep()) {
            int value = query.getColumn(0).getInt();
            // Values other than silver and gold are skipped, not returned: a day whose rows hold 1
            // and then 7 gives 1. A day without a usable row, or an error before one is read,
            // gives NoAchievment.
            if (value == SilverAchievment || value == GoldAchievment)
                achievment = value;
        }
    });
    return achievment;
}

// Inserts without looking for a row of that plan day; getAchievmentForTraining tells a caller
// whether to add or to update.
void DAO::addAchievment(int trainingId, AchievmentTypes type)
{
    store::guarded([&] {
        SQLite::Statement statement(
            *m_log, "INSERT INTO achievments_recieved(achieve_recieved, workout_id) VALUES (@achid, @wid)");
        statement.bind(1, static_cast<int>(type));
        statement.bind(2, static_cast<int64_t>(trainingId));
        statement.exec();
    });
}

// Changes existing rows only. For a plan day without an achievement it does nothing and reports
// nothing, so addAchievment has to come first.
void DAO::updateAchievment(int trainingId, AchievmentTypes type)
{
    store::guarded([&] {
        SQLite::Statement statement(*m_log,
                                    "UPDATE achievments_recieved SET achieve_recieved=@achid WHERE workout_id=@wid");
        statement.bind(1, static_cast<int>(type));
        statement.bind(2, static_cast<int64_t>(trainingId));
        statement.exec();
    });
}

// False also when the plan day has no achievement row or the query fails.
bool DAO::isGoldenAchievmentShared(int trainingId)
{
    bool shared = false;
    store::guarded([&] {
        SQLite::Statement query(*m_log, "SELECT golden_shared FROM achievments_recieved WHERE workout_id=@wid");
        query.bind(1, static_cast<int64_t>(trainingId));
        while (query.executeStep())
            shared = query.getColumn(0).getInt() == 1;
    });
    return shared;
}

bool DAO::isSilverAchievmentShared(int trainingId)
{
    bool shared = false;
    store::guarded([&] {
        SQLite::Statement query(*m_log, "SELECT silver_shared FROM achievments_recieved WHERE workout_id=@wid");
        query.bind(1, static_cast<int64_t>(trainingId));
        while (query.executeStep())
            shared = query.getColumn(0).getInt() == 1;
    });
    return shared;
}

// The flag lives in the achievement's row, so for a plan day without one nothing is stored and
// isGoldenAchievmentShared goes on answering false. The silver setter works the same way.
void DAO::setGoldenAchievmentShared(int trainingId)
{
    store::guarded([&] {
        SQLite::Statement statement(*m_log, "UPDATE achievments_recieved SET golden_shared=1 WHERE workout_id=@wid");
        statement.bind(1, static_cast<int64_t>(trainingId));
        statement.exec();
    });
}

void DAO::setSilverAchievmentShared(int trainingId)
{
    store::guarded([&] {
        SQLite::Statement statement(*m_log, "UPDATE achievments_recieved SET silver_shared=1 WHERE workout_id=@wid");
        statement.bind(1, static_cast<int64_t>(trainingId));
        statement.exec();
    });
}

// A service counts as connected when it has a row, so the number of rows does not matter. An error
// answers false.
bool DAO::isSocialNetworkAuthorized(SocialNetworksTypes network)
{
    int count = 0;
    store::guarded([&] {
        SQLite::Statement query(*m_log, "SELECT count(*) FROM connectedNetworks WHERE networkId=@socId");
        query.bind(1, static_cast<int>(network));
        while (query.executeStep())
            count = query.getColumn(0).getInt();
    });
    return count > 0;
}

void DAO::setSocialNetworkAuthorized(SocialNetworksTypes network)
{
    store::guarded([&] {
        SQLite::Statement statement(*m_log, "INSERT INTO connectedNetworks(networkId) VALUES (@socId)");
        statement.bind(1, static_cast<int>(network));
        statement.exec();
    });
}

// Removes all rows of the service, so one call disconnects it even if it was stored more than
// once.
void DAO::deleteSocialNetworkAuthorized(SocialNetworksTypes network)
{
    store::guarded([&] {
        SQLite::Statement statement(*m_log, "DELETE  FROM connectedNetworks WHERE networkId=@id");
        statement.bind(1, static_cast<int>(network));
        statement.exec();
    });
}

bool DAO::isLogSocialShared(int logId, SocialNetworksTypes network)
{
    int count = 0;
    store::guarded([&] {
        SQLite::Statement query(*m_log, "SELECT count(*) FROM sharedLog WHERE trlog_id=@trlog AND soc_network=@socId");
        query.bind(1, static_cast<int64_t>(logId));
        query.bind(2, static_cast<int>(network));
        while (query.executeStep())
            count = query.getColumn(0).getInt();
    });
    return count > 0;
}

// This row is what makes getNotSharedLogsForNetwork leave the workout out, for this network alone.
void DAO::setLogSocialShared(int logId, SocialNetworksTypes network)
{
    store::guarded([&] {
        SQLite::Statement statement(*m_log, "INSERT INTO sharedLog(trlog_id, soc_network) VALUES (@trLogId, @socId)");
        statement.bind(1, static_cast<int64_t>(logId));
        statement.bind(2, static_cast<int>(network));
        statement.exec();
    });
}

void DAO::addNewMoreApp(const std::string& appId)
{
    store::guarded([&] {
        // For an app already listed, OR IGNORE keeps the row as it is, so its viewed flag
        // survives; this depends on appId being unique in the table. A new row's viewed flag comes
        // from the column's default, which getCountOfUnViewedMoreApps relies on.
        SQLite::Statement statement(*m_log, "INSERT OR IGNORE INTO more_apps(appId) VALUES (@appId)");
        statement.bind(1, appId);
        statement.exec();
    });
}

int DAO::getCountOfUnViewedMoreApps()
{
    int count = 0;
    store::guarded([&] { count = readCount(*m_log, "SELECT count(*) FROM more_apps WHERE viewed=0"); });
    return count;
}

int DAO::getCountOfMoreApps()
{
    int count = 0;
    store::guarded([&] { count = readCount(*m_log, "SELECT count(*) FROM more_apps"); });
    return count;
}

// Marks the apps listed at this moment; one added afterwards gets its flag from the table's
// default again.
void DAO::setMoreAppsViewed() { execLog("UPDATE more_apps SET viewed=1"); }
