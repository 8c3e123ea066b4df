/*
 * The countdown and the background updates run as events on HostTimeline, each under its own key
 * so that one can be cancelled without the other. The countdown queues its events in one go, while
 * a background tick queues the next one after its own work. Due times start from the simulation
 * clock's now.
 */
#include "desktop/host/PlatformUtilsWorkout.h"

#include "desktop/host/HostTimeline.h"
#include "desktop/host/SoundsAndroidCues.h"
#include "host/Registry.h"
#include "host/exports/Callbacks.h"
#include "stage/SimulationClock.h"

namespace desktop {

namespace {
constexpr const char* CountdownKey = "countdown";
constexpr const char* BackgroundKey = "background-clock";

double now() { return stage::SimulationClock::shared().now(); }
} // namespace

PlatformUtilsWorkout& PlatformUtilsWorkout::shared()
{
    static PlatformUtilsWorkout platform;
    return platform;
}

void PlatformUtilsWorkout::reset()
{
    // Pending events go too, or they would write into the fields cleared below.
    HostTimeline::shared().cancel(CountdownKey);
    HostTimeline::shared().cancel(BackgroundKey);
    m_background = false;
    m_countdown.clear();
    m_notification = Notification();
}

bool PlatformUtilsWorkout::isCountingDown() const { return HostTimeline::shared().hasPending(CountdownKey); }

void PlatformUtilsWorkout::startCountdown(int volume)
{
    auto& timeline = HostTimeline::shared();
    // A second countdown replaces the first, so the workout starts once.
    timeline.cancel(CountdownKey);
    double start = now();
    // Started at 100, this shows "3" at 100, "2" at 101 and "1" at 102; the training starts at
    // 103.
    for (int i = 0; i < 3; ++i) {
        std::string shown = std::to_string(3 - i);
        timeline.at(start + i, CountdownKey, [this, shown, volume] {
            m_countdown.push_back(shown);
            SoundsAndroidCues::shared().playFile("beep1", volume);
        });
    }
    timeline.at(start + 3, CountdownKey, [volume] {
        SoundsAndroidCues::shared().playFile("beep2", volume);
        exports::PlatformUtils::startTraining();
    });
}

void PlatformUtilsWorkout::startBackground()
{
    // A second call would otherwise start another chain of ticks beside the first and double the
    // updates.
    if (m_background)
        return;
    m_background = true;
    backgroundTick(now() + BackgroundInterval);
}

// The next time is reckoned from due, not from the clock, so late handling adds no drift: started
// at 50, the ticks are due at 60, 70, 80.
void PlatformUtilsWorkout::backgroundTick(double due)
{
    HostTimeline::shared().at(due, BackgroundKey, [this, due] {
        if (!m_background)
            return;
        // The app is notified before the three texts are read, so they show what that call
        // changed.
        exports::PlatformUtils::notifySmthChanged();
        m_notification.stage = exports::PlatformUtils::getCurrentStageChanged();
        m_notification.distance = exports::PlatformUtils::getCurrentDistanceChanged();
        m_notification.timeLeft = exports::PlatformUtils::getCurrentTimeLeftChanged();
        ++m_notification.updates;
        backgroundTick(due + BackgroundInterval);
    });
}

void PlatformUtilsWorkout::removeNotifications()
{
    // The last texts and their update count stay readable; only reset clears them.
    m_background = false;
    HostTimeline::shared().cancel(BackgroundKey);
}

void PlatformUtilsWorkout::registerIn(host::Registry& registry)
{
    registry.add(HostClass, "startCountdown", "(I)V", [this](const std::vector<host::Value>& args) {
        // A call without arguments plays the beeps at volume 1.
        startCountdown(args.empty() ? 1 : args[0].asInt());
        return host::Value();
    });
    registry.add(HostClass, "startBackground", "()V", [this](const auto&) {
        startBackground();
        return host::Value();
    });
    registry.add(HostClass, "removeNotifications", "()V", [this](const auto&) {
        removeNotifications();
        return host::Value();
    });
}

} // namespace desktop
