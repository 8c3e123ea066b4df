// The store's heavy operations beside the same work done with bare sqlite3 calls:
// saving a 60-minute workout with 3,600 points, reading it back, and listing 1,000
// workouts. Each pair is summarised at the end as the ratio of medians.

#include "BenchFolder.h"

#include "data/DAO.h"
#include "data/QGPSLog.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "host/Bridge.h"
#include "host/HostObject.h"
#include "host/Registry.h"
#include "stage/AutoreleasePool.h"
#include "stage/Log.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>

namespace fs = std::filesystem;

namespace {

// Sets up equal work for the store and for plain SQL, times both, and compares their medians. Each
// benchmark makes its own Folder; the savers then write one generated workout over and over, while
// the readers put rows in first and time only the reading. The raw functions build the same object
// types from the same logdb.sqlite, so object building is timed on both sides. SummaryReporter
// gathers medians by function name and pairs them in Finalize, so a renamed benchmark has to be
// renamed in its table too. SQL that fails in exec ends the process.
void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s\n", error ? error : "?");
        // The message was allocated by sqlite3_exec, so it goes back through sqlite3_free, which
        // accepts null.
        sqlite3_free(error);
        std::abort();
    }
}

// A writable folder with the three databases and a store opened on it.
struct Folder : BenchFolder {
    // Both sides meet in this database: the raw readers open it to find the workout that the store
    // has just saved.
    std::string log() const { return file("logdb.sqlite"); }
    DAO& dao() { return *DAO::sharedObject(); }
};

// Warm-up, ten run/walk pairs and a cool-down: 3,600 seconds, one fix a second.
QTrainingLog* sixtyMinuteWorkout()
{
    // The fixed seed makes every call produce the same track, so the variants save identical
    // values.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> step(-0.00002, 0.00002);
    // The plan adds up to 300 + 10 * (150 + 150) + 300 = 3,600 seconds in 22 stages. The duration
    // set on the workout and the "points" counter repeat that total, so a change here has to reach
    // them too.
    std::vector<std::pair<ExerciseTypes, int>> plan = {{ExerciseTypeWarmUp, 300}};
    for (int i = 0; i < 10; ++i) {
        plan.push_back({ExerciseTypeRun, 150});
        plan.push_back({ExerciseTypeWalk, 150});
    }
    plan.push_back({ExerciseTypeCoolDown, 300});

    auto* log = QTrainingLog::create();
    log->settrainingId(5);
    log->settrainingType(1);
    log->setTimeStamp(1700000000.0);
    log->setDuration(3600);
    log->setDistance(7300);
    log->setPercentCompleted(100);
    log->setSequenceNum(4);
    log->setExersises(stage::Array<QTrainingExerciseLog>::create());
    double latitude = 52.5163271, longitude = 13.3777041, stamp = 1700000000.0;
    // Stages are numbered on from here in plan order, so the 22 of them get 100 to 121.
    int exerciseId = 100;
    for (auto [type, seconds] : plan) {
        auto* stage = QTrainingExerciseLog::create();
        stage->setExerciseId(exerciseId++);
        stage->setExerciseType(type);
        stage->setDuration(seconds);
        stage->setDistance(seconds * 2);
        stage->setRepeats(1);
        // The local variable stage doesn't get in the way of the namespace here, because a name
        // before :: is looked up only among namespaces and types.
        stage->setGpsData(stage::Array<QGPSLog>::create());
        for (int s = 0; s < seconds; ++s) {
            auto* point = QGPSLog::create();
            latitude += step(random);
            longitude += step(random);
            // The jitter is at most 0.00002 s against a step of one second, so stamps strictly
            // increase, across stage borders too. Reading back by timestamp therefore gives the
            // points in the order they were added.
            stamp += 1.0 + step(random);
            point->setLatitude(latitude);
            point->setLongitude(longitude);
            point->setTimeStamp(stamp);
            point->setDistanceFromPrevious(2.0312345678);
            point->setSpeed(2.0312345678);
            point->setAltitude(34.56789);
            stage->getGpsData()->add(point);
        }
        log->getExersises()->add(stage);
    }
    return log;
}

// --- bare sqlite3 versions of the same work ---------------------------------------

int newestId(sqlite3* db, const char* sql)
{
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &query, nullptr);
    int id = -1;
    while (sqlite3_step(query) == SQLITE_ROW)
        id = static_cast<int>(sqlite3_column_int64(query, 0));
    sqlite3_finalize(query);
    return id;
}

