/*
 * Runs timed and per-frame callbacks for targets, which it keeps alive while they have work
 * scheduled. m_entries owns one Entry per target; m_timerOrder and m_updateOrder hold plain
 * pointers to those entries and set the running order. During update a removal only sets flags,
 * because the loops are still walking these lists, and sweep frees the flagged items when the tick
 * ends. Outside a tick the same calls sweep at once. New work is stamped with the current tick
 * number, which keeps it from running in the tick that created it.
 */
#include "stage/Scheduler.h"

#include "stage/Log.h"

#include <algorithm>
#include <exception>

namespace stage {

struct Scheduler::Timer {
    std::string key;
    Callback callback;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned repeat = 0;
    unsigned fired = 0;
    // True until the first fire of a timer that was given a delay; from then on the interval
    // decides when it is due.
    bool useDelay = false;
    bool removed = false;
    uint64_t createdTick = 0;
};

struct Scheduler::Entry {
    RefPtr<Ref> target;
    std::vector<std::unique_ptr<Timer>> timers;
    Callback update;
    int priority = 0;
    uint64_t updateCreatedTick = 0;
    bool hasUpdate = false;
    bool paused = false;
    bool dead = false; // nothing left; erased by the next sweep

    // Flagged timers stay in the list until the sweep, so each one has to be checked;
    // timers.empty() alone would miss them.
    bool empty() const
    {
        if (hasUpdate)
            return false;
        return std::all_of(timers.begin(), timers.end(), [](auto& t) { return t->removed; });
    }
};

namespace {
// Logs whatever a callback throws, so that one failing callback does not keep the rest of the tick
// from running.
template<class F> void guarded(const char* what, const std::string& key, F&& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        log("Scheduler: %s '%s' threw: %s", what, key.c_str(), e.what());
    } catch (...) {
        log("Scheduler: %s '%s' threw", what, key.c_str());
    }
}
} // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// A dead entry counts as absent although it is still in the map, so a target emptied inside a
// callback looks unscheduled right away.
Scheduler::Entry* Scheduler::find(const Ref* target) const
{
    auto it = m_entries.find(target);
    return it == m_entries.end() || it->second->dead ? nullptr : it->second.get();
}

