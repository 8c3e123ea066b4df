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

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Points keyed by their own primary key (no row ids): a write adds to one page of
// points, not to a table page and an index page.
constexpr const char* kSchema = R"(
CREATE TABLE workout(id INTEGER PRIMARY KEY CHECK (id = 1), training_id INTEGER, training_type INTEGER,
  sequence_num INTEGER, timestamp REAL, planned_seconds INTEGER, current_stage INTEGER, seconds INTEGER,
  distance REAL, key TEXT);
CREATE TABLE stage(position INTEGER PRIMARY KEY, exercise_id INTEGER, exercise_type INTEGER,
  duration INTEGER, distance INTEGER, repeats INTEGER);
CREATE TABLE point(stage INTEGER, position INTEGER, longitude REAL, latitude REAL, altitude REAL,
  timestamp REAL, distancefromprevious REAL, speed REAL, PRIMARY KEY (stage, position)) WITHOUT ROWID;
)";

// Longer than any workout: a journal's time or stage beyond it is damage.
constexpr int64_t kMostSeconds = 24 * 3600;
constexpr double kMostMetres = 1000 * 1000;
// Start times the journal can hold: from 1970 to 2100.
constexpr double kLastTimeStamp = 4102444800.0;

// Held while a journal is made, read and stored, or removed: each of those looks
// at the file and then changes it, and another process doing the same in between
// would remove a journal just made or store a workout twice. The lock file itself
// is never removed (removing it would let two processes lock two files).
class JournalLock {
public:
    explicit JournalLock(const std::string& journalPath)
    {
        m_fd = ::open((journalPath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        // No lock file (a read-only or missing folder): nothing there can change either.
        if (m_fd < 0)
            return;
        while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) { }
    }
    ~JournalLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    JournalLock(const JournalLock&) = delete;
    JournalLock& operator=(const JournalLock&) = delete;

private:
    int m_fd = -1;
};

std::string newKey()
{
    std::random_device random;
    std::string key;
    const char* digits = "0123456789abcdef";
    for (int i = 0; i < 32; ++i)
        key += digits[random() & 15];
    return key;
}

bool isBusy(const SQLite::Exception& e)
{
    const int code = e.getErrorCode() & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

std::unique_ptr<SQLite::Database> openFile(const std::string& path, int flags)
{
    // Never through a symlink: the journal is a file of the data folder, and a link
    // planted there must not make a start write into a file elsewhere.
    auto db = std::make_unique<SQLite::Database>(path, flags | SQLite::OPEN_NOFOLLOW);
    // Under the journal lock the only holder can be a running workout, which keeps
    // it for the whole workout: no use waiting long.
    db->setBusyTimeout(100);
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
        *m_db,
        "INSERT OR REPLACE INTO workout(id, training_id, training_type, sequence_num, timestamp, planned_seconds, "
        "current_stage, seconds, distance, key) VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    m_stage = std::make_unique<SQLite::Statement>(
        *m_db, "INSERT OR REPLACE INTO stage(position, exercise_id, exercise_type, duration, distance, repeats) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    m_point = std::make_unique<SQLite::Statement>(
        *m_db, "INSERT OR REPLACE INTO point(stage, position, longitude, latitude, altitude, timestamp, "
               "distancefromprevious, speed) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    m_dropPoints = std::make_unique<SQLite::Statement>(*m_db, "DELETE FROM point WHERE stage >= ?1");
}

WorkoutJournal::~WorkoutJournal() = default;

namespace {

enum class Found { Nothing, Held, HoldsWorkout };

bool holdsWorkout(SQLite::Database& db)
{
    SQLite::Statement table(db, "SELECT count(*) FROM sqlite_master WHERE name='workout'");
    if (!table.executeStep() || table.getColumn(0).getInt() == 0)
        return false;
    SQLite::Statement rows(db, "SELECT count(*) FROM workout");
    return rows.executeStep() && rows.getColumn(0).getInt() > 0;
}

// What lies at path before a new journal is made there: a running workout's
// journal, one holding a workout not stored yet, or nothing worth keeping (none,
// an empty journal, a damaged or foreign file).
Found lookAtOld(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return Found::Nothing;
    try {
        auto db = openFile(path, SQLite::OPEN_READWRITE);
        db->exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN IMMEDIATE");
        return holdsWorkout(*db) ? Found::HoldsWorkout : Found::Nothing;
    } catch (const SQLite::Exception& e) {
        return isBusy(e) ? Found::Held : Found::Nothing;
    }
}

// A new journal at path, taken for this process.
std::unique_ptr<SQLite::Database> makeJournal(const std::string& path)
{
    auto db = openFile(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // WAL without a sync, checkpoints included: a commit is a write into the page
    // cache of the OS, which survives the process being killed; only a power loss
    // can take the last ones (or damage the file, which the next start then
    // ignores). Syncing at every checkpoint cost more than all the writes.
    // Locked for this process alone, set before WAL so that no shared-memory
    // index exists: a write takes no locks, and another start finds the journal
    // of a running workout busy and leaves it alone.
    // Checkpointed at half the write-ahead file's size, which it then keeps.
    constexpr int wal = WorkoutJournal::kWriteAheadBytes;
    db->exec("PRAGMA locking_mode=EXCLUSIVE; PRAGMA auto_vacuum=NONE; PRAGMA journal_mode=WAL; "
             "PRAGMA synchronous=OFF; PRAGMA wal_autocheckpoint="
             + std::to_string(wal / 4096 / 2) + "; PRAGMA journal_size_limit=" + std::to_string(wal + 16 * 1024) + ";");
    db->exec(kSchema);
    // The room a long workout needs, taken now: on a nearly full disk the workout
    // learns at its start that it has no journal, instead of losing its writes half
    // way. The freed pages stay in the file for the points. Taken in pieces, each
    // checkpointed; the last leaves the write-ahead file at the size it keeps.
    db->exec("CREATE TABLE reserve(room BLOB)");
    for (int taken = 0; taken < WorkoutJournal::kReservedBytes; taken += wal) {
        db->exec("INSERT INTO reserve VALUES (zeroblob(" + std::to_string(wal) + "))");
        db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    db->exec("DELETE FROM reserve");
    db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    db->exec("INSERT INTO reserve VALUES (zeroblob(" + std::to_string(wal - 8 * 1024) + "))");
    db->exec("DROP TABLE reserve");
    db->exec("PRAGMA wal_checkpoint(PASSIVE)");
    return db;
}

} // namespace

std::unique_ptr<WorkoutJournal> WorkoutJournal::begin(const std::string& path)
{
    JournalLock lock(path);
    switch (lookAtOld(path)) {
    case Found::Held:
        stage::log("The workout journal %s is held by a workout running in another process: this workout runs "
                   "without a journal",
                   path.c_str());
        return nullptr;
    case Found::HoldsWorkout:
        stage::log("The workout journal %s holds a workout not stored yet, left for the next start: this workout "
                   "runs without a journal",
                   path.c_str());
        return nullptr;
    case Found::Nothing: break;
    }
    // Nobody holds what is there, and the lock keeps it so.
    remove(path);
    try {
        auto journal = std::unique_ptr<WorkoutJournal>(new WorkoutJournal(path, makeJournal(path)));
        journal->m_key = newKey();
        return journal;
    } catch (const SQLite::Exception& e) {
        stage::log("The workout journal %s cannot be made (%s): this workout runs without a journal", path.c_str(),
                   e.what());
        remove(path);
        return nullptr;
    }
}

void WorkoutJournal::writeStage(size_t position, const QTrainingExerciseLog& stage, size_t pointsInFile)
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
    for (size_t i = pointsInFile; i < count; ++i) {
        const QGPSLog& point = *points->at(i);
        m_point->reset();
        m_point->bind(1, index);
        m_point->bind(2, static_cast<int64_t>(i));
        double values[] = {point.getLongitude(),
                           point.getLatitude(),
                           point.getAltitude(),
                           point.getTimeStamp(),
                           point.getDistanceFromPrevious(),
                           point.getSpeed()};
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
        m_state->bind(9, m_key);
        m_state->exec();
        if (kept < m_stages.size() || kept < count) {
            m_dropPoints->reset();
            m_dropPoints->bind(1, static_cast<int64_t>(kept));
            m_dropPoints->exec();
            m_db->exec("DELETE FROM stage WHERE position >= " + std::to_string(kept));
        }
        // The finished stages change no more: only the last one kept and new ones.
        for (size_t i = kept ? kept - 1 : 0; i < count; ++i)
            writeStage(i, *stages->at(i), i < kept ? m_pointsWritten[i] : 0);
        transaction.commit();
    } catch (const SQLite::Exception& e) {
        // The commit failed whole: the file keeps the last write, never less.
        if (!m_failing)
            stage::log("The workout journal %s was not written (%s); it keeps the workout as of its last write",
                       m_path.c_str(), e.what());
        m_failing = true;
        // What the file holds is still what the bookkeeping says: the next write
        // adds to it, no larger than this one.
        return false;
    }
    if (m_failing)
        stage::log("The workout journal %s is written again", m_path.c_str());
    m_failing = false;
    m_stages.clear();
    m_pointsWritten.clear();
    for (size_t i = 0; i < count; ++i) {
        m_stages.emplace_back(stages->at(i));
        m_pointsWritten.push_back(pointCount(*stages->at(i)));
    }
    return true;
}

void WorkoutJournal::discard()
{
    JournalLock lock(m_path);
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
    JournalLock lock(path);
    return readLocked(path);
}

std::optional<WorkoutJournal::Interrupted> WorkoutJournal::readLocked(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return std::nullopt;
    bool empty = false;
    auto found = readFile(path, empty);
    if (empty)
        remove(path);
    return found;
}

namespace {

// A damaged journal can hold any number: each is checked before it is stored. What
// cannot be a workout's refuses the journal; a time or distance past any workout's
// is clamped, and one log line names what was.
class ValueCheck {
public:
    int clamped(const char* what, int64_t value, int64_t most, int64_t least = 0)
    {
        if (value >= least && value <= most)
            return static_cast<int>(value);
        note(what);
        return value < least ? static_cast<int>(least) : static_cast<int>(most);
    }
    double clamped(const char* what, double value, double most)
    {
        if (value >= 0 && value <= most)
            return value;
        note(what);
        return value > most ? most : 0;
    }
    void refuse(std::string why)
    {
        if (m_refused.empty())
            m_refused = std::move(why);
    }
    const std::string& refused() const { return m_refused; }
    const std::string& notes() const { return m_notes; }

private:
    void note(const char* what)
    {
        if (m_notes.find(what) == std::string::npos)
            m_notes += m_notes.empty() ? what : std::string(", ") + what;
    }
    std::string m_notes, m_refused;
};

bool hasColumn(SQLite::Database& db, const char* table, const char* column)
{
    SQLite::Statement query(db, "SELECT count(*) FROM pragma_table_info(?1) WHERE name = ?2");
    query.bind(1, table);
    query.bind(2, column);
    return query.executeStep() && query.getColumn(0).getInt() > 0;
}

} // namespace

std::optional<WorkoutJournal::Interrupted> WorkoutJournal::readFile(const std::string& path, bool& empty)
{
    ValueCheck check;
    std::optional<Interrupted> result;
    try {
        // Read-write: a WAL left by a killed process is folded back in on open.
        // Exclusive, as its writer had it: no shared-memory index is made.
        auto db = openFile(path, SQLite::OPEN_READWRITE);
        db->exec("PRAGMA locking_mode=EXCLUSIVE");
        // Journals made before the key was kept have none.
        const bool keyed = hasColumn(*db, "workout", "key");
        SQLite::Statement workout(*db, std::string("SELECT training_id, training_type, sequence_num, timestamp, "
                                                   "planned_seconds, current_stage, seconds, distance")
                                           + (keyed ? ", key" : "") + " FROM workout WHERE id = 1");
        if (!workout.executeStep()) {
            // Made but never written: the workout had not got under way.
            empty = true;
            return std::nullopt;
        }
        Interrupted found;
        const int64_t trainingId = workout.getColumn(0).getInt64();
        const int64_t sequenceNum = workout.getColumn(2).getInt64();
        const double timeStamp = workout.getColumn(3).getDouble();
        if (trainingId < 0 || trainingId > INT32_MAX)
            check.refuse("its plan day id " + std::to_string(trainingId) + " is out of range");
        if (sequenceNum < 0 || sequenceNum > INT32_MAX)
            check.refuse("its plan day " + std::to_string(sequenceNum) + " is out of range");
        if (!(timeStamp >= 0 && timeStamp <= kLastTimeStamp))
            check.refuse("its start time " + std::to_string(timeStamp) + " is out of range");
        found.state.trainingId = static_cast<int>(trainingId);
        found.state.trainingType = workout.getColumn(1).getInt();
        found.state.sequenceNum = static_cast<int>(sequenceNum);
        found.state.plannedSeconds = check.clamped("planned time", workout.getColumn(4).getInt64(), kMostSeconds);
        found.state.currentStage = workout.getColumn(5).getInt();
        found.state.seconds = check.clamped("time", workout.getColumn(6).getInt64(), kMostSeconds);
        found.state.distance = check.clamped("distance", finiteOr(workout.getColumn(7).getDouble(), 0), kMostMetres);
        found.log = QTrainingLog::create();
        if (keyed && !workout.getColumn(8).isNull())
            found.log->setJournalKey(workout.getColumn(8).getString());
        found.log->settrainingId(found.state.trainingId);
        found.log->settrainingType(found.state.trainingType);
        found.log->setSequenceNum(found.state.sequenceNum);
        found.log->setTimeStamp(timeStamp);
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
            // -1: the stage under way has none yet.
            stage->setDuration(check.clamped("a stage's time", stages.getColumn(3).getInt64(), kMostSeconds, -1));
            stage->setDistance(check.clamped("a stage's distance", stages.getColumn(4).getInt64(),
                                             static_cast<int64_t>(kMostMetres), -1));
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
                point->setDistanceFromPrevious(
                    check.clamped("a point's distance", finiteOr(points.getColumn(4).getDouble(), 0), kMostMetres));
                point->setSpeed(points.getColumn(5).getDouble());
                point->setExerciseType(stage->getExerciseType());
                stage->getGpsData()->add(point);
            }
            found.log->getExersises()->add(stage);
        }
        result = std::move(found);
    } catch (const SQLite::Exception& e) {
        if (isBusy(e)) {
            stage::log("The workout journal %s is held by a workout running in another process; it is left alone",
                       path.c_str());
            return std::nullopt;
        }
        ignoreDamaged(path, e.what());
        return std::nullopt;
    }
    if (!check.refused().empty()) {
        ignoreDamaged(path, check.refused().c_str());
        return std::nullopt;
    }
    if (!check.notes().empty())
        stage::log("The workout journal %s holds values out of range (%s); they were clamped", path.c_str(),
                   check.notes().c_str());
    return result;
}

std::optional<WorkoutJournal::Recovered> WorkoutJournal::recover(DAO& dao, const std::string& path)
{
    JournalLock lock(path);
    auto found = readLocked(path);
    if (!found)
        return std::nullopt;
    QTrainingLog& log = *found->log;
    // Killed between storing the finished workout and removing its journal: it is
    // stored already, and a second copy would count it twice. Two workouts of one
    // day begun in the same second are two: the journal's key tells them apart
    // (journals made before keys were kept only have the day and second).
    const bool stored = log.journalKey().empty() ? dao.hasTrainingLog(log.gettrainingId(), log.getTimeStamp())
                                                 : dao.hasJournaledWorkout(log.journalKey());
    if (stored) {
        stage::log("The workout in the journal %s is stored already; the journal is removed", path.c_str());
        remove(path);
        return std::nullopt;
    }
    // As the engine ends a stopped workout: its time is what the stages recorded, its
    // percentage that time against the plan day's.
    int64_t total = 0;
    double distance = 0;
    for (auto& stage : *log.getExersises()) {
        total += std::max(stage->getDuration(), 0);
        for (auto& point : *stage->getGpsData())
            distance += finiteOr(point->getDistanceFromPrevious(), 0);
    }
    const int duration = static_cast<int>(std::min(total, kMostSeconds));
    log.setDuration(duration);
    log.setDistance(static_cast<int>(std::min(distance, kMostMetres)));
    log.setPercentCompleted(found->state.plannedSeconds > 0
                                ? std::min(100.0, static_cast<double>(duration) / found->state.plannedSeconds * 100.0)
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
