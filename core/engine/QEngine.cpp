/*
 * Runs a workout through its planned stages against the clock and records time, distance and GPS
 * points. initializeWorkout() loads a day and beginWorkout() opens its log; after that timer
 * ticks, GPS fixes, the return to the foreground and host calls all lead to smthChanged(), which
 * recomputes the elapsed time and moves to the next stage when due. finishWorkout() sums up and
 * stores the log. m_currentExercise indexes the planned stages and the logged ones alike, so both
 * lists must stay in step. Elapsed time comes from clock differences, not from counting ticks, so
 * late steps lose nothing.
 */
#include "engine/QEngine.h"

#include "data/ConvertingUtils.h"
#include "data/ConvertingUtilsLocale.h"
#include "data/DAO.h"
#include "data/DateUtils.h"
#include "data/ExerciseTypes.h"
#include "data/LocalizedText.h"
#include "data/QGPSLog.h"
#include "data/QTraining.h"
#include "data/QTrainingExercise.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "data/QUtils.h"
#include "data/SoundTypes.h"
#include "data/TrainingTypes.h"
#include "engine/Analytics.h"
#include "engine/FixCheck.h"
#include "engine/PlatformUtils.h"
#include "engine/QGPS.h"
#include "engine/SoundsOnPlatform.h"
#include "events/KVNotificationsCenter.h"
#include "events/NotificationNames.h"
#include "host/exports/FrameThread.h"
#include "host/exports/Handlers.h"
#include "stage/Director.h"
#include "stage/Log.h"
#include "stage/NotificationCenter.h"
#include "stage/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <atomic>
#include <climits>
#include <cmath>
#include <exception>

