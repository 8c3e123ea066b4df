// Delayed posts through the scheduler.

#include "events/KVNotificationsCenter.h"
#include "events/NotificationNames.h"
#include "stage/AutoreleasePool.h"
#include "stage/Director.h"
#include "stage/NotificationCenter.h"
#include "stage/Scheduler.h"
#include "stage/SimulationClock.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct Observer : stage::Ref { };

// Simulated time starts at zero in SetUp, and the observer notes the elapsed time at which a
// notification reaches it. Nothing here sleeps: time moves when frames() steps the director.
class DelayedPost : public ::testing::Test {
protected:
    void SetUp() override
    {
        stage::SimulationClock::shared().reset(1700000000.0);
        stage::Director::sharedDirector()->reset();
        // The new object starts with one reference, which the autorelease hands to the pool;
        // m_observer holds its own, so the observer outlives a drain of the pool.
        m_observer = new Observer();
        m_observer->autorelease();
        stage::NotificationCenter::shared().addObserver(m_observer, START_TRAINING_NOTIFICATION, [this](stage::Ref*) {
            m_times.push_back(stage::SimulationClock::shared().elapsed());
        });
    }
    void TearDown() override
    {
        // The handler captures this and the center is shared, so it has to be unregistered before
        // the fixture goes away.
        stage::NotificationCenter::shared().removeAllObservers(m_observer);
        stage::Director::sharedDirector()->reset();
        stage::AutoreleasePool::shared().drain();
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            stage::Director::sharedDirector()->mainLoop(1.0f / 60);
    }
    stage::RefPtr<Observer> m_observer;
    std::vector<double> m_times;
};

} // namespace

// Two frames come to 0.033 s, short of the 0.05 s delay, and ten more reach 0.2 s. A post is
// delivered on a frame, hence the tolerance of one frame.
TEST_F(DelayedPost, ArrivesOnceAFewFramesLaterNotDuringTheCall)
{
    KVNotificationsCenter::postKvNotification(START_TRAINING_NOTIFICATION);
    EXPECT_TRUE(m_times.empty());
    EXPECT_EQ(KVNotificationsCenter::pendingCount(), 1);
    frames(2);
    EXPECT_TRUE(m_times.empty());
    frames(10);
    ASSERT_EQ(m_times.size(), 1u);
    EXPECT_NEAR(m_times[0], 0.05, 1.0 / 60 + 1e-6);
    EXPECT_EQ(KVNotificationsCenter::pendingCount(), 0);
}

// Ten frames (0.167 s) pass the default delay of both plain posts, and 60 more (1.167 s in all)
// pass the 1.0 s one.
TEST_F(DelayedPost, EachPostIsDeliveredOnItsOwn)
{
    KVNotificationsCenter::postKvNotification(START_TRAINING_NOTIFICATION);
    KVNotificationsCenter::postKvNotification(START_TRAINING_NOTIFICATION);
    KVNotificationsCenter::postKvNotificationWithDelay(START_TRAINING_NOTIFICATION, 1.0);
    frames(10);
    EXPECT_EQ(m_times.size(), 2u);
    frames(60);
    ASSERT_EQ(m_times.size(), 3u);
    EXPECT_NEAR(m_times[2], 1.0, 1.0 / 60 + 1e-6);
}

TEST_F(DelayedPost, APostWhoseObserverLeftReachesNobodyAndLeavesNothingBehind)
{
    KVNotificationsCenter::postKvNotification(START_TRAINING_NOTIFICATION);
    stage::NotificationCenter::shared().removeAllObservers(m_observer);
    frames(10);
    EXPECT_TRUE(m_times.empty());
    EXPECT_EQ(KVNotificationsCenter::pendingCount(), 0);
    EXPECT_EQ(stage::Director::sharedDirector()->getScheduler()->timerCount(), 0u);
}

TEST_F(DelayedPost, AnInstanceIsLetGoOnceItFiredEvenWhenAHandlerThrows)
{
    stage::RefPtr<Observer> thrower = new Observer();
    // Drops the reference from new, which leaves the RefPtr as the owner.
    thrower->release();
    stage::NotificationCenter::shared().addObserver(thrower, DELETE_ALL_LOGS_NOTIFICATION,
                                                    [](stage::Ref*) { throw std::runtime_error("handler failed"); });
    for (const char* name : {START_TRAINING_NOTIFICATION, DELETE_ALL_LOGS_NOTIFICATION}) {
        stage::RefPtr<KVNotificationsCenter> post = KVNotificationsCenter::create();
        // Draining gives up the reference create() left in the pool, so the count starts at
        // exactly 1 and later changes come from the pending post.
        stage::AutoreleasePool::shared().drain();
        ASSERT_EQ(post->getReferenceCount(), 1u);
        post->postDelayedNotification(name, 0.05);
        EXPECT_EQ(post->getMessage(), name);
        EXPECT_GT(post->getReferenceCount(), 1u) << name << ": the pending post owns it";
        frames(10);
        EXPECT_EQ(post->getReferenceCount(), 1u) << name << ": only the test holds it now";
        EXPECT_EQ(KVNotificationsCenter::pendingCount(), 0) << name;
    }
    // Of the two passes, the START_TRAINING_NOTIFICATION one reaches m_observer; the other goes to
    // the throwing handler.
    EXPECT_EQ(m_times.size(), 1u);
    stage::NotificationCenter::shared().removeAllObservers(thrower);
}
