// saveTraining of a 60-minute workout (3,600 points) beside a bare prepared insert
// of the same rows with the doubles bound as they come, in the same run; the
// summary gives the ratio of medians against the budget of 1.2.

#include "BenchFolder.h"

#include "data/DAO.h"
#include "data/QGPSLog.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "stage/Log.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>

namespace {

// One transaction, the workout row, each stage row, each point: nothing else.
void bareSave(sqlite3* db, QTrainingLog* log)
{
    // A single transaction around all the rows means one commit for the workout rather than one
    // per insert.
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    // Each statement is prepared once per save and reused for its rows, so the SQL is not parsed
    // again for every point.
    sqlite3_stmt *workout = nullptr, *stage = nullptr, *point = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO traininglog(training_id, timestamp, distance, duration, training_type, "
                       "competedPercent, sequenceNum) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                       -1, &workout, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO exerciselog(traininglogid, exerciseid, exercisetype, duration, distance, "
                       "repeats) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                       -1, &stage, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO gpslog(exerciselogid, longitude, latitude, timestamp, distancefromprevious, "
                       "speed, atitude) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                       -1, &point, nullptr);
    sqlite3_bind_int64(workout, 1, log->gettrainingId());
    sqlite3_bind_double(workout, 2, log->getTimeStamp());
    sqlite3_bind_int64(workout, 3, log->getDistance());
    sqlite3_bind_int64(workout, 4, log->getDuration());
    sqlite3_bind_int(workout, 5, log->gettrainingType());
    sqlite3_bind_double(workout, 6, log->getPercentCompleted());
    sqlite3_bind_int(workout, 7, log->getSequenceNum());
    sqlite3_step(workout);
    // Read before any stage is inserted, because the next insert on this connection replaces the
    // value. The same holds for stageId below and its points.
    const sqlite3_int64 workoutId = sqlite3_last_insert_rowid(db);
    for (auto& s : *log->getExersises()) {
        // A statement that has been stepped must be reset before it takes new bindings; on the
        // first pass this does nothing. Reset keeps the old bindings, but every parameter is bound
        // again for each row.
        sqlite3_reset(stage);
        sqlite3_bind_int64(stage, 1, workoutId);
        sqlite3_bind_int64(stage, 2, s->getExerciseId());
        sqlite3_bind_int(stage, 3, s->getExerciseType());
        sqlite3_bind_int(stage, 4, s->getDuration());
        sqlite3_bind_int64(stage, 5, s->getDistance());
        sqlite3_bind_int(stage, 6, s->getRepeats());
        sqlite3_step(stage);
        const sqlite3_int64 stageId = sqlite3_last_insert_rowid(db);
        for (auto& p : *s->getGpsData()) {
            sqlite3_reset(point);
            sqlite3_bind_int64(point, 1, stageId);
            sqlite3_bind_double(point, 2, p->getLongitude());
            sqlite3_bind_double(point, 3, p->getLatitude());
            sqlite3_bind_double(point, 4, p->getTimeStamp());
            sqlite3_bind_double(point, 5, p->getDistanceFromPrevious());
            sqlite3_bind_double(point, 6, p->getSpeed());
            sqlite3_bind_double(point, 7, p->getAltitude());
            sqlite3_step(point);
        }
    }
    // All three must be finalized before the caller closes the connection, since sqlite3_close
    // refuses while statements remain.
    sqlite3_finalize(workout);
    sqlite3_finalize(stage);
    sqlite3_finalize(point);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
}

void BM_SaveTraining(benchmark::State& state)
{
    // The folder comes first: it sets the backend and resets DAO before sharedObject() is asked
    // for below. The workout has 3600 / 150 = 24 stages of 150 points and is built outside the
    // timed loop.
    BenchFolder folder;
    stage::RefPtr<QTrainingLog> workout = workoutOf(3600, 150);
    DAO& dao = *DAO::sharedObject();
    for (auto _ : state)
        dao.saveTraining(workout);
}

void BM_BarePreparedInsertDoubles(benchmark::State& state)
{
    BenchFolder folder;
    stage::RefPtr<QTrainingLog> workout = workoutOf(3600, 150);
    sqlite3* db = nullptr;
    sqlite3_open(folder.file("logdb.sqlite").c_str(), &db);
    // Every pass appends 1 + 24 + 3,600 = 3,625 rows to the same file, so the tables grow during a
    // run. The fixed iteration count keeps that growth the same from one repetition to the next.
    for (auto _ : state)
        bareSave(db, workout);
    sqlite3_close(db);
}

// Interleaved so both see the same state of the machine.
BENCHMARK(BM_SaveTraining)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(9)->ReportAggregatesOnly(true);
// Must keep the same iterations, repetitions and unit as the benchmark above, as the ratio divides
// one median by the other. Nine repetitions of ten saves give the median its samples.
BENCHMARK(BM_BarePreparedInsertDoubles)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Prints the usual console table and remembers the medians as they pass, so the ratio can be
// worked out once both benchmarks are done.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Aggregates arrive here as runs of their own. The key is the bare function name, without the
    // iteration and repeat suffixes of the printed name, so it matches the lookups in Finalize.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (auto& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // A name that was never reported reads as 0, so a run filtered down to one benchmark
        // prints no ratio.
        double store = m_medians["BM_SaveTraining"], bare = m_medians["BM_BarePreparedInsertDoubles"];
        if (store > 0 && bare > 0) {
            char line[160];
            // The verdict uses the unrounded ratio: 12.04 ms against 10 ms prints 1.20 and still
            // says OVER. It is only printed and does not change the exit code.
            std::snprintf(line, sizeof line,
                          "\nsaveTraining %.3f ms, bare insert %.3f ms: ratio %.2f (budget 1.20) %s\n", store, bare,
                          store / bare, store / bare <= 1.2 ? "ok" : "OVER");
            GetOutputStream() << line;
        }
    }

private:
    // Median time per save in the benchmarks' own unit, milliseconds, by function name.
    std::map<std::string, double> m_medians;
};

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    return runBenchmarks(argc, argv, &reporter);
}
