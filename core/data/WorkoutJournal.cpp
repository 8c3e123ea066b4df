#include "data/WorkoutJournal.h"

#include "data/DAO.h"
#include "data/QGPSLog.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "data/StoreTransaction.h"
#include "stage/Log.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>

namespace {

// Points keyed by their own primary key (no row ids): a write adds to one page of
// points, not to a table page and an index page.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS workout(id INTEGER PRIMARY KEY CHECK (id = 1), training_id INTEGER, training_type INTEGER,
  sequence_num INTEGER, timestamp REAL, planned_seconds INTEGER, current_stage INTEGER, seconds INTEGER,
  distance REAL);
CREATE TABLE IF NOT EXISTS stage(position INTEGER PRIMARY KEY, exercise_id INTEGER, exercise_type INTEGER,
  duration INTEGER, distance INTEGER, repeats INTEGER);
CREATE TABLE IF NOT EXISTS point(stage INTEGER, position INTEGER, longitude REAL, latitude REAL, altitude REAL,
  timestamp REAL, distancefromprevious REAL, speed REAL, PRIMARY KEY (stage, position)) WITHOUT ROWID;
)";

std::unique_ptr<SQLite::Database> openFile(const std::string& path, int flags)
{
    auto db = std::make_unique<SQLite::Database>(path, flags);
    db->setBusyTimeout(1000);
    return db;
}

// A damaged or foreign file is not worth more than this line: it is our own
// scratch file, and the log holds everything stored before.
void ignoreDamaged(const std::string& path, const char* why)
{
    stage::log("The workout journal %s is damaged and was ignored: %s", path.c_str(), why);
    WorkoutJournal::remove(path);
}

size_t pointCount(const QTrainingExerciseLog& stage) { return stage.getGpsData() ? stage.getGpsData()->count() : 0; }

double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

} // namespace

std::string WorkoutJournal::pathInFolder(const std::string& folder) { return folder + "/" + kFileName; }