void bindSixDecimals(sqlite3_stmt* statement, int index, double value, char* buffer)
{
    // to_chars writes no terminating zero, so the length passed to the bind comes from the end
    // pointer it returns.
    auto end = std::to_chars(buffer, buffer + 63, value, std::chars_format::fixed, 6).ptr;
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, which saves a copy
    // per value but leaves the buffer's lifetime to the caller.
    sqlite3_bind_text(statement, index, buffer, static_cast<int>(end - buffer), SQLITE_STATIC);
}

// Each of the other two modes differs from AsStore in one respect, so a difference in time can be
// put down to it: DoublesUnrounded changes how point values are bound, CommitPerRow changes only
// the transactions.
enum class RawSave { AsStore, DoublesUnrounded, CommitPerRow };

// The store's statements and transaction shape; CommitPerRow commits the workout row
// and each stage row on its own and gives each stage's points their own transaction.
void rawSave(sqlite3* db, QTrainingLog* log, RawSave mode)
{
    bool pointsAsText = mode != RawSave::DoublesUnrounded;
    bool oneTransaction = mode != RawSave::CommitPerRow;
    // Without this BEGIN each INSERT outside an explicit transaction commits by itself. For the
    // 22-stage workout CommitPerRow makes 1 + 22 + 22 = 45 commits, against one in the other
    // modes.
    if (oneTransaction)
        exec(db, "BEGIN;");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO traininglog(training_id, timestamp,distance,duration, training_type, competedPercent, "
        "sequenceNum) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
        -1, &insert, nullptr);
    sqlite3_bind_int64(insert, 1, log->gettrainingId());
    sqlite3_bind_double(insert, 2, log->getTimeStamp());
    sqlite3_bind_int64(insert, 3, log->getDistance());
    sqlite3_bind_int64(insert, 4, log->getDuration());
    sqlite3_bind_int(insert, 5, log->gettrainingType());
    sqlite3_bind_double(insert, 6, log->getPercentCompleted());
    sqlite3_bind_int(insert, 7, log->getSequenceNum());
    sqlite3_step(insert);
    sqlite3_finalize(insert);
    // The new id is read back by query on the same connection, which sees its own uncommitted row.
    // It is stored in the workout, so a repeated save overwrites the id of the previous one.
    log->setId(newestId(db, "SELECT id FROM traininglog ORDER BY id DESC LIMIT 1"));

    // The point insert is prepared once and reused for all points of all stages, so parsing the
    // SQL isn't paid 3,600 times. The stage insert below is prepared anew for each stage.
    sqlite3_stmt* point = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO gpslog(exerciselogid, longitude, latitude, timestamp, distancefromprevious, speed, "
                       "atitude) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                       -1, &point, nullptr);
    for (auto& stage : *log->getExersises()) {
        // This is the row id of the workout just inserted, not the plan's training id (5 in the
        // generated workout), and rawFull finds the stages by it.
        stage->setTrainingId(log->getId());
        sqlite3_stmt* stageInsert = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO exerciselog(traininglogid, exerciseid, exercisetype, duration, distance, repeats) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
            -1, &stageInsert, nullptr);
        sqlite3_bind_int64(stageInsert, 1, stage->getTrainingId());
        sqlite3_bind_int64(stageInsert, 2, stage->getExerciseId());
        sqlite3_bind_int(stageInsert, 3, stage->getExerciseType());
        sqlite3_bind_int(stageInsert, 4, stage->getDuration());
        sqlite3_bind_int64(stageInsert, 5, stage->getDistance());
        sqlite3_bind_int(stageInsert, 6, stage->getRepeats());
        sqlite3_step(stageInsert);
        sqlite3_finalize(stageInsert);
        // The points refer to their stage by this id, so the stage row has to be inserted and its
        // id read before the point loop starts.
        stage->setId(newestId(db, "SELECT id from exerciselog order by id DESC limit 1"));
        // SQLite doesn't nest BEGIN, so inside the open transaction the points of a stage get a
        // savepoint instead. Releasing it only folds them into the outer transaction; the COMMIT
        // at the end makes them durable.
        exec(db, oneTransaction ? "SAVEPOINT stage_points;" : "BEGIN;");
        // One buffer per text column, because all six texts must still be intact when the row is
        // stepped. A single shared buffer would put the last value, the altitude, in every column.
        char buffers[6][64];
        for (auto& p : *stage->getGpsData()) {
            p->setExerciseLogId(stage->getId());
            // A statement that has been stepped must be reset before it takes new bindings. Reset
            // keeps the old ones, which does no harm because all seven are bound again for each
            // point.
            sqlite3_reset(point);
            sqlite3_bind_int64(point, 1, p->getExerciseLogId());
            // The order follows the column list of the insert, longitude before latitude.
            // Parameter 1 is the stage id, so values[0] goes to parameter 2, hence i + 2.
            double values[] = {p->getLongitude(), p->getLatitude(), p->getTimeStamp(), p->getDistanceFromPrevious(),
                               p->getSpeed(),     p->getAltitude()};
            for (int i = 0; i < 6; ++i) {
                if (pointsAsText)
                    bindSixDecimals(point, i + 2, values[i], buffers[i]);
                else
                    sqlite3_bind_double(point, i + 2, values[i]);
            }
            sqlite3_step(point);
        }
        exec(db, oneTransaction ? "RELEASE stage_points;" : "COMMIT;");
    }
    sqlite3_finalize(point);
    if (oneTransaction)
        exec(db, "COMMIT;");
}

