/*
 * Keeps keyed callbacks in an unsorted list and runs those whose time the simulation clock has
 * reached. at numbers the events as they arrive, and pump searches the list afresh for the
 * earliest one before each call, using that number to settle equal times.
 */
#include "desktop/host/HostTimeline.h"

#include "stage/SimulationClock.h"

#include <algorithm>

namespace desktop {

HostTimeline& HostTimeline::shared()
{
    static HostTimeline timeline;
    return timeline;
}

void HostTimeline::at(double time, const std::string& key, std::function<void()> fn)
{
    m_events.push_back({time, m_next++, key, std::move(fn)});
}

void HostTimeline::cancel(const std::string& key)
{
    std::erase_if(m_events, [&](const Event& e) { return e.key == key; });
}

bool HostTimeline::hasPending(const std::string& key) const
{
    return std::any_of(m_events.begin(), m_events.end(), [&](const Event& e) { return e.key == key; });
}

void HostTimeline::clear() { m_events.clear(); }

double HostTimeline::nextTime() const
{
    double best = -1;
    for (const auto& e : m_events)
        if (best < 0 || e.time < best)
            best = e.time;
    return best;
}

void HostTimeline::pump()
{
    // A small tolerance, so an event due at a whole second is not a frame late
    // through rounding of the clock's sum of frame times.
    constexpr double Tolerance = 1e-6;
    const double now = stage::SimulationClock::shared().now() + Tolerance;
    while (true) {
        auto due = m_events.end();
        for (auto it = m_events.begin(); it != m_events.end(); ++it)
            if (it->time <= now
                && (due == m_events.end() || it->time < due->time || (it->time == due->time && it->order < due->order)))
                due = it;
        if (due == m_events.end())
            return;
        // The event leaves the list before its function runs, because fn may call at, cancel or
        // clear, which would invalidate due. It also means that hasPending no longer counts the
        // event while it runs.
        std::function<void()> fn = std::move(due->fn);
        m_events.erase(due);
        fn();
    }
}

} // namespace desktop
