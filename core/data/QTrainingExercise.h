/*
 * Describes one planned stage through independent values: its kind, its place in the day, its
 * amounts and its voice cue. Stage kind and cue kind are set separately, and changing one leaves
 * the other as it was. The link back to the day is an id, not a pointer, so a day that owns its
 * stages forms no reference cycle with them.
 */
#pragma once

// QTrainingExercise: a planned stage of a plan day. Every number starts at -1, so a
// stage read from a row without values is recognisably unset.

#include "data/ExerciseTypes.h"
#include "data/SoundTypes.h"
#include "stage/Create.h"
#include "stage/Ref.h"

#include <optional>
#include <string>

class QTrainingExercise : public stage::Ref {
    STAGE_CREATABLE
public:
    static QTrainingExercise* create() { return stage::create<QTrainingExercise>(); }

    virtual int getId() const { return m_id; }
    virtual void setId(int id) { m_id = id; }
    virtual int getTrainingId() const { return m_trainingId; }
    virtual void setTrainingId(int id) { m_trainingId = id; }
    virtual ExerciseTypes getExerciseType() const { return m_exerciseType; }
    virtual void setExerciseType(ExerciseTypes type) { m_exerciseType = type; }
    virtual int getSequenceNum() const { return m_sequenceNum; }
    virtual void setSequenceNum(int num) { m_sequenceNum = num; }
    virtual int getDuration() const { return m_duration; }
    // 0 is an ordinary value and -1 means unset, so a sum over stages has to leave negatives out:
    // 60, -1 and 30 make 90, not 89.
    virtual void setDuration(int seconds) { m_duration = seconds; }
    virtual int getDistance() const { return m_distance; }
    virtual void setDistance(int metres) { m_distance = metres; }
    virtual int getRepeats() const { return m_repeats; }
    virtual void setRepeats(int repeats) { m_repeats = repeats; }
    virtual const std::optional<std::string>& getDescription() const { return m_description; }
    virtual void setDescription(std::optional<std::string> text) { m_description = std::move(text); }
    virtual SoundTypes getSoundType() const { return m_soundType; }
    virtual void setSoundType(SoundTypes type) { m_soundType = type; }

protected:
    QTrainingExercise() = default;
    bool init() { return true; }

private:
    int m_id = -1;
    int m_trainingId = -1;
    ExerciseTypes m_exerciseType = ExerciseTypeNone;
    int m_sequenceNum = -1;
    int m_duration = -1;
    int m_distance = -1;
    int m_repeats = -1;
    std::optional<std::string> m_description;
    // None is -1 because 0 is already the warm-up cue.
    SoundTypes m_soundType = SoundTypeNone;
};
