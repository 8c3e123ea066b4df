#pragma once

// Voice-cue kinds (exercises.soundGroup, sounds.action_id). The stage cues share
// their values with ExerciseTypes, so a stage's kind is passed as its cue kind.
enum SoundTypes : int {
    SoundTypeNone = -1,
    SoundTypeWarmUp = 0,
    SoundTypeJog = 1,
    SoundTypeWalk = 2,
    SoundTypeCoolDown = 3,
    SoundTypeRun = 4,
    SoundTypeWorkoutStart = 10,
    SoundTypeWorkoutComplete = 11,
    SoundTypeHalfway = 12,
    SoundTypeThreeQuarters = 13,
    SoundTypeBeep1 = 14,
    SoundTypeBeep2 = 15,
    SoundTypeBeep3 = 16,
    SoundTypeBeep4 = 17,
};
