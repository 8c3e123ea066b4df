#pragma once

// WorkoutTotals: a stored workout's distance and time split into running and
// walking, the way the results screen and `velora run` show them. Running is jog and
// run; walking is warm-up, walk and cool-down; a stage of any other kind counts in
// neither. Each row also knows its distance, time and pace as shown texts.
//
//   WorkoutTotals totals = WorkoutTotals::of(dao->getFullQTrainingLog(id));
//   label->setString(totals.running.paceText());

#include <string>

class QTrainingLog;

struct WorkoutTotals {
    struct Row {
        long metres = 0;
        long seconds = 0;
        // In the unit setting, through the host's number format (empty without one).
        std::string distanceText() const;
        // "mm:ss"; minutes run on past 59.
        std::string durationText() const;
        // "mm:ss" per km or per mile; 00:00 with no time or no distance.
        std::string paceText() const;
    };
    Row running, walking;
    Row total() const { return {running.metres + walking.metres, running.seconds + walking.seconds}; }

    // Zeros for no workout or one without stages.
    static WorkoutTotals of(const QTrainingLog* log);
    static bool isRunning(int exerciseType);
    static bool isWalking(int exerciseType);
};
