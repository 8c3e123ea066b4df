#pragma once

// AutoPosting: what happens to a workout when the user leaves its results, and to
// an achievement when it is earned. The results screen calls these; nothing waits
// for the outcome (a failure leaves the workout unshared for the share screen).
//
//   AutoPosting::resultsClosed(logId, fromWorkout);   // Facebook when on, every connected service
//   AutoPosting::achievementEarned(true, 3, 1, 2);    // "3.jpg", "Gold Achievment!", "For completing WEEK 1 DAY 2 workout"

class AutoPosting {
public:
    AutoPosting() = delete;

    // Only a workout that was just run is posted: to Facebook when auto-posting is
    // on and it is not shared yet, to each connected service that has not got it.
    static void resultsClosed(int logId, bool fromWorkout);
    static void achievementEarned(bool gold, int achievementNumber, int week, int day);
};
