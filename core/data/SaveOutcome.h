#pragma once

// SaveOutcome: what DAO::saveTraining stored of a workout, row by row, so a save
// that kept only part of it is never reported as a stored workout.
//
//   SaveOutcome saved = dao->saveTraining(log);
//   if (!saved.complete()) show(saved.describe());

#include <string>

struct SaveOutcome {
    bool workoutStored = false;
    int stages = 0;
    int stagesStored = 0;
    int points = 0;
    int pointsStored = 0;
    // Stages stored without the GPS points they had.
    int stagesWithoutPoints = 0;

    bool complete() const { return workoutStored && stagesStored == stages && pointsStored == points; }
    // "the workout was stored", "the workout was not stored", or what was kept:
    // "the workout was stored only in part: 15 stages without their GPS points;
    // 300 of 1800 GPS points kept".
    std::string describe() const;
};
