#pragma once

// WorkoutJournalKeeper: keeps the journal of the workout the engine runs, so that a
// process that dies mid-workout loses at most the last few seconds. From the
// workout's start it looks at the engine a few times a second and writes the
// state and the new points every few seconds of workout time, at
// once when the stage changes (the engine's progress notification); when the
// workout ends and is stored, it removes the journal. It runs on the frame loop's
// thread, like the engine.
//
// A periodic write also waits for a few seconds of wall-clock time: a workout run
// faster than real time (tests, --speed) would otherwise commit hundreds of times
// for a kill that loses the same few real seconds. At real speed the workout's
// seconds come later than the wall's, so nothing changes there.
//
//   WorkoutJournalKeeper::shared()->workoutBegan();   // after QEngine::beginWorkout

#include "data/QTrainingLog.h"
#include "data/WorkoutJournal.h"
#include "stage/Create.h"
#include "stage/Ref.h"
#include "stage/RefPtr.h"

#include <functional>
#include <memory>

class WorkoutJournalKeeper : public stage::Ref {
    STAGE_CREATABLE
public:
    // Under 5 s even when a kill comes just before a due write: the engine counts
    // whole seconds and the keeper looks every kCheckInterval.
    static constexpr int kSecondsBetweenWrites = 3;
    static constexpr float kCheckInterval = 0.25f;
    // Real seconds between periodic writes; under the workout's own cadence, which
    // can run 2 s apart on the wall (whole seconds counted), so real time is unaffected.
    static constexpr double kWallSecondsBetweenWrites = 1.5;
    using WallClock = std::function<double()>;

    static WorkoutJournalKeeper* shared();

    // Begins the journal of the engine's workout and keeps it from now on.
    void workoutBegan();
    // One look at the engine: writes when due, ends the journal when the workout ended.
    void check();
    // Writes now, due or not: the app is going to the background, where no frame
    // runs and the process may be killed at any moment.
    void writeNow();

    // Seconds of real time (steady, any origin); tests give a clock of their own,
    // an empty one restores the steady clock.
    void setWallClock(WallClock clock);

    // The open journal, if any (tests and benchmarks).
    WorkoutJournal* journal() const { return m_journal.get(); }

protected:
    WorkoutJournalKeeper() = default;
    bool init();

private:
    void write();
    void end();

    std::unique_ptr<WorkoutJournal> m_journal;
    stage::RefPtr<QTrainingLog> m_log;
    WallClock m_wallClock;
    double m_writtenWall = 0;
    int m_writtenSeconds = 0;
    int m_writtenStage = -1;
    size_t m_writtenStages = 0;
};
