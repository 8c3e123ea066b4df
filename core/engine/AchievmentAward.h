#pragma once

// AchievmentAward: the achievement a finished workout earns its plan day. Below 75 %
// completed it is silver, from 75 % gold; silver is upgraded to gold later, gold is
// never taken back. Only the results screen of a just-finished workout runs it.
//
//   if (AchievmentAward::award(log, day) == AchievmentAward::ShowPopup)
//       showAchievmentPopup();

#include "data/AchievmentTypes.h"

class QTraining;
class QTrainingLog;

class AchievmentAward {
public:
    AchievmentAward() = delete;

    static constexpr double GoldPercent = 75.0;

    enum Outcome { ShowPopup, NothingNew, AlreadyGold };

    static AchievmentTypes kindFor(double percentCompleted);
    // Logs the finish events, stores the new or upgraded kind. Gold already held
    // asks the host's rewards programme instead. Nothing without a workout.
    static Outcome award(const QTrainingLog* log, const QTraining* day);
};