// Reads a workout in three steps: its row, its stages by workout id, then the points of each stage
// by stage id. Returns null when the id has no row, and stops after the second step when there are
// no stages. The training type and sequence number aren't among the columns read.
QTrainingLog* rawFull(sqlite3* db, int id)
{
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(
        db, "SELECT id, training_id, timestamp, competedPercent, distance, duration FROM traininglog WHERE id=?1", -1,
        &query, nullptr);
    sqlite3_bind_int64(query, 1, id);
    QTrainingLog* log = nullptr;
    while (sqlite3_step(query) == SQLITE_ROW) {
        log = QTrainingLog::create();
        log->setId(static_cast<int>(sqlite3_column_int64(query, 0)));
        log->settrainingId(static_cast<int>(sqlite3_column_int64(query, 1)));
        log->setTimeStamp(sqlite3_column_double(query, 2));
        log->setPercentCompleted(sqlite3_column_double(query, 3));
        log->setDistance(static_cast<int>(sqlite3_column_int64(query, 4)));
        log->setDuration(static_cast<int>(sqlite3_column_int64(query, 5)));
    }
    // Finalized before the variable is reused for the next query; a statement left open would also
    // make sqlite3_close refuse to close the connection.
    sqlite3_finalize(query);
    if (!log)
        return nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT id, traininglogid, exerciseid,exercisetype,duration,distance,repeats FROM exerciselog "
                       "WHERE traininglogid=?1 ORDER BY id ASC",
                       -1, &query, nullptr);
    sqlite3_bind_int64(query, 1, id);
    while (sqlite3_step(query) == SQLITE_ROW) {
        // The list is created on the first row, so a workout without stages keeps a null list,
        // which the check after this loop relies on. Points are handled the same way for each
        // stage.
        if (!log->getExersises())
            log->setExersises(stage::Array<QTrainingExerciseLog>::create());
        auto* stage = QTrainingExerciseLog::create();
        stage->setId(static_cast<int>(sqlite3_column_int64(query, 0)));
        stage->setTrainingId(static_cast<int>(sqlite3_column_int64(query, 1)));
        stage->setExerciseId(static_cast<int>(sqlite3_column_int64(query, 2)));
        stage->setExerciseType(static_cast<ExerciseTypes>(sqlite3_column_int(query, 3)));
        stage->setDuration(sqlite3_column_int(query, 4));
        stage->setDistance(static_cast<int>(sqlite3_column_int64(query, 5)));
        stage->setRepeats(sqlite3_column_int(query, 6));
        log->getExersises()->add(stage);
    }
    sqlite3_finalize(query);
    if (!log->getExersises())
        return log;
    // Prepared once and run again for each stage with a new id, so the 22-stage workout costs 22
    // executions but one parse.
    sqlite3_prepare_v2(
        db,
        "SELECT id, exerciselogid, longitude,latitude,timestamp,distancefromprevious,speed, atitude FROM "
        "gpslog WHERE exerciselogid=?1 ORDER BY timestamp ASC",
        -1, &query, nullptr);
    for (auto& stage : *log->getExersises()) {
        sqlite3_reset(query);
        sqlite3_bind_int64(query, 1, stage->getId());
        while (sqlite3_step(query) == SQLITE_ROW) {
            if (!stage->getGpsData())
                stage->setGpsData(stage::Array<QGPSLog>::create());
            auto* point = QGPSLog::create();
            point->setId(static_cast<int>(sqlite3_column_int64(query, 0)));
            point->setExerciseLogId(static_cast<int>(sqlite3_column_int64(query, 1)));
            point->setLongitude(sqlite3_column_double(query, 2));
            point->setLatitude(sqlite3_column_double(query, 3));
            point->setTimeStamp(sqlite3_column_double(query, 4));
            point->setDistanceFromPrevious(sqlite3_column_double(query, 5));
            point->setSpeed(sqlite3_column_double(query, 6));
            point->setAltitude(sqlite3_column_double(query, 7));
            stage->getGpsData()->add(point);
        }
    }
    sqlite3_finalize(query);
    return log;
}