Scheduler::Entry& Scheduler::obtain(Ref* target, bool paused)
{
    auto it = m_entries.find(target);
    if (it != m_entries.end()) {
        Entry& entry = *it->second;
        if (entry.dead) {
            // Emptied during this tick and not swept yet: start afresh.
            entry.dead = false;
            entry.paused = paused;
        }
        // A live entry keeps its own paused state; the argument counts only for a new or revived
        // entry.
        return entry;
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->paused = paused;
    Entry* raw = entry.get();
    m_entries.emplace(target, std::move(entry));
    // The entry lives on the heap, so this pointer stays valid when the map grows.
    m_timerOrder.push_back(raw);
    return *raw;
}

void Scheduler::schedule(Ref* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                         float delay, bool paused)
{
    if (!target || !callback) {
        log("Scheduler::schedule: '%s' needs a target and a callback", key.c_str());
        return;
    }
    Entry& entry = obtain(target, paused);
    for (auto& timer : entry.timers)
        if (!timer->removed && timer->key == key) {
            // Only flagged, since this may be the very timer whose callback is running now.
            timer->removed = true;
            m_needsSweep = true;
        }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->useDelay = delay > 0;
    timer->repeat = repeat;
    timer->createdTick = m_tick;
    entry.timers.push_back(std::move(timer));
    // This has to come after the new timer is added: if the replaced timer was the target's only
    // work, an earlier sweep would free the entry that is still in use here.
    if (m_needsSweep && !m_updating)
        sweep();
}

void Scheduler::unschedule(const std::string& key, const Ref* target)
{
    Entry* entry = find(target);
    if (!entry)
        return;
    for (auto& timer : entry->timers)
        if (!timer->removed && timer->key == key)
            timer->removed = true;
    noteRemoval(*entry);
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const
{
    Entry* entry = find(target);
    if (!entry)
        return false;
    return std::any_of(entry->timers.begin(), entry->timers.end(),
                       [&](auto& t) { return !t->removed && t->key == key; });
}

void Scheduler::scheduleUpdate(Ref* target, int priority, Callback callback, bool paused)
{
    if (!target || !callback)
        return;
    Entry& entry = obtain(target, paused);
    entry.update = std::move(callback);
    entry.priority = priority;
    entry.updateCreatedTick = m_tick;
    // Taking the entry out first avoids a duplicate and keeps the list sorted for the search, as
    // its priority may just have changed. upper_bound then puts it behind others of equal
    // priority.
    std::erase(m_updateOrder, &entry);
    auto at = std::upper_bound(m_updateOrder.begin(), m_updateOrder.end(), priority,
                               [](int p, Entry* e) { return p < e->priority; });
    m_updateOrder.insert(at, &entry);
    entry.hasUpdate = true;
}

void Scheduler::unscheduleUpdate(const Ref* target)
{
    Entry* entry = find(target);
    if (!entry || !entry->hasUpdate)
        return;
    entry->hasUpdate = false;
    noteRemoval(*entry);
}

void Scheduler::unscheduleAllForTarget(const Ref* target)
{
    Entry* entry = find(target);
    if (!entry)
        return;
    for (auto& timer : entry->timers)
        timer->removed = true;
    entry->hasUpdate = false;
    noteRemoval(*entry);
}

void Scheduler::unscheduleAll()
{
    for (auto& [target, entry] : m_entries) {
        for (auto& timer : entry->timers)
            timer->removed = true;
        entry->hasUpdate = false;
        entry->dead = true;
    }
    m_needsSweep = true;
    if (!m_updating)
        sweep();
}

void Scheduler::pauseTarget(const Ref* target)
{
    if (Entry* entry = find(target))
        entry->paused = true;
}

void Scheduler::resumeTarget(const Ref* target)
{
    if (Entry* entry = find(target))
        entry->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    Entry* entry = find(target);
    return entry && entry->paused;
}

size_t Scheduler::timerCount() const
{
    size_t count = 0;
    for (auto& [target, entry] : m_entries)
        for (auto& timer : entry->timers)
            count += timer->removed ? 0 : 1;
    return count;
}

double Scheduler::secondsUntilDue(const Ref* quiet) const
{
    double soonest = kNothingDue;
    for (const auto& [target, entry] : m_entries) {
        if (entry->dead || entry->paused)
            continue;
        // An update runs every tick, so nothing can be due sooner. The quiet target is excused
        // only for its update; its timers still count below.
        if (entry->hasUpdate && target != quiet)
            return 0;
        for (const auto& timer : entry->timers) {
            if (timer->removed)
                continue;
            const double due = timer->useDelay ? timer->delay : timer->interval;
            // Scheduled during this tick: it starts counting on the next one.
            soonest = std::min(soonest, std::max(0.0, due - timer->elapsed));
        }
    }
    return soonest;
}

void Scheduler::noteRemoval(Entry& entry)
{
    // Marking the entry dead here, before any sweep, makes the running loops skip it for the rest
    // of the tick.
    if (entry.empty())
        entry.dead = true;
    m_needsSweep = true;
    if (!m_updating)
        sweep();
}

void Scheduler::runUpdate(Entry& entry, float dt)
{
    if (entry.dead || entry.paused || !entry.hasUpdate || entry.updateCreatedTick == m_tick)
        return;
    // The callback may replace itself; call a copy.
    Callback call = entry.update;
    guarded("update", "", [&] { call(dt); });
}

void Scheduler::runTimers(Entry& entry, float dt)
{
    // Index loop: callbacks may append timers to this very entry.
    for (size_t i = 0; i < entry.timers.size(); ++i) {
        // Checked before each timer, because the previous callback may have paused or emptied this
        // target.
        if (entry.dead || entry.paused)
            return;
        Timer& timer = *entry.timers[i];
        if (timer.removed || timer.createdTick == m_tick)
            continue;
        timer.elapsed += dt;
        double due = timer.useDelay ? timer.delay : timer.interval;
        if (timer.elapsed + kTimeEpsilon < due)
            continue;
        float elapsed = static_cast<float>(timer.elapsed);
        // Time beyond the due point is not carried over. With an interval of 0.5 and frames of
        // 0.3, the timer fires at 0.6, passes 0.6 to the callback and starts again from 0, not
        // 0.1.
        timer.elapsed = 0;
        timer.useDelay = false;
        // fired does not include this fire yet. With repeat 2 it is 0, 1 and 2 on successive
        // fires, so the third is the last.
        bool last = timer.repeat != kRepeatForever && timer.fired >= timer.repeat;
        ++timer.fired;
        if (last) {
            // Done before the callback runs, so the callback finds its key free and can schedule
            // it again without the new timer being removed afterwards.
            timer.removed = true;
            noteRemoval(entry);
        }
        // The timer object stays alive until the sweep, so the callback may
        // unschedule it or reschedule its key.
        guarded("timer", timer.key, [&] { timer.callback(elapsed); });
    }
}

void Scheduler::update(float dt)
{
    ++m_tick;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{m_updating};
    m_updating = true;

    // Entries are never freed during the tick, so these pointers stay valid; lists
    // may grow, and what is added now is skipped by its tick stamp.
    // A copy: an update may (re)schedule updates, which reorders the list.
    m_updateSnapshot = m_updateOrder;
    for (Entry* entry : m_updateSnapshot)
        runUpdate(*entry, dt);
    for (size_t i = 0; i < m_timerOrder.size(); ++i)
        runTimers(*m_timerOrder[i], dt);

    // Cleared before the sweep, so that a target's destructor which unschedules something has that
    // applied at once instead of waiting for another tick.
    m_updating = false;
    if (m_needsSweep)
        sweep();
}

void Scheduler::sweep()
{
    m_needsSweep = false;
    // Releasing a target may run its destructor, which may call back into us: the
    // containers are consistent before anything is released.
    std::vector<RefPtr<Ref>> released;
    // Declared after released and therefore destroyed first: the timer callbacks are gone before
    // the targets' references are dropped.
    std::vector<std::unique_ptr<Timer>> removedTimers;
    for (auto& [target, entry] : m_entries) {
        auto& timers = entry->timers;
        for (auto& timer : timers)
            if (timer->removed)
                removedTimers.push_back(std::move(timer));
        std::erase(timers, nullptr);
        if (!entry->hasUpdate && entry->timers.empty())
            entry->dead = true;
    }
    // Dead entries leave both order lists before the map frees them, or the lists would hold
    // dangling pointers.
    std::erase_if(m_timerOrder, [](Entry* e) { return e->dead; });
    std::erase_if(m_updateOrder, [](Entry* e) { return e->dead || !e->hasUpdate; });
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second->dead) {
            released.push_back(std::move(it->second->target));
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace stage
