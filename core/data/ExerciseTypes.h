#pragma once

// The kind of a stage (exercises.exercise_type, exerciselog.exercisetype). The values
// double as the cue kinds that announce a stage (SoundTypes).
enum ExerciseTypes : int {
    ExerciseTypeNone = -1,
    ExerciseTypeWarmUp = 0,
    ExerciseTypeJog = 1,
    ExerciseTypeWalk = 2,
    ExerciseTypeCoolDown = 3,
    ExerciseTypeRun = 4,
};

// The localized-text key of a stage kind's name and its English default; an unknown
// kind gives empty texts.
struct ExerciseTypeText {
    const char* key;
    const char* english;
};

inline ExerciseTypeText exerciseTypeText(int type)
{
    switch (type) {
    case ExerciseTypeWarmUp: return {"WARMUP", "Warm up!"};
    case ExerciseTypeJog: return {"JOG", "Jog"};
    case ExerciseTypeWalk: return {"WALK", "Walk"};
    case ExerciseTypeCoolDown: return {"COOLDOWN", "Cooldown"};
    case ExerciseTypeRun: return {"RUN", "Run"};
    default: return {"", ""};
    }
}
