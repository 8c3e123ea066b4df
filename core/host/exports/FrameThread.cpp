#include "host/exports/FrameThread.h"

#include "stage/Log.h"

#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace exports::FrameThread {

namespace {

struct State {
    std::recursive_mutex frame;
    std::mutex queueMutex;
    std::vector<std::function<void()>> queue;
    // Set with the queue's lock held when work is queued: a frame with nothing
    // queued (nearly every one) takes no lock to find that out.
    std::atomic<bool> queued{false};
    std::atomic<std::thread::id> owner{std::thread::id()};
    std::atomic<bool> paused{false};
    std::mutex wakeMutex;
    std::function<void()> wake;
};

State& state()
{
    static State s;
    return s;
}

void runContained(const std::function<void()>& fn)
{
    // Nothing may unwind into the frame loop or the host's thread.
    try {
        fn();
    } catch (const std::exception& e) {
        stage::log("queued host callback failed: %s", e.what());
    } catch (...) {
        stage::log("queued host callback failed: unknown exception");
    }
}

// Runs what was queued, in arrival order; work queued meanwhile runs too.
void drain()
{
    State& s = state();
    while (s.queued.load(std::memory_order_acquire)) {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard guard(s.queueMutex);
            batch.swap(s.queue);
            s.queued.store(false, std::memory_order_relaxed);
        }
        if (batch.empty())
            return;
        for (auto& fn : batch)
            runContained(fn);
    }
}

} // namespace

Lock enterFrame()
{
    State& s = state();
    Lock held(s.frame);
    s.owner.store(std::this_thread::get_id());
    drain();
    return held;
}

bool isCurrent()
{
    std::thread::id owner = state().owner.load();
    return owner == std::thread::id() || owner == std::this_thread::get_id();
}

void post(std::function<void()> fn)
{
    if (!fn)
        return;
    State& s = state();
    if (isCurrent()) {
        runContained(fn);
        return;
    }
    {
        std::lock_guard guard(s.queueMutex);
        s.queue.push_back(std::move(fn));
        s.queued.store(true, std::memory_order_release);
    }
    // Paused, the frame thread draws no frame to run it: run the queue here, under
    // the frame lock. Queued before the check, so a pause that starts meanwhile
    // finds it in its own drain.
    if (s.paused.load()) {
        Lock held(s.frame);
        if (s.paused.load())
            drain();
        return;
    }
    std::lock_guard guard(s.wakeMutex);
    if (s.wake)
        s.wake();
}

void setWakeHandler(std::function<void()> wake)
{
    State& s = state();
    std::lock_guard guard(s.wakeMutex);
    s.wake = std::move(wake);
}

Lock lock() { return Lock(state().frame); }

void setPaused(bool paused)
{
    State& s = state();
    s.paused.store(paused);
    // What arrived just before the pause runs now rather than after the resume.
    if (paused) {
        Lock held(s.frame);
        drain();
    }
}

size_t pendingCount()
{
    State& s = state();
    std::lock_guard guard(s.queueMutex);
    return s.queue.size();
}

void reset()
{
    State& s = state();
    Lock held(s.frame);
    std::lock_guard guard(s.queueMutex);
    s.queue.clear();
    s.queued.store(false);
    s.owner.store(std::thread::id());
    s.paused.store(false);
}

} // namespace exports::FrameThread