// Lists the workouts not marked deleted, newest first, without their stages or points. With no
// matching rows the result is an empty array, not null.
stage::Array<QTrainingLog>* rawAll(sqlite3* db)
{
    auto* logs = stage::Array<QTrainingLog>::create();
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT id, training_id, timestamp, duration, distance FROM traininglog WHERE deleted=0 ORDER BY "
        "timestamp DESC",
        -1, &query, nullptr);
    while (sqlite3_step(query) == SQLITE_ROW) {
        auto* log = QTrainingLog::create();
        log->setId(static_cast<int>(sqlite3_column_int64(query, 0)));
        log->settrainingId(static_cast<int>(sqlite3_column_int64(query, 1)));
        log->setTimeStamp(sqlite3_column_double(query, 2));
        log->setDuration(static_cast<int>(sqlite3_column_int64(query, 3)));
        log->setDistance(static_cast<int>(sqlite3_column_int64(query, 4)));
        logs->add(log);
    }
    sqlite3_finalize(query);
    return logs;
}

sqlite3* openRaw(const std::string& file)
{
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error rather than a new empty database, so
    // the folder must already hold it. The caller closes the handle.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    return db;
}

void fillThousandWorkouts(const std::string& file)
{
    sqlite3* db = openRaw(file);
    exec(db, "BEGIN;");
    // 7919 shares no factor with 1000, so i * 7919 % 1000 takes each value from 0 to 999 once: i =
    // 1 gives day 919, i = 2 day 838. The timestamps are thus distinct but out of insertion order,
    // and the listing has real sorting to do. Every 50th row is marked deleted, so 20 are filtered
    // out and rawAll returns 980.
    exec(db,
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
         "INSERT INTO traininglog(training_id, timestamp, distance, duration, training_type, competedPercent, "
         "sequenceNum, deleted) SELECT i % 27 + 1, 1700000000.0 + ((i * 7919) % 1000) * 86400.0, 3000 + i, 1800, 1, "
         "100.0, i % 27, i % 50 = 0 FROM n;");
    exec(db, "COMMIT;");
    sqlite3_close(db);
}

// --- benchmarks --------------------------------------------------------------------

void BM_SaveTraining_DAO(benchmark::State& state)
{
    Folder folder;
    // The reference is held for the whole loop, since every iteration saves this same workout;
    // building it stays outside the timing.
    stage::RefPtr<QTrainingLog> workout = sixtyMinuteWorkout();
    DAO& dao = folder.dao();
    for (auto _ : state)
        dao.saveTraining(workout);
    state.counters["points"] = 3600;
}

void BM_SaveTraining_Sqlite3(benchmark::State& state)
{
    Folder folder;
    stage::RefPtr<QTrainingLog> workout = sixtyMinuteWorkout();
    sqlite3* db = openRaw(folder.log());
    for (auto _ : state)
        rawSave(db, workout, RawSave::AsStore);
    // Closed while folder is still alive, as the folder is destroyed only when the function
    // returns.
    sqlite3_close(db);
}

// The floor: the points bound as doubles, without the six-decimal rounding.
void BM_SaveTraining_Sqlite3DoublesUnrounded(benchmark::State& state)
{
    Folder folder;
    stage::RefPtr<QTrainingLog> workout = sixtyMinuteWorkout();
    sqlite3* db = openRaw(folder.log());
    for (auto _ : state)
        rawSave(db, workout, RawSave::DoublesUnrounded);
    sqlite3_close(db);
}

// What a commit per row costs: the reason the store saves in one transaction.
void BM_SaveTraining_Sqlite3CommitPerRow(benchmark::State& state)
{
    Folder folder;
    stage::RefPtr<QTrainingLog> workout = sixtyMinuteWorkout();
    sqlite3* db = openRaw(folder.log());
    for (auto _ : state)
        rawSave(db, workout, RawSave::CommitPerRow);
    sqlite3_close(db);
}

