#pragma once

// QEngine: runs one workout of the plan. It loads a plan day and its stages, keeps
// the stage clock in whole seconds read from the host clock, moves from stage to
// stage when a stage's planned time is used up, lets the user pause, resume and skip,
// records every stage's time and GPS points, triggers the voice cues and stores the
// finished workout. One process-wide object; everything runs on the main thread.
//
//   QEngine* engine = QEngine::sharedObject();
//   engine->initializeWorkout(dayId);   // run settings, before the run screen
//   engine->beginWorkout();             // when the host's countdown ends
//   ... the 1-second timer calls smthChanged() ...
//   SaveOutcome saved = engine->finishWorkout();   // stores the workout

#include "data/SaveOutcome.h"
#include "engine/WorkoutState.h"
#include "stage/Array.h"
#include "stage/Create.h"
#include "stage/Ref.h"
#include "stage/RefPtr.h"

class QTraining;
class QTrainingExercise;
class QTrainingLog;
class QTrainingExerciseLog;
class QGPSLog;

namespace stage {
class Scheduler;
}

class QEngine : public stage::Ref {
    STAGE_CREATABLE
public:
    static QEngine* sharedObject();
    // The engine if sharedObject() has made it, else nullptr; never creates it, so a
    // host callback that only reads can answer before the first workout.
    static QEngine* existingObject();

    // Properties, in the order of their slots.
    virtual bool getIsBackGroundMode() const { return m_isBackGroundMode; }
    virtual void setIsBackGroundMode(bool value) { m_isBackGroundMode = value; }
    virtual double getTotalDistance() const { return m_totalDistance; }
    virtual void setTotalDistance(double value) { m_totalDistance = value; }
    virtual WorkoutState getWorkoutState() const { return m_workoutState; }
    virtual void setWorkoutState(WorkoutState value) { m_workoutState = value; }
    virtual stage::Array<QTrainingExercise>* getExercises() const { return m_exercises; }
    virtual void setExercises(stage::Array<QTrainingExercise>* value);
    virtual stage::Scheduler* getSheduler() const { return m_sheduler; }
    virtual void setSheduler(stage::Scheduler* value);
    virtual QTrainingLog* getTrainingLog() const { return m_trainingLog; }
    virtual void setTrainingLog(QTrainingLog* value);
    virtual int getTrainingId() const { return m_trainingId; }
    virtual void setTrainingId(int value) { m_trainingId = value; }
    virtual bool getRestartingLocation() const { return m_restartingLocation; }
    virtual void setRestartingLocation(bool value) { m_restartingLocation = value; }
    virtual int getcurrentExercise() const { return m_currentExercise; }
    virtual void setcurrentExercise(int value) { m_currentExercise = value; }
    virtual int getcurrentExerciseTimeLag() const { return m_currentExerciseTimeLag; }
    virtual void setcurrentExerciseTimeLag(int value) { m_currentExerciseTimeLag = value; }
    virtual int getTotalExTime() const { return m_totalExTime; }
    virtual void setTotalExTime(int value) { m_totalExTime = value; }
    virtual double getcurrentExerciseStartTime() const { return m_currentExerciseStartTime; }
    virtual void setcurrentExerciseStartTime(double value) { m_currentExerciseStartTime = value; }
    virtual double getCurrentPace() const { return m_currentPace; }
    virtual void setCurrentPace(double value) { m_currentPace = value; }
    virtual QTraining* getTraining() const { return m_training; }
    virtual void setTraining(QTraining* value);
    virtual bool getTrackingGPS() const { return m_trackingGPS; }
    virtual void setTrackingGPS(bool value) { m_trackingGPS = value; }
    virtual bool getJustFinished() const { return m_justFinished; }
    virtual void setJustFinished(bool value) { m_justFinished = value; }
    virtual int getCurrentTrainingType() const { return m_currentTrainingType; }
    virtual void setCurrentTrainingType(int value) { m_currentTrainingType = value; }

    // Queries.
    // The stage at currentExercise; the last stage once all are done.
    QTrainingExercise* getCurrentTrainingExercise() const;
    // Seconds recorded so far for the current stage; 0 without a workout log.
    int getCurrentExerciseDuration() const;
    // Seconds of the workout so far.
    int fullTimePassed() const;
    // Whole minutes left, rounded up; never negative.
    int getMinsLeft() const;

    // Control.
    void initializeWorkout(int trainingId);
    void startPauseWorkout();
    void beginWorkout();
    void pauseWorkout();
    void resumeWorkout();
    void toNextExrcise();
    void toPreviousExrcise();
    // Stores the workout and returns what the store kept of it. Called again once
    // the workout is over (the natural end already stored it), it returns that
    // save's outcome; a workout never begun stores nothing.
    SaveOutcome finishWorkout();
    // One clock step.
    void smthChanged();
    void shedulerFired(float elapsed);
    void resheduleTimer();
    void locationServicesStatusChanged();
    // Handler of the location notification: turns the host's last fix into a point.
    void locationChanged(stage::Ref* object);
    void applicationDidEnterBackground();
    void applicationWillEnterForeground(stage::Ref* object);
    void exProgressCanBeUpdated();

    // Installs the engine's handlers of the host's exported callbacks (start,
    // background clock and getters, location). The shell does it at load, before
    // the host's first call; sharedObject() does it too for programs without the shell.
    static void installHostCallbacks();

protected:
    QEngine() = default;
    ~QEngine() override;
    bool init();

private:
    QTrainingExerciseLog* createCurrentTrainingExerciseLog();
    // Appends the host's last fix, if any, with distance 0 to a stage log.
    void takeLastLocationInto(QTrainingExerciseLog* log);
    void scheduleTimer();
    void unscheduleTimer();
    // The distance of every stage and of the workout from their points, once per
    // stage change; each fix in between only adds its own distance.
    void recountDistances();
    void logUnreadableFix();

    bool m_isBackGroundMode = false;
    double m_totalDistance = 0;
    WorkoutState m_workoutState = WorkoutFinished;
    stage::RefPtr<stage::Array<QTrainingExercise>> m_exercises;
    stage::RefPtr<stage::Scheduler> m_sheduler;
    stage::RefPtr<QTrainingLog> m_trainingLog;
    int m_trainingId = -1;
    bool m_restartingLocation = false;
    int m_currentExercise = 0;
    int m_currentExerciseTimeLag = 0;
    int m_totalExTime = 0;
    double m_currentExerciseStartTime = 0;
    double m_currentPace = 0;
    stage::RefPtr<QTraining> m_training;
    bool m_trackingGPS = false;
    bool m_justFinished = false;
    // What the store kept of this workout; empty until it is finished.
    SaveOutcome m_saved;
    int m_currentTrainingType = 1;
    // The workout second the last clock step read.
    int m_lastStepSecond = -1;
    // The stage log the running distance sums belong to, and the log count then.
    stage::RefPtr<QTrainingExerciseLog> m_summedStage;
    size_t m_summedStageCount = 0;
    double m_summedStageMetres = 0;
    // Fixes refused in a row for an impossible move.
    int m_refusedFixes = 0;
    bool m_unreadableFixLogged = false;
};
