#pragma once

// PlatformUtilsWorkout: the workout side of host class PlatformUtils.
// startCountdown counts 3, 2, 1 on the simulation clock (a beep each) and then
// calls the exported startTraining. startBackground takes over the workout clock
// while the app is in the background: every 10 s it calls notifySmthChanged and
// reads the stage, distance and time-left texts a phone would show in its
// notification; removeNotifications ends that.
//
//   desktop::PlatformUtilsWorkout::shared().registerIn(*registry);

#include "host/HostClasses.h"

#include <string>
#include <vector>

namespace host {
class Registry;
}

namespace desktop {

class PlatformUtilsWorkout {
public:
    static constexpr const char* HostClass = HostClasses::PlatformUtils;
    static constexpr double BackgroundInterval = 10.0;

    static PlatformUtilsWorkout& shared();

    void registerIn(host::Registry& registry);
    void reset();

    void startCountdown(int volume);
    void startBackground();
    void removeNotifications();

    bool isCountingDown() const;
    bool isInBackground() const { return m_background; }
    // What the countdown showed, in order ("3", "2", "1").
    const std::vector<std::string>& countdownShown() const { return m_countdown; }
    // The background notification's texts, as last read.
    struct Notification {
        std::string stage, distance, timeLeft;
        int updates = 0;
    };
    const Notification& notification() const { return m_notification; }

private:
    PlatformUtilsWorkout() = default;
    void backgroundTick(double due);

    bool m_background = false;
    std::vector<std::string> m_countdown;
    Notification m_notification;
};

} // namespace desktop