void BM_GetFullQTrainingLog_DAO(benchmark::State& state)
{
    Folder folder;
    folder.dao().saveTraining(sixtyMinuteWorkout());
    // Empties the pool of what the setup left there, so that the first timed drain isn't charged
    // for it.
    stage::AutoreleasePool::shared().drain();
    for (auto _ : state) {
        // Id 1 relies on the workout saved above being the first row of its table. DoNotOptimize
        // keeps the result, which nothing else uses, from being optimised away.
        benchmark::DoNotOptimize(folder.dao().getFullQTrainingLog(1));
        // The drain is inside the loop on both sides, so its cost counts in both medians and
        // results don't pile up between iterations.
        stage::AutoreleasePool::shared().drain();
    }
}

void BM_GetFullQTrainingLog_Sqlite3(benchmark::State& state)
{
    Folder folder;
    // The store writes the workout here too, so both readers work on rows laid down in the same
    // way.
    folder.dao().saveTraining(sixtyMinuteWorkout());
    stage::AutoreleasePool::shared().drain();
    sqlite3* db = openRaw(folder.log());
    for (auto _ : state) {
        benchmark::DoNotOptimize(rawFull(db, 1));
        stage::AutoreleasePool::shared().drain();
    }
    sqlite3_close(db);
}

void BM_GetAllTrainingLogs_DAO(benchmark::State& state)
{
    Folder folder;
    // The rows are in place before folder.dao() is first called, and filling them isn't timed.
    fillThousandWorkouts(folder.log());
    for (auto _ : state) {
        benchmark::DoNotOptimize(folder.dao().getAllTrainingLogs());
        stage::AutoreleasePool::shared().drain();
    }
}

void BM_GetAllTrainingLogs_Sqlite3(benchmark::State& state)
{
    Folder folder;
    fillThousandWorkouts(folder.log());
    sqlite3* db = openRaw(folder.log());
    for (auto _ : state) {
        benchmark::DoNotOptimize(rawAll(db));
        stage::AutoreleasePool::shared().drain();
    }
    sqlite3_close(db);
}

// The count is fixed because each raw save adds another workout to the same tables: ten iterations
// leave 36,000 points. Left to choose, the library would give faster variants more iterations and
// so larger tables. Each of the nine repetitions calls the function again with a new Folder.
BENCHMARK(BM_SaveTraining_DAO)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveTraining_Sqlite3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveTraining_Sqlite3DoublesUnrounded)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveTraining_Sqlite3CommitPerRow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
// The readers don't add rows, so the library may choose the number of iterations itself.
BENCHMARK(BM_GetFullQTrainingLog_DAO)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_GetFullQTrainingLog_Sqlite3)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_GetAllTrainingLogs_DAO)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_GetAllTrainingLogs_Sqlite3)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Prints the usual table, then one line per operation: the store's median, the bare
// sqlite3 median, their ratio and the budget.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }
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
        struct Pair {
            const char* label;
            const char* store;
            const char* bare;
            double budget;
        };
        // The budget is in milliseconds for the store's median, not a limit on the ratio. The two
        // extra raw save variants have no line here and appear only in the usual table.
        const Pair pairs[] = {
            {"saveTraining (3,600 points)", "BM_SaveTraining_DAO", "BM_SaveTraining_Sqlite3", 30},
            {"getFullQTrainingLog (3,600 points)", "BM_GetFullQTrainingLog_DAO", "BM_GetFullQTrainingLog_Sqlite3", 10},
            {"getAllTrainingLogs (1,000 workouts)", "BM_GetAllTrainingLogs_DAO", "BM_GetAllTrainingLogs_Sqlite3", 5},
        };
        auto& out = GetOutputStream();
        out << "\nmedians (ms)                           store    sqlite3   ratio   budget\n";
        for (auto& pair : pairs) {
            // A benchmark filter can leave out one half of a pair, and then there is nothing to
            // compare. Testing with count first also keeps operator[] below from adding zero
            // entries.
            if (!m_medians.count(pair.store) || !m_medians.count(pair.bare))
                continue;
            double store = m_medians[pair.store], bare = m_medians[pair.bare];
            char line[160];
            // For example, a store median of 12 ms against 2 ms bare for getFullQTrainingLog
            // prints ratio 6.00 and OVER, because 12 exceeds its budget of 10. The verdict is only
            // printed; the exit code stays 0.
            std::snprintf(line, sizeof line, "%-36s %8.3f %10.3f %7.2f %8.0f %s\n", pair.label, store, bare,
                          bare > 0 ? store / bare : 0.0, pair.budget, store <= pair.budget ? "ok" : "OVER");
            out << line;
        }
    }

private:
    std::map<std::string, double> m_medians;
};

} // namespace

int main(int argc, char** argv)
{
    stage::Log::setSink(nullptr); // store reports would drown the table
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows from argv, so whatever is left is a mistyped
    // option, and the run stops before any benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
