/*
 * Checks when the scheduler calls timers and per-frame updates, and what it holds on to meanwhile.
 * A test schedules callbacks under a target and a key, then advances time by hand with update() or
 * run(), so no real clock is involved. The usual callback appends the time it was given to one
 * shared list, and run() turns the growth of that list into tick numbers. Several tests change the
 * schedule from inside a callback, where the scheduler is in the middle of going through its
 * timers.
 */
#include "StageFixture.h"

#include "stage/Log.h"
#include "stage/Scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace stage;
using namespace stagetest;

namespace {

class Target : public Ref {
    STAGE_CREATABLE
public:
    static Target* create(int* destroyed = nullptr) { return stage::create<Target>(destroyed); }
    ~Target() override
    {
        // The counter is optional: the fixture's own target is made without one.
        if (m_destroyed)
            ++*m_destroyed;
    }

protected:
    Target() = default;
    bool init(int* destroyed)
    {
        m_destroyed = destroyed;
        return true;
    }
    int* m_destroyed = nullptr;
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scheduler = Scheduler::create();
        target = Target::create();
        // Drops the pool's reference, so that from here on only the fixture and the scheduler keep
        // the target alive.
        AutoreleasePool::shared().drain();
    }
    void TearDown() override
    {
        // The scheduler goes first, giving up the timers and targets it holds while the fixture's
        // list, which the callbacks write to, still exists.
        scheduler = nullptr;
        target = nullptr;
        AutoreleasePool::shared().drain();
    }
    // Ticks n frames; returns the 1-based ticks at which `fires` grew.
    std::vector<int> run(int n, float dt = 1.0f / 60)
    {
        // Numbers start again at 1 on each call, while the list of fires carries on. A tick in
        // which several callbacks fire is listed once.
        std::vector<int> at;
        for (int i = 1; i <= n; ++i) {
            size_t before = fires.size();
            scheduler->update(dt);
            if (fires.size() != before)
                at.push_back(i);
        }
        return at;
    }
    Scheduler::Callback record()
    {
        return [this](float dt) { fires.push_back(dt); };
    }

    RefPtr<Scheduler> scheduler;
    RefPtr<Target> target;
    std::vector<float> fires;
};

// One timer and the ticks at which it should fire. The repeat count is the number of calls after
// the first, so 2 means three calls and 0 means one.
struct FireCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    float dt;
    int ticks;
    std::vector<int> expected;
};

class TimerFiring : public SchedulerTest, public ::testing::WithParamInterface<FireCase> { };

TEST_P(TimerFiring, FiresOnTheFirstTickAtWhichItIsDue)
{
    const auto& c = GetParam();
    scheduler->schedule(target, "t", record(), c.interval, c.repeat, c.delay, false);
    EXPECT_EQ(run(c.ticks, c.dt), c.expected);
}

constexpr unsigned kForever = Scheduler::kRepeatForever;

