/*
 * Records what was done in one stage: its totals and, beside them, a shared list of GPS points.
 * The totals are not worked out from the points, so whoever adds points also keeps duration and
 * distance in step. WorkoutJournal writes just the points added since its last write to a stage it
 * already knows, so points already in the list are expected to stay as they are.
 */
#pragma once

// QTrainingExerciseLog: one stage of a finished workout with the GPS points recorded
// during it. Every number starts at -1.

#include "data/ExerciseTypes.h"
#include "data/QGPSLog.h"
#include "stage/Array.h"
#include "stage/Create.h"
#include "stage/Ref.h"
#include "stage/RefPtr.h"

class QTrainingExerciseLog : public stage::Ref {
    STAGE_CREATABLE
public:
    static QTrainingExerciseLog* create() { return stage::create<QTrainingExerciseLog>(); }

    virtual int getId() const { return m_id; }
    virtual void setId(int id) { m_id = id; }
    virtual int getTrainingId() const { return m_trainingId; }
    virtual void setTrainingId(int id) { m_trainingId = id; }
    virtual int getExerciseId() const { return m_exerciseId; }
    virtual void setExerciseId(int id) { m_exerciseId = id; }
    virtual ExerciseTypes getExerciseType() const { return m_exerciseType; }
    virtual void setExerciseType(ExerciseTypes type) { m_exerciseType = type; }
    virtual int getDuration() const { return m_duration; }
    // A duration still at -1 counts as 0 when WorkoutJournal::recover adds up the stages.
    virtual void setDuration(int seconds) { m_duration = seconds; }
    virtual int getDistance() const { return m_distance; }
    virtual void setDistance(int metres) { m_distance = metres; }
    virtual int getRepeats() const { return m_repeats; }
    virtual void setRepeats(int repeats) { m_repeats = repeats; }
    // Null until a list is set, which differs from an empty list: check before iterating.
    virtual stage::Array<QGPSLog>* getGpsData() const { return m_gpsData.get(); }
    virtual void setGpsData(stage::Array<QGPSLog>* points) { m_gpsData = points; }

protected:
    QTrainingExerciseLog() = default;
    bool init() { return true; }

private:
    int m_id = -1;
    int m_trainingId = -1;
    int m_exerciseId = -1;
    ExerciseTypes m_exerciseType = ExerciseTypeNone;
    int m_duration = -1;
    int m_distance = -1;
    int m_repeats = -1;
    stage::RefPtr<stage::Array<QGPSLog>> m_gpsData;
};
