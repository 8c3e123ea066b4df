#pragma once

// The workout engine's state. Other parts compare the values numerically.
enum WorkoutState {
    WorkoutNotStarted = 0, // a plan day is loaded, the clock has not started
    WorkoutRunning = 1, // the clock runs
    WorkoutPaused = 2, // the user stopped the clock
    WorkoutFinished = 3, // no workout in progress (after construction and after finishing)
};
