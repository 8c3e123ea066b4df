#pragma once

// HostTimeline: the desktop host's own timers on the simulation clock. A phone's
// host runs its countdown, its location deliveries and its background clock on
// threads of its own, which keep going while the app is in the background and the
// director's loop stands still; these timers stand for those threads. The program's
// frame loop calls pump() after every frame, in the foreground and the background.
//
//   auto& timeline = desktop::HostTimeline::shared();
//   timeline.at(clock.now() + 3.0, "countdown", [] { exports::PlatformUtils::startTraining(); });
//   timeline.pump();   // runs whatever is due, in time order

#include <functional>
#include <string>
#include <vector>

namespace desktop {

class HostTimeline {
public:
    static HostTimeline& shared();

    // Runs fn once the simulation clock reaches time (seconds since the epoch). Events
    // due at the same time run in the order they were added.
    void at(double time, const std::string& key, std::function<void()> fn);
    // Cancels every pending event under key.
    void cancel(const std::string& key);
    bool hasPending(const std::string& key) const;
    void clear();

    // Runs every event due by the simulation clock's now, including ones that the
    // events themselves add for a time already reached.
    void pump();
    // The earliest pending time, or a negative value when nothing is pending.
    double nextTime() const;

private:
    struct Event {
        double time;
        unsigned long long order;
        std::string key;
        std::function<void()> fn;
    };
    std::vector<Event> m_events;
    unsigned long long m_next = 0;
};

} // namespace desktop
