/*
 * Adds up a workout's stages in one pass into a running and a walking row, then leaves the wording
 * of those sums to ConvertingUtils. No state is kept between calls.
 */
#include "data/WorkoutTotals.h"

#include "data/ConvertingUtils.h"
#include "data/ExerciseTypes.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"

#include <climits>

namespace {
// Stored durations are ints; a sum past them would show as a negative time.
int clampToInt(long value) { return value > INT_MAX ? INT_MAX : value < 0 ? 0 : static_cast<int>(value); }
} // namespace

bool WorkoutTotals::isRunning(int exerciseType)
{
    return exerciseType == ExerciseTypeJog || exerciseType == ExerciseTypeRun;
}

bool WorkoutTotals::isWalking(int exerciseType)
{
    return exerciseType == ExerciseTypeWarmUp || exerciseType == ExerciseTypeWalk
           || exerciseType == ExerciseTypeCoolDown;
}

WorkoutTotals WorkoutTotals::of(const QTrainingLog* log)
{
    WorkoutTotals totals;
    if (!log || !log->getExersises())
        return totals;
    for (auto& stage : *log->getExersises()) {
        // A stage of neither kind gets a null row and is skipped, so total() can be less than the
        // sum over all stages.
        Row* row = isRunning(stage->getExerciseType())   ? &totals.running
                   : isWalking(stage->getExerciseType()) ? &totals.walking
                                                         : nullptr;
        if (!row)
            continue;
        // A stage the store read without values keeps -1: it adds nothing.
        row->metres += stage->getDistance() > 0 ? stage->getDistance() : 0;
        // Durations of 300, -1 and 60 in one row give 360, not 359.
        row->seconds += stage->getDuration() > 0 ? stage->getDuration() : 0;
    }
    return totals;
}

std::string WorkoutTotals::Row::distanceText() const
{
    return ConvertingUtils::distanceText(static_cast<double>(metres));
}

std::string WorkoutTotals::Row::durationText() const
{
    // The row keeps the unclamped long; only the value handed on for display is narrowed.
    return ConvertingUtils::GetTimeStringFromSeconds(clampToInt(seconds));
}

std::string WorkoutTotals::Row::paceText() const
{
    // Clamped as in durationText(), so pace and time shown rest on the same seconds.
    return ConvertingUtils::paceText(static_cast<double>(metres), static_cast<double>(clampToInt(seconds)));
}
