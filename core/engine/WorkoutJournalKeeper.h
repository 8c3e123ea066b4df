#pragma once

// WorkoutJournalKeeper: keeps the journal of the workout the engine runs, so that a
// process that dies mid-workout loses at most the last few seconds. From the
// workout's start it looks at the engine a few times a second and writes the
// state and the new points every few seconds of workout time, at
// once when the stage changes (the engine's progress notification); when the
// workout ends and is stored, it removes the journal. It runs on the frame loop's
// thread, like the engine.
//
//   WorkoutJournalKeeper::shared()->workoutBegan();   // after QEngine::beginWorkout

#include "data/QTrainingLog.h"
#include "data/WorkoutJournal.h"
#include "stage/Create.h"
#include "stage/Ref.h"
#include "stage/RefPtr.h"

#include <memory>

class WorkoutJournalKeeper : public stage::Ref {
    STAGE_CREATABLE
public:
    // Under 5 s even when a kill comes just before a due write: the engine counts
    // whole seconds and the keeper looks every kCheckInterval.
    static constexpr int kSecondsBetweenWrites = 3;
    static constexpr float kCheckInterval = 0.25f;

    static WorkoutJournalKeeper* shared();

    // Begins the journal of the engine's workout and keeps it from now on.
    void workoutBegan();
    // One look at the engine: writes when due, ends the journal when the workout ended.
    void check();
    // Writes now, due or not: the app is going to the background, where no frame
    // runs and the process may be killed at any moment.
    void writeNow();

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
    int m_writtenSeconds = 0;
    int m_writtenStage = -1;
    size_t m_writtenStages = 0;
};