WorkoutJournal::WorkoutJournal(std::string path, std::unique_ptr<SQLite::Database> db)
    : m_path(std::move(path))
    , m_db(std::move(db))
{
    m_state = std::make_unique<SQLite::Statement>(
        *m_db, "INSERT OR REPLACE INTO workout(id, training_id, training_type, sequence_num, timestamp, planned_seconds, "
               "current_stage, seconds, distance) VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    m_stage = std::make_unique<SQLite::Statement>(
        *m_db, "INSERT OR REPLACE INTO stage(position, exercise_id, exercise_type, duration, distance, repeats) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    m_point = std::make_unique<SQLite::Statement>(
        *m_db, "INSERT OR REPLACE INTO point(stage, position, longitude, latitude, altitude, timestamp, "
               "distancefromprevious, speed) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    m_dropPoints = std::make_unique<SQLite::Statement>(*m_db, "DELETE FROM point WHERE stage >= ?1");
}

WorkoutJournal::~WorkoutJournal() = default;

std::unique_ptr<WorkoutJournal> WorkoutJournal::begin(const std::string& path)
{
    remove(path);
    try {
        auto db = openFile(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // WAL without a sync, checkpoints included: a commit is a write into the page
        // cache of the OS, which survives the process being killed; only a power loss
        // can take the last ones (or damage the file, which the next start then
        // ignores). Syncing at every checkpoint cost more than all the writes.
        // Locked for this process alone, set before WAL so that no shared-memory
        // index exists: a write takes no locks, and another start finds the journal
        // of a running workout busy and leaves it alone.
        db->exec("PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF;");
        db->exec(kSchema);
        return std::unique_ptr<WorkoutJournal>(new WorkoutJournal(path, std::move(db)));
    } catch (const SQLite::Exception& e) {
        stage::log("The workout journal %s cannot be made: %s", path.c_str(), e.what());
        remove(path);
        return nullptr;
    }
}

void WorkoutJournal::writeStage(size_t position, const QTrainingExerciseLog& stage)
{
    const auto index = static_cast<int64_t>(position);
    m_stage->reset();
    m_stage->bind(1, index);
    m_stage->bind(2, static_cast<int64_t>(stage.getExerciseId()));
    m_stage->bind(3, static_cast<int>(stage.getExerciseType()));
    m_stage->bind(4, stage.getDuration());
    m_stage->bind(5, static_cast<int64_t>(stage.getDistance()));
    m_stage->bind(6, stage.getRepeats());
    m_stage->exec();

    auto* points = stage.getGpsData();
    const size_t count = pointCount(stage);
    for (size_t i = m_pointsWritten[position]; i < count; ++i) {
        const QGPSLog& point = *points->at(i);
        m_point->reset();
        m_point->bind(1, index);
        m_point->bind(2, static_cast<int64_t>(i));
        double values[] = {point.getLongitude(), point.getLatitude(), point.getAltitude(), point.getTimeStamp(),
                           point.getDistanceFromPrevious(), point.getSpeed()};
        for (int v = 0; v < 6; ++v) {
            if (std::isfinite(values[v]))
                m_point->bind(v + 3, values[v]);
            else
                m_point->bind(v + 3);
        }
        m_point->exec();
    }
}

bool WorkoutJournal::write(const QTrainingLog& log, const WorkoutJournalState& state)
{
    if (!m_db)
        return false;
    auto* stages = log.getExersises();
    const size_t count = stages ? stages->count() : 0;
    // The stages kept from the last write: the same objects with no fewer points.
    // A stage gone back to (the previous-stage button) is written again from there.
    size_t kept = 0;
    while (kept < count && kept < m_stages.size() && m_stages[kept].get() == stages->at(kept)
           && m_pointsWritten[kept] <= pointCount(*stages->at(kept)))
        ++kept;
    try {
        store::StoreTransaction transaction(*m_db);
        m_state->reset();
        m_state->bind(1, static_cast<int64_t>(state.trainingId));
        m_state->bind(2, state.trainingType);
        m_state->bind(3, state.sequenceNum);
        m_state->bind(4, log.getTimeStamp());
        m_state->bind(5, state.plannedSeconds);
        m_state->bind(6, state.currentStage);
        m_state->bind(7, state.seconds);
        m_state->bind(8, finiteOr(state.distance, 0));
        m_state->exec();
        if (kept < m_stages.size() || kept < count) {
            m_dropPoints->reset();
            m_dropPoints->bind(1, static_cast<int64_t>(kept));
            m_dropPoints->exec();
            m_db->exec("DELETE FROM stage WHERE position >= " + std::to_string(kept));
        }
        m_pointsWritten.resize(kept);
        m_pointsWritten.resize(count, 0);
        // The finished stages change no more: only the last one kept and new ones.
        for (size_t i = kept ? kept - 1 : 0; i < count; ++i)
            writeStage(i, *stages->at(i));
        transaction.commit();
    } catch (const SQLite::Exception& e) {
        stage::log("The workout journal %s was not written: %s", m_path.c_str(), e.what());
        // Written again whole next time.
        m_stages.clear();
        m_pointsWritten.clear();
        return false;
    }
    m_stages.clear();
    for (size_t i = 0; i < count; ++i) {
        m_stages.emplace_back(stages->at(i));
        m_pointsWritten[i] = pointCount(*stages->at(i));
    }
    return true;
}

void WorkoutJournal::discard()
{
    m_state.reset();
    m_stage.reset();
    m_point.reset();
    m_dropPoints.reset();
    m_db.reset();
    remove(m_path);
}

void WorkoutJournal::remove(const std::string& path)
{
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(path + suffix, ignored);
}

std::optional<WorkoutJournal::Interrupted> WorkoutJournal::read(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return std::nullopt;
    bool empty = false;
    auto found = readFile(path, empty);
    if (empty)
        remove(path);
    return found;
}

std::optional<WorkoutJournal::Interrupted> WorkoutJournal::readFile(const std::string& path, bool& empty)
{
    try {
        // Read-write: a WAL left by a killed process is folded back in on open.
        auto db = openFile(path, SQLite::OPEN_READWRITE);
        SQLite::Statement workout(*db, "SELECT training_id, training_type, sequence_num, timestamp, planned_seconds, "
                                       "current_stage, seconds, distance FROM workout WHERE id = 1");
        if (!workout.executeStep()) {
            // Made but never written: the workout had not got under way.
            empty = true;
            return std::nullopt;
        }
        Interrupted found;
        found.state.trainingId = static_cast<int>(workout.getColumn(0).getInt64());
        found.state.trainingType = workout.getColumn(1).getInt();
        found.state.sequenceNum = workout.getColumn(2).getInt();
        found.state.plannedSeconds = workout.getColumn(4).getInt();
        found.state.currentStage = workout.getColumn(5).getInt();
        found.state.seconds = workout.getColumn(6).getInt();
        found.state.distance = workout.getColumn(7).getDouble();
        found.log = QTrainingLog::create();
        found.log->settrainingId(found.state.trainingId);
        found.log->settrainingType(found.state.trainingType);
        found.log->setSequenceNum(found.state.sequenceNum);
        found.log->setTimeStamp(workout.getColumn(3).getDouble());
        found.log->setExersises(stage::Array<QTrainingExerciseLog>::create());

        SQLite::Statement stages(*db, "SELECT position, exercise_id, exercise_type, duration, distance, repeats FROM "
                                      "stage ORDER BY position");
        SQLite::Statement points(*db, "SELECT longitude, latitude, altitude, timestamp, distancefromprevious, speed "
                                      "FROM point WHERE stage = ?1 ORDER BY position");
        while (stages.executeStep()) {
            auto* stage = QTrainingExerciseLog::create();
            stage->setTrainingId(found.state.trainingId);
            stage->setExerciseId(static_cast<int>(stages.getColumn(1).getInt64()));
            stage->setExerciseType(static_cast<ExerciseTypes>(stages.getColumn(2).getInt()));
            stage->setDuration(stages.getColumn(3).getInt());
            stage->setDistance(static_cast<int>(stages.getColumn(4).getInt64()));
            stage->setRepeats(stages.getColumn(5).getInt());
            stage->setGpsData(stage::Array<QGPSLog>::create());
            points.reset();
            points.bind(1, stages.getColumn(0).getInt64());
            while (points.executeStep()) {
                auto* point = QGPSLog::create();
                point->setLongitude(points.getColumn(0).getDouble());
                point->setLatitude(points.getColumn(1).getDouble());
                point->setAltitude(points.getColumn(2).getDouble());
                point->setTimeStamp(points.getColumn(3).getDouble());
                point->setDistanceFromPrevious(points.getColumn(4).getDouble());
                point->setSpeed(points.getColumn(5).getDouble());
                point->setExerciseType(stage->getExerciseType());
                stage->getGpsData()->add(point);
            }
            found.log->getExersises()->add(stage);
        }
        return found;
    } catch (const SQLite::Exception& e) {
        const int code = e.getErrorCode() & 0xff;
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
            stage::log("The workout journal %s is held by a workout running in another process; it is left alone",
                       path.c_str());
            return std::nullopt;
        }
        ignoreDamaged(path, e.what());
        return std::nullopt;
    }
}

std::optional<WorkoutJournal::Recovered> WorkoutJournal::recover(DAO& dao, const std::string& path)
{
    auto found = read(path);
    if (!found)
        return std::nullopt;
    QTrainingLog& log = *found->log;
    // Killed between storing the finished workout and removing its journal: it is
    // stored already, and a second copy would count it twice.
    if (dao.hasTrainingLog(log.gettrainingId(), log.getTimeStamp())) {
        stage::log("The workout in the journal %s is stored already; the journal is removed", path.c_str());
        remove(path);
        return std::nullopt;
    }
    // As the engine ends a stopped workout: its time is what the stages recorded, its
    // percentage that time against the plan day's.
    int duration = 0;
    double distance = 0;
    for (auto& stage : *log.getExersises()) {
        duration += std::max(stage->getDuration(), 0);
        for (auto& point : *stage->getGpsData())
            distance += finiteOr(point->getDistanceFromPrevious(), 0);
    }
    log.setDuration(duration);
    log.setDistance(static_cast<int>(distance));
    log.setPercentCompleted(found->state.plannedSeconds > 0
                                ? static_cast<double>(duration) / found->state.plannedSeconds * 100.0
                                : 0.0);
    SaveOutcome saved = dao.saveTraining(&log);
    if (!saved.workoutStored) {
        stage::log("The interrupted workout in %s could not be stored; the journal is kept for the next start",
                   path.c_str());
        return std::nullopt;
    }
    remove(path);
    stage::log("An interrupted workout was stored: log %d, %d s, %.0f%%", log.getId(), duration,
               log.getPercentCompleted());
    return Recovered{log.getId(), log.getPercentCompleted(), duration, log.gettrainingId()};
}
