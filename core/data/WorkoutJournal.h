#pragma once

// WorkoutJournal: the workout being run, kept in its own SQLite file beside the log
// (workout-journal.sqlite) so that a process killed mid-way loses at most the last
// few seconds. Each write stores the state and the points not yet written, in one
// small transaction (WAL, no sync: a dead process loses nothing that was committed).
// The file is this process's alone while the workout runs (another start finds it
// busy and leaves it; a second workout then runs without a journal and says so).
// Making, storing and removing the file happen under a lock on a file beside it
// (workout-journal.sqlite.lock), so that no process removes a journal another one
// has just made or is reading. The journal reserves its room when it is made, and
// checkpoints often, so that it neither grows without bound nor fails mid-workout
// on a nearly full disk.
// The next start stores what the journal holds as a stopped workout and removes it;
// a workout that ends normally discards its journal.
//
//   auto journal = WorkoutJournal::begin(WorkoutJournal::pathInFolder(folder));
//   journal->write(*log, state);             // every few seconds, at once on a new stage
//   journal->discard();                      // the workout was stored
//
//   if (auto stored = WorkoutJournal::recover(*dao, path)) ...   // at start-up

#include "data/QTrainingExerciseLog.h"
#include "stage/RefPtr.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class DAO;
class QTrainingLog;

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

// What the workout's record does not hold but a stopped workout needs.
struct WorkoutJournalState {
    int trainingId = -1;
    int trainingType = 0;
    int sequenceNum = 0;
    int plannedSeconds = 0; // the plan day's total, for the percentage reached
    int currentStage = 0;
    int seconds = 0; // of the workout so far
    double distance = 0; // metres so far
};

class WorkoutJournal {
public:
    static constexpr const char* kFileName = "workout-journal.sqlite";
    static std::string pathInFolder(const std::string& folder);

    // A new, empty journal at path; nullptr with a log line when the file cannot be
    // made or its room reserved, when a running workout holds it, or when it holds
    // a workout not stored yet (left for the next start).
    static std::unique_ptr<WorkoutJournal> begin(const std::string& path);
    // Room reserved in the file when it is made: about an hour of points.
    static constexpr int kReservedBytes = 256 * 1024;
    // The write-ahead file's size: checkpointed at half of it.
    static constexpr int kWriteAheadBytes = 64 * 1024;
    ~WorkoutJournal(); // closes the file and leaves it
    WorkoutJournal(const WorkoutJournal&) = delete;
    WorkoutJournal& operator=(const WorkoutJournal&) = delete;

    // Stores the state, every stage and the points not written before. False (with
    // a log line) when the write failed; the next write tries the rest again.
    bool write(const QTrainingLog& log, const WorkoutJournalState& state);
    // Closes and removes the file.
    void discard();
    const std::string& path() const { return m_path; }
    // Unique to this journal: the workout stored with it (QTrainingLog::setJournalKey)
    // is known as stored already.
    const std::string& key() const { return m_key; }

    struct Interrupted {
        stage::RefPtr<QTrainingLog> log; // stages and points as journaled
        WorkoutJournalState state;
    };
    // The workout in the journal at path; nullopt when there is none, when it holds
    // no workout, when it is damaged (then one log line says so and it is removed),
    // or when a running workout holds it (one log line; it stays).
    static std::optional<Interrupted> read(const std::string& path);
    // Removes the journal and its WAL files.
    static void remove(const std::string& path);

    struct Recovered {
        int logId = 0;
        double percentCompleted = 0;
        int seconds = 0;
        int trainingId = -1;
    };
    // Stores the interrupted workout at path as stopped (duration, distance and the
    // percentage by the time reached) and removes the journal. Nothing when there is
    // no journal; a damaged one, or one whose values cannot be a workout's, is
    // ignored and removed; values out of range are clamped with a log line; a
    // journal whose workout the store would not take stays for the next start.
    static std::optional<Recovered> recover(DAO& dao, const std::string& path);

private:
    WorkoutJournal(std::string path, std::unique_ptr<SQLite::Database> db);
    void writeStage(size_t position, const QTrainingExerciseLog& stage, size_t pointsInFile);
    static std::optional<Interrupted> readFile(const std::string& path, bool& empty);
    static std::optional<Interrupted> readLocked(const std::string& path);

    std::string m_path;
    std::string m_key;
    bool m_failing = false; // the last write failed: one log line until one succeeds
    std::unique_ptr<SQLite::Database> m_db;
    std::unique_ptr<SQLite::Statement> m_state, m_stage, m_point, m_dropPoints;
    // What is already in the file: the stage object at each position (held, so a
    // new stage never takes a dropped one's address) and how many of its points.
    std::vector<stage::RefPtr<QTrainingExerciseLog>> m_stages;
    std::vector<size_t> m_pointsWritten;
};
