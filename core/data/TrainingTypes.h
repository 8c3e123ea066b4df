#pragma once

// The plan type of a plan day or stored workout (workingdays.trainingtype,
// traininglog.training_type). It only selects text keys and plan rows; any value
// other than these two reads as the 5K plan.
enum TrainingTypes : int {
    TrainingTypeVelora = 1, // the plan the app runs
    TrainingType10K = 2,
};