// With a delay of 0.25 and frames of 0.05 the first call comes at tick 5, then every 0.1, or two
// ticks, at 7 and 9, where repeat 2 is used up. Time beyond the interval is not carried over: at
// 0.03 a frame, 0.05 is passed at tick 2 with 0.06, and the next call is at 4, then 6 and 8; a
// carried rest would bring one at tick 5. A frame of 0.35 spans three intervals of 0.1 and still
// gives one call.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerFiring,
    ::testing::Values(FireCase{"everyTick", 0, kForever, 0, 1.0f / 60, 4, {1, 2, 3, 4}},
                      // Sixty 1/60 s frames are one second, float sums notwithstanding.
                      FireCase{"oneSecondAt60fps", 1.0f, kForever, 0, 1.0f / 60, 181, {60, 120, 180}},
                      FireCase{"tenthAt60fps", 0.1f, kForever, 0, 1.0f / 60, 18, {6, 12, 18}},
                      FireCase{"intervalBetweenFrames", 0.05f, kForever, 0, 0.03f, 8, {2, 4, 6, 8}},
                      FireCase{"longFrameFiresOnce", 0.1f, kForever, 0, 0.35f, 3, {1, 2, 3}},
                      FireCase{"repeatTwoFiresThrice", 0.1f, 2, 0, 0.1f, 6, {1, 2, 3}},
                      FireCase{"repeatZeroFiresOnce", 0.1f, 0, 0, 0.1f, 4, {1}},
                      FireCase{"delayThenInterval", 0.1f, 2, 0.25f, 0.05f, 20, {5, 7, 9}},
                      FireCase{"onceAfterDelay", 0, 0, 0.05f, 1.0f / 60, 10, {3}},
                      FireCase{"onceWithoutDelay", 0, 0, 0, 1.0f / 60, 3, {1}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SchedulerTest, CallbackGetsTheTimeSinceItLastFired)
{
    // The callback receives the summed time, 0.12, and neither the interval of 0.1 nor the length
    // of the last frame.
    scheduler->schedule(target, "t", record(), 0.1f, false);
    run(3, 0.04f); // 0.04, 0.08, 0.12: fires at the third
    run(3, 0.06f); // 0.06, 0.12: fires at the second, then 0.06
    ASSERT_EQ(fires.size(), 2u);
    EXPECT_NEAR(fires[0], 0.12f, 1e-5);
    EXPECT_NEAR(fires[1], 0.12f, 1e-5);
}

TEST_F(SchedulerTest, TimerAddedDuringATickStartsOnTheNextTick)
{
    std::vector<std::string> calls;
    scheduler->schedule(
        target, "outer",
        [&](float) {
            calls.push_back("outer");
            // The outer timer runs on each tick; without this check it would replace the inner one
            // every time.
            if (!scheduler->isScheduled("inner", target))
                scheduler->schedule(
                    target, "inner",
                    [&](float dt) {
                        calls.push_back("inner");
                        fires.push_back(dt);
                    },
                    0, false);
        },
        0, 0, 0, false);
    // The two frame lengths differ widely so that the inner timer's first value shows which ticks
    // it counted: 0.01 is right, 0.51 would include the tick that added it.
    scheduler->update(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    scheduler->update(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
    // It did not count the tick it was added in.
    EXPECT_NEAR(fires.at(0), 0.01f, 1e-6);
}

TEST_F(SchedulerTest, UnschedulingFromItsOwnCallbackIsSafe)
{
    int count = 0;
    scheduler->schedule(
        target, "self",
        [&](float) {
            ++count;
            scheduler->unschedule("self", target);
            // Finds its own timer already removed and must cope with that. It also takes away the
            // sibling, which has the same target and comes later in the tick.
            scheduler->unscheduleAllForTarget(target);
        },
        0, false);
    scheduler->schedule(target, "sibling", record(), 0, false);
    run(3);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(fires.empty()); // removed before its turn in the same tick
    EXPECT_EQ(scheduler->timerCount(), 0u);
}

TEST_F(SchedulerTest, TargetReleasingItselfFromItsCallbackIsDestroyedAfterTheTick)
{
    // The delayed-post pattern: the pending post owns itself until it fires.
    int destroyed = 0;
    Target* post = Target::create(&destroyed);
    // This reference stands for the post owning itself. After the drain it is the only one, and
    // scheduling adds the scheduler's.
    post->retain();
    AutoreleasePool::shared().drain();
    scheduler->schedule(
        post, "fire",
        [&, post](float) {
            fires.push_back(0);
            scheduler->unscheduleAllForTarget(post);
            // Gives up the post's own reference after its timer was removed. The object must still
            // outlive the callback, so the scheduler may let go only once the call has returned.
            post->release();
            EXPECT_EQ(destroyed, 0); // the scheduler still holds it while it runs
        },
        0.05f, false);
    run(10);
    EXPECT_EQ(fires.size(), 1u);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(SchedulerTest, ReschedulingInsideItsCallbackReplacesTheTimer)
{
    int count = 0;
    scheduler->schedule(
        target, "t",
        [&](float) {
            ++count;
            // The key is the same, so this replaces the timer whose callback is running. The new
            // one starts on the next tick and fires on ticks 2 and 3.
            scheduler->schedule(target, "t", record(), 0, false);
        },
        0, false);
    run(3);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(fires.size(), 2u);
    EXPECT_EQ(scheduler->timerCount(), 1u);
}

TEST_F(SchedulerTest, PausedTargetsNeitherFireNorAccumulate)
{
    scheduler->schedule(target, "t", record(), 0.1f, false);
    // The third tick leaves 0.05 counted toward the next call, and the pause must keep that
    // amount.
    run(3, 0.05f); // fires at 2
    scheduler->pauseTarget(target);
    EXPECT_TRUE(scheduler->isTargetPaused(target));
    EXPECT_TRUE(run(10, 0.05f).empty());
    scheduler->resumeTarget(target);
    // 0.05 was counted before the pause; one more frame makes 0.1.
    EXPECT_EQ(run(2, 0.05f), (std::vector<int>{1}));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimers)
{
    std::vector<std::string> order;
    RefPtr<Target> a = Target::create();
    RefPtr<Target> b = Target::create();
    scheduler->schedule(
        target, "timer", [&](float) { order.push_back("timer"); }, 0, false);
    scheduler->scheduleUpdate(
        a, 5, [&](float) { order.push_back("a5"); }, false);
    // Added after the update with priority 5 but expected before it: the lower number runs first.
    // The timer was added before both and still comes last.
    scheduler->scheduleUpdate(
        b, -3, [&](float) { order.push_back("b-3"); }, false);
    scheduler->update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"b-3", "a5", "timer"}));
    scheduler->unscheduleUpdate(b);
    order.clear();
    scheduler->update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"a5", "timer"}));
}

