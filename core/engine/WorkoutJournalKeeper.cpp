/*
 * Follows the engine's workout and copies its progress to a journal on disk. workoutBegan opens
 * the journal, makes the first write and starts a repeating timer; the timer and the progress
 * notification both lead to check, which writes when due or closes the journal once the workout is
 * over. The marks left by the last write decide when the next is due.
 */
#include "engine/WorkoutJournalKeeper.h"

#include "data/DatabaseFiles.h"
#include "data/QTraining.h"
#include "engine/QEngine.h"
#include "events/NotificationNames.h"
#include "stage/Director.h"
#include "stage/NotificationCenter.h"
#include "stage/Scheduler.h"

#include <chrono>

namespace {

constexpr const char* kTimerKey = "workout_journal";

stage::Scheduler* scheduler()
{
    auto* director = stage::Director::getInstance();
    return director ? director->getScheduler() : nullptr;
}

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

WorkoutJournalKeeper* WorkoutJournalKeeper::shared()
{
    // Never destroyed: it observes until the process ends.
    static WorkoutJournalKeeper* instance = [] {
        auto* keeper = stage::create<WorkoutJournalKeeper>();
        // This extra hold keeps the keeper alive beyond its creation, as the static pointer owns
        // nothing.
        keeper->retain();
        return keeper;
    }();
    return instance;
}

bool WorkoutJournalKeeper::init()
{
    // Posted when a stage ends (also while catching up after the background) and
    // when the workout ends.
    stage::NotificationCenter::shared().addObserver(this, EXERCISE_PROGRESS_CAN_BE_UPDATED,
                                                    [this](stage::Ref*) { check(); });
    m_wallClock = steadySeconds;
    return true;
}

void WorkoutJournalKeeper::setWallClock(WallClock clock) { m_wallClock = clock ? std::move(clock) : steadySeconds; }

void WorkoutJournalKeeper::workoutBegan()
{
    QEngine* engine = QEngine::sharedObject();
    if (!engine->getTrainingLog() || engine->getWorkoutState() != WorkoutRunning)
        return;
    // Closes any earlier journal and its timer first, because the new one uses the same file path.
    end();
    auto folder = DatabaseFiles::writableFolder();
    if (!folder)
        return;
    m_journal = WorkoutJournal::begin(WorkoutJournal::pathInFolder(*folder));
    if (!m_journal)
        return;
    m_log = engine->getTrainingLog();
    m_log->setJournalKey(m_journal->key());
    // Besides saving the start, this resets the marks check compares with, which may still hold an
    // earlier workout's values.
    write();
    if (auto* timers = scheduler())
        timers->schedule(
            this, kTimerKey, [this](float) { check(); }, kCheckInterval, false);
}

void WorkoutJournalKeeper::check()
{
    if (!m_journal)
        return;
    QEngine* engine = QEngine::sharedObject();
    WorkoutState state = engine->getWorkoutState();
    // A different log means that the engine has moved on to another workout, even if that one is
    // running.
    if (engine->getTrainingLog() != m_log || (state != WorkoutRunning && state != WorkoutPaused)) {
        end();
        return;
    }
    auto* stages = m_log->getExersises();
    bool stageChanged
        = engine->getcurrentExercise() != m_writtenStage || (stages ? stages->count() : 0) != m_writtenStages;
    // Both clocks must have advanced. After a write at workout second 60 and wall time 100.0,
    // second 63 at 101.6 writes, while second 90 at 100.5 waits. A stage change skips both waits.
    if (stageChanged
        || (m_wallClock() - m_writtenWall >= kWallSecondsBetweenWrites
            && engine->fullTimePassed() - m_writtenSeconds >= kSecondsBetweenWrites))
        write();
}

void WorkoutJournalKeeper::writeNow()
{
    check();
    // Tested again because check may just have ended the journal.
    if (m_journal)
        write();
}

void WorkoutJournalKeeper::write()
{
    QEngine* engine = QEngine::sharedObject();
    WorkoutJournalState state;
    state.trainingId = m_log->gettrainingId();
    state.trainingType = m_log->gettrainingType();
    state.sequenceNum = engine->getTraining() ? engine->getTraining()->getPosition() : 0;
    state.plannedSeconds = engine->getTotalExTime();
    state.currentStage = engine->getcurrentExercise();
    state.seconds = engine->fullTimePassed();
    state.distance = engine->getTotalDistance();
    m_journal->write(*m_log, state);
    m_writtenSeconds = state.seconds;
    m_writtenWall = m_wallClock();
    m_writtenStage = state.currentStage;
    m_writtenStages = m_log->getExersises() ? m_log->getExersises()->count() : 0;
}

void WorkoutJournalKeeper::end()
{
    // Only the timer goes; the notification observer stays, and check returns at once while no
    // journal is open.
    if (auto* timers = scheduler())
        timers->unscheduleAllForTarget(this);
    if (m_journal) {
        // Stored: the log has its row id. Not stored (a full or broken store): the
        // journal keeps the workout as it ended, and the next start stores it.
        if (m_log && m_log->getId() > 0)
            m_journal->discard();
        else if (m_log && m_log == QEngine::sharedObject()->getTrainingLog())
            write();
        m_journal.reset();
    }
    m_log = nullptr;
}
