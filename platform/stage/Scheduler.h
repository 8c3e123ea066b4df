#pragma once

// Scheduler: the timers of the main loop. Each target (any Ref, retained while it
// has something scheduled) holds named timers and at most one per-frame update.
//
//   scheduler->schedule(this, "step", [this](float dt) { step(dt); }, 1.0f, false);
//   scheduler->unscheduleAllForTarget(this);
//
// The rules, pinned by tests:
// - A timer accumulates the frame times of the ticks it sees and fires on the first
//   tick at which its interval (or, for the first fire, its delay when there is one)
//   has elapsed; interval 0 fires every tick. It fires at most once a tick, and the
//   dt it receives is the time elapsed since it last fired (or was scheduled).
// - repeat counts the fires after the first one: 0 fires once, kRepeatForever never
//   stops. scheduleOnce is interval 0, repeat 0, with a delay.
// - Something scheduled during a tick starts counting on the next tick.
// - Unscheduling (or releasing the target) from inside a callback is safe; removals
//   are applied when the tick ends.
// - Paused targets' timers neither fire nor accumulate time.
// - Updates run before timers, lower priority first; timers run in the order their
//   targets were first scheduled, then in the order they were added.
// - Scheduling a key the target already has replaces that timer.

#include "stage/Create.h"
#include "stage/Ref.h"
#include "stage/RefPtr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace stage {

class Scheduler : public Ref {
    STAGE_CREATABLE
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xfffffffeu;
    // Floating-point frame sums (sixty 1/60 s frames) must still reach 1 second.
    static constexpr double kTimeEpsilon = 1e-6;
    static constexpr double kNothingDue = 1e9;

    static Scheduler* create() { return stage::create<Scheduler>(); }
    ~Scheduler() override;

    void schedule(Ref* target, const std::string& key, Callback callback, float interval, unsigned repeat, float delay,
                  bool paused);
    // Repeats forever, no delay.
    void schedule(Ref* target, const std::string& key, Callback callback, float interval, bool paused)
    {
        schedule(target, key, std::move(callback), interval, kRepeatForever, 0, paused);
    }
    void scheduleOnce(Ref* target, const std::string& key, Callback callback, float delay, bool paused)
    {
        schedule(target, key, std::move(callback), 0, 0, delay, paused);
    }
    void unschedule(const std::string& key, const Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    void scheduleUpdate(Ref* target, int priority, Callback callback, bool paused);
    void unscheduleUpdate(const Ref* target);

    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();

    // Pausing applies to what the target has now and to what it schedules later,
    // until it is resumed or has nothing scheduled any more.
    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // One tick of the main loop.
    void update(float dt);

    size_t timerCount() const;
    // Seconds of frame time until the next timer fires: 0 when a per-frame update
    // (other than quiet's) runs, a large number when nothing is scheduled. Paused
    // targets count for nothing. A frame loop that may sleep asks this.
    double secondsUntilDue(const Ref* quiet = nullptr) const;

protected:
    Scheduler();
    bool init() { return true; }

private:
    struct Timer;
    struct Entry;

    Entry* find(const Ref* target) const;
    Entry& obtain(Ref* target, bool paused);
    void runTimers(Entry& entry, float dt);
    void runUpdate(Entry& entry, float dt);
    void noteRemoval(Entry& entry);
    void sweep();

    std::unordered_map<const Ref*, std::unique_ptr<Entry>> m_entries;
    std::vector<Entry*> m_timerOrder; // targets by first scheduling
    std::vector<Entry*> m_updateOrder; // targets with an update, by priority
    std::vector<Entry*> m_updateSnapshot;
    uint64_t m_tick = 0;
    bool m_updating = false;
    bool m_needsSweep = false;
};

} // namespace stage
