/*
 * Turns the counts of a save into one sentence, testing for nothing stored and for everything
 * stored before listing what is missing.
 */
#include "data/SaveOutcome.h"

std::string SaveOutcome::describe() const
{
    if (!workoutStored)
        return "the workout was not stored";
    if (complete())
        return "the workout was stored";
    std::string text = "the workout was stored only in part:";
    if (stagesStored < stages) {
        text.append(" ").append(std::to_string(stagesStored)).append(" of ").append(std::to_string(stages));
        text.append(" stages kept;");
    }
    if (stagesWithoutPoints > 0) {
        text.append(" ").append(std::to_string(stagesWithoutPoints));
        text.append(stagesWithoutPoints == 1 ? " stage" : " stages").append(" without their GPS points;");
    }
    // Added even when no point was lost, so the text never ends in a semicolon: 3 of 4 stages with
    // 50 of 50 points ends in "3 of 4 stages kept; 50 of 50 GPS points kept".
    text.append(" ").append(std::to_string(pointsStored)).append(" of ").append(std::to_string(points));
    text.append(" GPS points kept");
    return text;
}