TEST_F(SchedulerTest, ScheduledTargetIsRetainedUntilUnscheduled)
{
    int destroyed = 0;
    Target* t = Target::create(&destroyed);
    scheduler->schedule(t, "t", record(), 1, false);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(destroyed, 0);
    // The scheduler holds the last reference, so the target is gone when this returns and must not
    // be used again. Outside a tick nothing delays that.
    scheduler->unschedule("t", t);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(SchedulerTest, ThrowingCallbackIsLoggedAndTheTickGoesOn)
{
    auto capture = Log::capture();
    scheduler->schedule(
        target, "bad", [](float) { throw std::runtime_error("boom"); }, 0, false);
    // Added after the throwing timer so that it comes later in each tick; two fires in two ticks
    // show that the exception skipped nothing and ended nothing.
    scheduler->schedule(target, "good", record(), 0, false);
    run(2);
    EXPECT_EQ(fires.size(), 2u);
    EXPECT_TRUE(capture->contains("boom"));
}

TEST_F(SchedulerTest, UnscheduleAllDuringATickStopsEverythingAfterIt)
{
    RefPtr<Target> other = Target::create();
    scheduler->schedule(
        target, "killer", [&](float) { scheduler->unscheduleAll(); }, 0, false);
    // A different target, added after the killer: it must not fire even in the first tick, in
    // which its turn was still to come.
    scheduler->schedule(other, "victim", record(), 0, false);
    run(2);
    EXPECT_TRUE(fires.empty());
    EXPECT_EQ(scheduler->timerCount(), 0u);
}

} // namespace

namespace {

// How long a frame loop may sleep: until the soonest timer, never past a per-frame
// update, and paused targets do not count.
TEST_F(SchedulerTest, SaysHowLongUntilSomethingIsDue)
{
    RefPtr<Target> other = Target::create();
    // Each case arranges its timers, runs some frames of 0.1 s and states the time left: with
    // timers of 1.0 and 0.5 and one frame run, 0.4 is the smaller rest. While a delay is running
    // it counts in place of the interval, so 2.0 less five frames is 1.5.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int ticks; // frames of 0.1 s run after arranging
        double expected;
    } cases[] = {
        {"nothing scheduled", [] {}, 0, Scheduler::kNothingDue},
        {"a 1 s timer, 0.3 s in", [&] { scheduler->schedule(target, "a", record(), 1.0f, false); }, 3, 0.7},
        {"the sooner of two timers",
         [&] {
             scheduler->schedule(target, "a", record(), 1.0f, false);
             scheduler->schedule(other, "b", record(), 0.5f, false);
         },
         1, 0.4},
        {"a delay first",
         [&] { scheduler->schedule(target, "a", record(), 0.2f, Scheduler::kRepeatForever, 2.0f, false); }, 5, 1.5},
        {"every frame", [&] { scheduler->schedule(target, "a", record(), 0.0f, false); }, 1, 0.0},
        {"a per-frame update", [&] { scheduler->scheduleUpdate(target, 0, record(), false); }, 1, 0.0},
        {"a paused target's timer",
         [&] {
             scheduler->schedule(target, "a", record(), 0.0f, false);
             scheduler->pauseTarget(target);
         },
         1, Scheduler::kNothingDue},
        {"a timer that fired its last", [&] { scheduler->scheduleOnce(target, "a", record(), 0.1f, false); }, 2,
         Scheduler::kNothingDue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scheduler->unscheduleAll();
        // Cases share one scheduler, and the paused one leaves its target paused; the case after
        // it needs that target to fire.
        scheduler->resumeTarget(target);
        c.arrange();
        run(c.ticks, 0.1f);
        EXPECT_NEAR(scheduler->secondsUntilDue(), c.expected, 1e-5);
    }
    scheduler->unscheduleAll();
    // The one update a caller says is quiet (the director's action manager) does not count.
    scheduler->scheduleUpdate(target, 0, record(), false);
    scheduler->schedule(other, "b", record(), 2.0f, false);
    // Naming the target leaves out its per-frame update, which would otherwise make the answer 0;
    // the 2 s timer then decides.
    EXPECT_NEAR(scheduler->secondsUntilDue(target), 2.0, 1e-5);
}

} // namespace
