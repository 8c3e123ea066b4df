#pragma once

// The achievement a plan day earned (achievments_recieved.achieve_recieved).
enum AchievmentTypes : int {
    NoAchievment = 0,
    SilverAchievment = 1,
    GoldAchievment = 2,
};
