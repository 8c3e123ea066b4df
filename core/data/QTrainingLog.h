#pragma once

// QTrainingLog: a finished workout, as the engine builds it for saveTraining and as
// the store reads it back. Distances are metres, durations whole seconds.
//
//   QTrainingLog* log = dao->getFullQTrainingLog(id);
//   for (auto& stage : *log->getExersises()) ...   // getExersises() may be null

#include "data/QTrainingExerciseLog.h"
#include "stage/Array.h"
#include "stage/Create.h"
#include "stage/Ref.h"
#include "stage/RefPtr.h"

#include <string>

class QTrainingLog : public stage::Ref {
    STAGE_CREATABLE
public:
    static QTrainingLog* create() { return stage::create<QTrainingLog>(); }

    virtual int getId() const { return m_id; }
    virtual void setId(int id) { m_id = id; }
    virtual int gettrainingId() const { return m_trainingId; }
    virtual void settrainingId(int id) { m_trainingId = id; }
    virtual int gettrainingType() const { return m_trainingType; }
    virtual void settrainingType(int type) { m_trainingType = type; }
    virtual int getDuration() const { return m_duration; }
    virtual void setDuration(int seconds) { m_duration = seconds; }
    virtual int getDistance() const { return m_distance; }
    virtual void setDistance(int metres) { m_distance = metres; }
    virtual stage::Array<QTrainingExerciseLog>* getExersises() const { return m_exersises.get(); }
    virtual void setExersises(stage::Array<QTrainingExerciseLog>* stages) { m_exersises = stages; }
    virtual double getTimeStamp() const { return m_timeStamp; }
    virtual void setTimeStamp(double stamp) { m_timeStamp = stamp; }
    virtual double getPercentCompleted() const { return m_percentCompleted; }
    virtual void setPercentCompleted(double percent) { m_percentCompleted = percent; }
    virtual int getSequenceNum() const { return m_sequenceNum; }
    virtual void setSequenceNum(int num) { m_sequenceNum = num; }
    // The journal that keeps this workout while it runs; stored with it, so that a
    // journal left after the workout was stored is known as stored already.
    const std::string& journalKey() const { return m_journalKey; }
    void setJournalKey(std::string key) { m_journalKey = std::move(key); }

protected:
    QTrainingLog() = default;
    bool init() { return true; }

private:
    int m_id = 0;
    int m_trainingId = 0;
    int m_trainingType = 0;
    int m_duration = 0;
    int m_distance = 0;
    stage::RefPtr<stage::Array<QTrainingExerciseLog>> m_exersises;
    double m_timeStamp = 0;
    double m_percentCompleted = 0;
    int m_sequenceNum = 0;
    std::string m_journalKey;
};