namespace {

constexpr const char* TimerKey = "shedulerFired";

DAO* store() { return DAO::sharedObject(); }

// Set once the engine is fully built, so existingObject() can look for it without creating it.
std::atomic<QEngine*> g_engine{nullptr};

// Whole metres, truncated, for the int fields of the records: a value beyond
// their range stops at the bound instead of wrapping to a negative distance.
int wholeMetres(double metres)
{
    // Written as a negated comparison so that a value that is not a number also gives 0.
    if (!(metres > 0))
        return 0;
    if (metres >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(metres);
}

// Seconds of a stage, truncated, plus the time carried over: a phone that stayed
// in the background for decades stops at the int bound instead of overflowing.
int wholeSeconds(double seconds, int carried)
{
    constexpr double Bound = static_cast<double>(INT_MAX);
    // A difference that is not finite counts as 0 and keeps the carried time. Otherwise the
    // fraction is dropped before adding: 12.9 s with 5 carried gives 17.
    double whole = std::isfinite(seconds) ? std::trunc(seconds) : 0.0;
    return static_cast<int>(std::clamp(whole + carried, -Bound, Bound));
}

} // namespace

QEngine::~QEngine() = default;

QEngine* QEngine::sharedObject()
{
    static QEngine* instance = [] {
        QEngine* engine = stage::create<QEngine>();
        // Never destroyed: the process ends with the host.
        engine->retain();
        engine->setJustFinished(false);
        engine->setCurrentTrainingType(TrainingTypeVelora);
        engine->setIsBackGroundMode(false);
        g_engine.store(engine);
        return engine;
    }();
    // Kept apart from the first static so that the callbacks, which call sharedObject()
    // themselves, are installed after the instance is complete. Both initialisers run once in the
    // process.
    static bool installed = [] {
        installHostCallbacks();
        QUtils::setCurrentProgramTypeSource([] { return QEngine::sharedObject()->getCurrentTrainingType(); });
        return true;
    }();
    (void)installed;
    return instance;
}

QEngine* QEngine::existingObject() { return g_engine.load(); }

bool QEngine::init()
{
    m_trainingId = -1;
    // A new engine counts as finished, so start and pause requests do nothing until
    // initializeWorkout() has loaded a day.
    m_workoutState = WorkoutFinished;
    m_currentExercise = 0;
    m_totalExTime = 0;
    return true;
}

void QEngine::setExercises(stage::Array<QTrainingExercise>* value) { m_exercises = value; }
void QEngine::setSheduler(stage::Scheduler* value) { m_sheduler = value; }
void QEngine::setTrainingLog(QTrainingLog* value) { m_trainingLog = value; }
void QEngine::setTraining(QTraining* value) { m_training = value; }

// Queries

QTrainingExercise* QEngine::getCurrentTrainingExercise() const
{
    if (!m_exercises || m_exercises->empty())
        return nullptr;
    // After the last stage the index equals the count. Answering with the last stage then lets
    // displays and host getters keep reading without a special case.
    if (m_currentExercise >= static_cast<int>(m_exercises->count()))
        return m_exercises->last();
    return m_exercises->at(static_cast<size_t>(std::max(m_currentExercise, 0)));
}

int QEngine::getCurrentExerciseDuration() const
{
    if (!m_trainingLog || !m_trainingLog->getExersises() || m_trainingLog->getExersises()->empty())
        return 0;
    // The log can be one stage behind the index while smthChanged() moves on, and the last logged
    // stage answers in that moment.
    auto* logs = m_trainingLog->getExersises();
    QTrainingExerciseLog* log = m_currentExercise >= static_cast<int>(logs->count())
                                    ? logs->last()
                                    : logs->at(static_cast<size_t>(std::max(m_currentExercise, 0)));
    return log ? log->getDuration() : 0;
}

int QEngine::fullTimePassed() const
{
    // Summed wide: the current stage may hold a whole background's seconds.
    long long passed = 0;
    // Stages already passed count with their planned length, even if the user skipped out of them
    // early. With stages of 300, 60 and 90 s and 20 s into the third, the result is 380: the
    // position in the plan, not the time actually run.
    int count = m_exercises ? static_cast<int>(m_exercises->count()) : 0;
    for (int i = 0; i < m_currentExercise && i < count; ++i)
        passed += m_exercises->at(static_cast<size_t>(i))->getDuration();
    // Once the index equals the count, the loop has already included the last stage, and adding
    // its log would count it twice.
    if (m_currentExercise != count)
        passed += getCurrentExerciseDuration();
    return static_cast<int>(std::clamp<long long>(passed, INT_MIN, INT_MAX));
}

int QEngine::getMinsLeft() const
{
    long long remaining = std::max<long long>(static_cast<long long>(m_totalExTime) - fullTimePassed(), 0);
    // Rounds up to whole minutes: 61 s left shows 2, 60 s shows 1, and 0 stays 0.
    return static_cast<int>((remaining + 59) / 60);
}

// Control

void QEngine::initializeWorkout(int trainingId)
{
    setSheduler(stage::Director::getInstance()->getScheduler());
    // Must be set before the call to locationServicesStatusChanged() at the end, which starts the
    // receiver only for a workout that is not finished.
    m_workoutState = WorkoutNotStarted;
    // The first fix has no point to be measured from, so it may not add distance.
    m_restartingLocation = true;
    m_trainingId = trainingId;
    m_isBackGroundMode = false;
    m_saved = SaveOutcome();

    setTraining(nullptr);
    setExercises(nullptr);
    m_totalDistance = 0;
    m_currentExerciseTimeLag = 0;
    m_currentExercise = 0;
    setTrainingLog(nullptr);
    m_totalExTime = 0;
    // The plan queries let a database error through; a broken plan file leaves an
    // empty day that can be neither started nor stored, rather than a crash.
    if (DAO* dao = store()) {
        try {
            setTraining(dao->getTrainingById(trainingId));
            setExercises(dao->getExercisesForTraining(trainingId));
        } catch (const std::exception& e) {
            stage::log("QEngine: cannot load plan day %d: %s", trainingId, e.what());
        }
    }
    if (m_exercises)
        for (auto& exercise : *m_exercises)
            m_totalExTime += exercise->getDuration();
    m_currentPace = 0;

    auto& centre = stage::NotificationCenter::shared();
    centre.addObserver(this, LOCATION_CHANGED_NOTIFICATION, [this](stage::Ref* object) { locationChanged(object); });
    centre.addObserver(this, APPLICATION_DID_ENTER_FOREGROUND,
                       [this](stage::Ref* object) { applicationWillEnterForeground(object); });
    locationServicesStatusChanged();
}

void QEngine::locationServicesStatusChanged()
{
    DAO* dao = store();
    bool wanted = dao ? (dao->isGpsOn() && dao->isOutdoor()) : false;
    // A finished workout leaves the receiver alone; a change of settings then updates nothing but
    // the tracking flag.
    if (m_workoutState != WorkoutFinished) {
        if (wanted)
            QGPS::beginRecievingLocationEvents();
        else
            QGPS::stopRecievingLocationEvents();
    }
    // Wanting GPS is not enough: the flag also needs the receiver to be available.
    m_trackingGPS = wanted && QGPS::isGPSAvailable();
}

void QEngine::startPauseWorkout()
{
    switch (m_workoutState) {
    case WorkoutNotStarted: beginWorkout(); break;
    case WorkoutRunning: pauseWorkout(); break;
    case WorkoutPaused: resumeWorkout(); break;
    case WorkoutFinished: break;
    }
}

QTrainingExerciseLog* QEngine::createCurrentTrainingExerciseLog()
{
    QTrainingExerciseLog* log = QTrainingExerciseLog::create();
    // The index must lie inside the plan. Callers that advance it test for the end before they
    // come here.
    QTrainingExercise* exercise = m_exercises ? m_exercises->at(static_cast<size_t>(m_currentExercise)) : nullptr;
    log->setDistance(0);
    // The stage starts with the seconds carried over from the one before, not with 0, so time
    // spent past a stage's end is kept.
    log->setDuration(m_currentExerciseTimeLag);
    log->setExerciseId(exercise ? exercise->getId() : -1);
    log->setExerciseType(exercise ? exercise->getExerciseType() : ExerciseTypeNone);
    log->setGpsData(stage::Array<QGPSLog>::create());
    log->setRepeats(0);
    log->setTrainingId(m_trainingId);
    return log;
}

void QEngine::takeLastLocationInto(QTrainingExerciseLog* log)
{
    // Anchors the distance at the start and after a pause. The current fix is stored with distance
    // 0, so the way covered while paused is not counted.
    QGPSLog* fix = QGPS::getLastLocation();
    if (fix && !FixCheck::isReadable(fix)) {
        logUnreadableFix();
        fix = nullptr;
    }
    if (fix && log && log->getGpsData()) {
        fix->setDistanceFromPrevious(0);
        log->getGpsData()->add(fix);
        m_restartingLocation = false;
    } else {
        // Without a usable fix the next one to arrive becomes the anchor instead.
        m_restartingLocation = true;
    }
}

void QEngine::beginWorkout()
{
    // Only a loaded day that has not started can begin: a second start signal (a
    // repeated countdown) must not throw away the workout being recorded.
    if (m_workoutState != WorkoutNotStarted || !m_exercises || m_exercises->empty())
        return;
    m_justFinished = false;
    m_saved = SaveOutcome();
    Analytics::logEvent("STARTED_TRAINING_EVENT");
    m_currentExerciseTimeLag = 0;
    m_currentExercise = 0;
    // No elapsed time equals -1, so the first step is free to play a mark.
    m_lastStepSecond = -1;
    m_refusedFixes = 0;
    m_unreadableFixLogged = false;

    QTrainingLog* log = QTrainingLog::create();
    log->settrainingId(m_trainingId);
    log->settrainingType(m_training ? m_training->gettrainingType() : m_currentTrainingType);
    auto* stages = stage::Array<QTrainingExerciseLog>::create();
    stages->add(createCurrentTrainingExerciseLog());
    log->setExersises(stages);
    setTrainingLog(log);
    log->setTimeStamp(DateUtils::getCurrentTime());
    // The stage clock starts at the log's own timestamp, so both agree on when the workout began.
    m_currentExerciseStartTime = log->getTimeStamp();

    SoundsOnPlatform::playSoundOfType(SoundTypeWorkoutStart);
    m_workoutState = WorkoutRunning;
    m_currentPace = 0;
    takeLastLocationInto(stages->first());

    // In the background the timer stays off and the host drives the steps through its callbacks;
    // in the foreground the engine's own timer does.
    if (m_isBackGroundMode)
        PlatformUtils::registerLocalNotifications();
    else
        scheduleTimer();
}

void QEngine::pauseWorkout()
{
    if (m_workoutState != WorkoutRunning)
        return;
    m_workoutState = WorkoutPaused;
    // Keeps the seconds recorded so far. Paused at 42 s and resumed five minutes later, the stage
    // continues from 42, because resumeWorkout() takes a new start time and this value is added to
    // it.
    if (m_trainingLog && m_trainingLog->getExersises())
        if (auto* log = m_trainingLog->getExersises()->at(static_cast<size_t>(m_currentExercise)))
            m_currentExerciseTimeLag = log->getDuration();
    unscheduleTimer();
    // Pause and resume make the same music call, so each checks the playing state first, with
    // opposite conditions.
    if (SoundsOnPlatform::isMusikPlaying())
        SoundsOnPlatform::playPauseBackMusic();
}

void QEngine::resumeWorkout()
{
    if (m_workoutState != WorkoutPaused)
        return;
    m_currentExerciseStartTime = DateUtils::getCurrentTime();
    m_workoutState = WorkoutRunning;
    // The state is already running here, yet the anchor fix is added directly and not through
    // locationChanged(), which would measure it from the last point before the pause.
    if (m_trainingLog && m_trainingLog->getExersises())
        takeLastLocationInto(m_trainingLog->getExersises()->last());
    if (!SoundsOnPlatform::isMusikPlaying())
        SoundsOnPlatform::playPauseBackMusic();
    resheduleTimer();
}

void QEngine::smthChanged()
{
    if (m_workoutState != WorkoutRunning)
        return;
    double now = DateUtils::getCurrentTime();
    if (!m_trainingLog || !m_trainingLog->getExersises() || m_trainingLog->getExersises()->empty() || !m_exercises)
        return;
    auto* logs = m_trainingLog->getExersises();
    QTrainingExerciseLog* current = logs->at(static_cast<size_t>(m_currentExercise));
    QTrainingExercise* planned = m_exercises->at(static_cast<size_t>(m_currentExercise));
    if (!current || !planned)
        return;

    // Recomputed from the start time at each step. Started at 1000 with 2 s carried, a step at
    // 1030.7 records 32 s, however many ticks came between.
    current->setDuration(wholeSeconds(now - m_currentExerciseStartTime, m_currentExerciseTimeLag));
    int passed = fullTimePassed();
    // The marks play when a step reads their second. Steps come from the timer and
    // from every GPS fix, so two can read the same second: only the first plays.
    if (passed != m_lastStepSecond) {
        // For a plan of 1800 s halfway plays at 890 and three quarters at 1345. The second must
        // match exactly, so a step that jumps past it plays nothing.
        if (passed == m_totalExTime / 2 - 10)
            SoundsOnPlatform::playSoundOfType(SoundTypeHalfway);
        if (passed == (m_totalExTime / 4) * 3 - 5)
            SoundsOnPlatform::playSoundOfType(SoundTypeThreeQuarters);
    }
    m_lastStepSecond = passed;
    if (current->getDuration() < planned->getDuration())
        return;

    // More than 2 seconds over means the step is catching up (after the background):
    // the cues of the stages passed over are not played.
    bool onTime = current->getDuration() <= planned->getDuration() + 2;
    // The overrun moves into the next stage and the finished one is cut to its plan. A stage of 60
    // s read at 63 is stored as 60 and carries 3, and being more than 2 over it also silences the
    // cues.
    m_currentExerciseTimeLag = current->getDuration() - planned->getDuration();
    current->setDuration(planned->getDuration());
    ++m_currentExercise;
    exProgressCanBeUpdated();

    const int count = static_cast<int>(m_exercises->count());
    // The index has just passed the last stage. The workout is stored before the closing sound is
    // played.
    if (m_currentExercise == count) {
        finishWorkout();
        if (onTime)
            SoundsOnPlatform::playSoundOfType(SoundTypeWorkoutComplete);
        return;
    }
    // Opens the next stage, running through as many as the carried time covers. With 100 s carried
    // and stages of 60 and 90 s, the first is logged in full, 40 s remain and the second opens at
    // 40. Each turn that fills a stage adds one log entry and advances the index by one, which
    // keeps plan and log aligned.
    while (true) {
        QTrainingExercise* next = m_exercises->at(static_cast<size_t>(m_currentExercise));
        int lag = m_currentExerciseTimeLag;
        if (lag >= next->getDuration()) {
            // The carried-over time covers the whole stage.
            QTrainingExerciseLog* log = createCurrentTrainingExerciseLog();
            logs->add(log);
            log->setDuration(next->getDuration());
            m_currentExerciseTimeLag = lag - next->getDuration();
            ++m_currentExercise;
            // The carried time used up the whole plan, so the workout ends here without a
            // completion sound.
            if (m_currentExercise == count) {
                finishWorkout();
                return;
            }
            continue;
        }
        QTrainingExerciseLog* log = createCurrentTrainingExerciseLog();
        logs->add(log);
        // Measuring restarts from this step; the time before it is held in the carried seconds, so
        // the next step adds the two without a gap.
        m_currentExerciseStartTime = now;
        log->setDuration(m_currentExerciseTimeLag);
        if (onTime)
            SoundsOnPlatform::playSoundOfType(next->getExerciseType());
        return;
    }
}

void QEngine::shedulerFired(float) { smthChanged(); }

void QEngine::resheduleTimer()
{
    // Removing the old timer first keeps a single one running and gives the new stage a full
    // interval before its first tick.
    unscheduleTimer();
    scheduleTimer();
}

void QEngine::scheduleTimer()
{
    if (m_sheduler)
        m_sheduler->schedule(
            this, TimerKey, [this](float elapsed) { shedulerFired(elapsed); }, 1.0f, false);
}

void QEngine::unscheduleTimer()
{
    if (m_sheduler)
        m_sheduler->unscheduleAllForTarget(this);
}

void QEngine::toNextExrcise()
{
    if (!m_exercises || m_currentExercise >= static_cast<int>(m_exercises->count()))
        return;
    if ((m_workoutState != WorkoutRunning && m_workoutState != WorkoutPaused) || !m_trainingLog
        || !m_trainingLog->getExersises())
        return;
    // The event names the stage being left, so it must be logged before the index moves.
    switch (getCurrentTrainingExercise()->getExerciseType()) {
    case ExerciseTypeWarmUp: Analytics::logEvent("FORWARD_ON_WARMUP_EVENT"); break;
    case ExerciseTypeJog:
    case ExerciseTypeRun: Analytics::logEvent("FORWARD_ON_RUN_EVENT"); break;
    case ExerciseTypeWalk: Analytics::logEvent("FORWARD_ON_WALK_EVENT"); break;
    case ExerciseTypeCoolDown: Analytics::logEvent("FORWARD_ON_COOLDOWN_EVENT"); break;
    default: break;
    }
    // The new stage starts now with nothing carried over. The stage left keeps the seconds
    // recorded in it, so skipping lowers the completed percentage even though fullTimePassed()
    // counts that stage in full.
    m_currentExerciseStartTime = DateUtils::getCurrentTime();
    m_currentExerciseTimeLag = 0;
    ++m_currentExercise;
    if (m_currentExercise == static_cast<int>(m_exercises->count())) {
        finishWorkout();
        return;
    }
    m_trainingLog->getExersises()->add(createCurrentTrainingExerciseLog());
    SoundsOnPlatform::playSoundOfType(getCurrentTrainingExercise()->getExerciseType());
    resheduleTimer();
    // Takes a step at once instead of waiting for the first tick; in a paused workout it does
    // nothing.
    smthChanged();
}

void QEngine::toPreviousExrcise()
{
    if (m_currentExercise <= 0 || (m_workoutState != WorkoutRunning && m_workoutState != WorkoutPaused)
        || !m_trainingLog || !m_trainingLog->getExersises() || m_trainingLog->getExersises()->count() < 2)
        return;
    Analytics::logEvent("REWIND_STAGE_EVENT");
    m_currentExerciseStartTime = DateUtils::getCurrentTime();
    --m_currentExercise;
    m_currentExerciseTimeLag = 0;
    auto* logs = m_trainingLog->getExersises();
    // Drops the current stage and the one before it, then reopens the earlier one empty. At index
    // 2 the entries 2 and 1 go and a new entry 1 is added, which is why at least two entries are
    // required. The points of both dropped stages go with them and no longer count.
    logs->removeAt(logs->count() - 1);
    logs->removeAt(logs->count() - 1);
    logs->add(createCurrentTrainingExerciseLog());
    SoundsOnPlatform::playSoundOfType(getCurrentTrainingExercise()->getExerciseType());
    resheduleTimer();
    // The last remaining point belongs to an earlier stage, and measuring from it would count
    // again the way already run, so the next fix starts afresh.
    m_restartingLocation = true;
    smthChanged();
}

SaveOutcome QEngine::finishWorkout()
{
    assert(exports::FrameThread::isCurrent());
    // A second call returns the outcome of the first without storing again. A day that never began
    // is closed with nothing stored.
    if (m_workoutState == WorkoutFinished || m_workoutState == WorkoutNotStarted) {
        m_workoutState = WorkoutFinished;
        return m_saved;
    }
    m_justFinished = true;

    // The totals are summed again from the stages and their points, so they hold even if the last
    // rewind was not followed by a fix to refresh the running sums.
    int duration = 0;
    double distance = 0;
    if (m_trainingLog && m_trainingLog->getExersises()) {
        for (auto& log : *m_trainingLog->getExersises()) {
            duration += log->getDuration();
            if (log->getGpsData())
                for (auto& point : *log->getGpsData())
                    distance += point->getDistanceFromPrevious();
        }
    }
    // The percentage compares recorded with planned seconds: 1350 of 1800 gives 75. It has to be
    // set before saving, as do the other totals.
    if (m_trainingLog) {
        m_trainingLog->setDistance(wholeMetres(distance));
        m_trainingLog->setDuration(duration);
        m_trainingLog->setSequenceNum(m_training ? m_training->getPosition() : 0);
        // A day without planned time would divide by zero; it completes nothing.
        m_trainingLog->setPercentCompleted(
            m_totalExTime > 0 ? static_cast<double>(duration) / static_cast<double>(m_totalExTime) * 100.0 : 0.0);
        // Without a store the outcome keeps the value it was given when the workout began.
        if (DAO* dao = store())
            m_saved = dao->saveTraining(m_trainingLog);
    }

    QGPS::stopRecievingLocationEvents();
    m_workoutState = WorkoutFinished;
    auto& centre = stage::NotificationCenter::shared();
    // From here on neither a late fix nor a return to the foreground reaches this engine until
    // another day is loaded.
    centre.removeObserver(this, LOCATION_CHANGED_NOTIFICATION);
    centre.removeObserver(this, APPLICATION_DID_ENTER_FOREGROUND);
    // Ended while the host drives it in the background: the foreground hand-back
    // is no longer observed, so the host's workout notification and clock end now
    // rather than stay on after the workout.
    if (m_isBackGroundMode)
        PlatformUtils::unregisterAllLocalNotifications();
    unscheduleTimer();
    // Sent after the state has changed, so listeners that query the engine find the workout
    // finished.
    exProgressCanBeUpdated();
    return m_saved;
}

void QEngine::locationChanged(stage::Ref*)
{
    if (m_workoutState != WorkoutRunning || !m_trainingLog || !m_trainingLog->getExersises()
        || m_trainingLog->getExersises()->empty())
        return;
    QGPSLog* fix = QGPS::getLastLocation();
    if (!fix)
        return;
    auto* logs = m_trainingLog->getExersises();
    QTrainingExerciseLog* last = logs->last();
    if (!last->getGpsData())
        last->setGpsData(stage::Array<QGPSLog>::create());

    if (!FixCheck::isReadable(fix)) {
        logUnreadableFix();
        return;
    }

    double fromPrevious = 0;
    // After a start, resume or rewind without an anchor, this fix becomes the anchor: it is kept
    // with distance 0 and not checked for reachability.
    if (m_restartingLocation) {
        m_restartingLocation = false;
    } else {
        // The previous point: this stage's last, else the last point of the nearest
        // earlier stage that has points.
        QGPSLog* previous = nullptr;
        // Walks back from the newest stage and stops at the first point found. The test before the
        // decrement keeps the unsigned index from wrapping below 0. The way across a stage change
        // is thus credited to the new stage.
        for (size_t i = logs->count(); i-- > 0 && !previous;) {
            auto* points = logs->at(i)->getGpsData();
            if (points && !points->empty())
                previous = points->last();
        }
        if (previous) {
            fromPrevious = QGPS::calculateDistanceBetweenLocations(fix, previous);
            if (!FixCheck::isReachable(fromPrevious, fix->getTimeStamp() - previous->getTimeStamp())) {
                // The first four unreachable fixes in a row are dropped. The fifth is kept as the
                // start of a new segment with distance 0, so the jump itself never enters the
                // total.
                if (++m_refusedFixes < FixCheck::RefusalsBeforeNewSegment) {
                    // One line for a run of refusals, not one a fix.
                    if (m_refusedFixes == 1)
                        stage::log("QEngine: refused a fix %.0f m from the one before", fromPrevious);
                    return;
                }
                // Moved away for good: a new segment, measured from here on.
                fromPrevious = 0;
            }
        }
    }
    // Reached with an accepted fix, so refusals must follow one another directly to add up.
    m_refusedFixes = 0;
    // The running sums belong to one stage and go stale when a stage is added or removed. The
    // count is compared as well because a new stage could sit at the address of a removed one. The
    // recount must come before this fix is added, or its distance would enter twice.
    if (m_summedStage != last || m_summedStageCount != logs->count())
        recountDistances();
    fix->setDistanceFromPrevious(fromPrevious);
    last->getGpsData()->add(fix);
    // Summed with fractions and truncated just for the record: two moves of 0.6 m give 1 m, while
    // truncating each would give 0.
    m_summedStageMetres += fromPrevious;
    m_totalDistance += fromPrevious;
    last->setDistance(wholeMetres(m_summedStageMetres));
    // Pace is that of the current stage, not of the whole workout, and uses the duration set by
    // the latest step.
    m_currentPace = ConvertingUtils::metersAndSecondsToPace(last->getDistance(), last->getDuration());
    // This step may close the stage or end the workout, so it comes after the fix has been stored.
    smthChanged();
}

void QEngine::logUnreadableFix()
{
    // A host that answers garbage would otherwise write a line a fix.
    if (!m_unreadableFixLogged)
        stage::log("QEngine: refused a fix without a real time or position (logged once a workout)");
    m_unreadableFixLogged = true;
}

void QEngine::recountDistances()
{
    // Needs a log with at least one stage, which locationChanged() has checked. After the loop
    // stageMetres holds the last stage's sum, the one that later fixes extend.
    auto* logs = m_trainingLog->getExersises();
    double total = 0, stageMetres = 0;
    for (auto& log : *logs) {
        stageMetres = 0;
        if (log->getGpsData())
            for (auto& point : *log->getGpsData())
                stageMetres += point->getDistanceFromPrevious();
        log->setDistance(wholeMetres(stageMetres));
        total += stageMetres;
    }
    m_summedStage = logs->last();
    m_summedStageCount = logs->count();
    m_summedStageMetres = stageMetres;
    m_totalDistance = total;
}

void QEngine::applicationDidEnterBackground()
{
    unscheduleTimer();
    // Set whatever the state, so a workout that begins later in the background is handed to the
    // host by beginWorkout(). One that is paused now is not handed over.
    m_isBackGroundMode = true;
    if (m_workoutState == WorkoutRunning)
        PlatformUtils::registerLocalNotifications();
}

void QEngine::applicationWillEnterForeground(stage::Ref*)
{
    // Cleared before the step below, because exProgressCanBeUpdated() stays silent while it is set
    // and stage changes found while catching up would not be announced.
    m_isBackGroundMode = false;
    PlatformUtils::unregisterAllLocalNotifications();
    smthChanged();
    // Tested after the step, which may have ended the workout; a timer started then would have
    // nothing to drive.
    if (m_workoutState == WorkoutRunning)
        scheduleTimer();
    exProgressCanBeUpdated();
}

void QEngine::exProgressCanBeUpdated()
{
    if (!m_isBackGroundMode)
        stage::NotificationCenter::shared().postNotification(EXERCISE_PROGRESS_CAN_BE_UPDATED);
}

// Host callbacks

void QEngine::installHostCallbacks()
{
    auto& h = exports::handlers();
    h.startTraining = [] {
        QEngine* engine = QEngine::sharedObject();
        // In the background the workout begins directly; in the foreground a notification is
        // posted and its receiver decides how to start.
        if (engine->getIsBackGroundMode())
            engine->beginWorkout();
        else
            KVNotificationsCenter::postKvNotification(START_TRAINING_NOTIFICATION);
    };
    // No engine yet means no workout loaded: the state reads as finished (not 0),
    // and the getters answer from an empty workout.
    h.isTrainingStarted = [] {
        QEngine* engine = QEngine::existingObject();
        return !engine || engine->getWorkoutState() != WorkoutNotStarted;
    };
    // This is how the host's clock drives the stages while the engine's own timer is off; outside
    // a running workout the step returns at once.
    h.notifySmthChanged = [] { QEngine::sharedObject()->smthChanged(); };
    h.getCurrentStageChanged = []() -> std::string {
        QEngine* engine = QEngine::existingObject();
        QTrainingExercise* exercise = engine ? engine->getCurrentTrainingExercise() : nullptr;
        ExerciseTypeText text = exerciseTypeText(exercise ? exercise->getExerciseType() : ExerciseTypeNone);
        // An exercise type without a text key gives an empty answer and skips the lookup.
        if (!*text.key)
            return "";
        return LocalizedText::get(text.key, text.english);
    };
    h.getCurrentDistanceChanged = []() -> std::string {
        QEngine* engine = QEngine::existingObject();
        return ConvertingUtils::distanceText(engine ? engine->getTotalDistance() : 0.0) + " "
               + ConvertingUtils::distanceUnitText();
    };
    h.getCurrentTimeLeftChanged = []() -> std::string {
        QEngine* engine = QEngine::existingObject();
        QTrainingExercise* exercise = engine ? engine->getCurrentTrainingExercise() : nullptr;
        int planned = exercise ? exercise->getDuration() : 0;
        // Planned minus recorded seconds of the current stage; without an engine both are 0.
        return ConvertingUtils::GetTimeStringFromSeconds(planned - (engine ? engine->getCurrentExerciseDuration() : 0));
    };
    h.locationChanged = [] {
        QEngine* engine = QEngine::sharedObject();
        // In the foreground the fix is announced under the name that initializeWorkout() observes.
        // In the background the engine is called directly, so recording does not depend on the
        // notification being delivered.
        if (!engine->getIsBackGroundMode()) {
            KVNotificationsCenter::postKvNotification(LOCATION_CHANGED_NOTIFICATION);
        } else {
            engine->locationChanged(nullptr);
            stage::log("background mode");
        }
    };
}
