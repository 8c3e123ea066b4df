// Background and foreground, and the event hub's listener.

#include "AppTestSupport.h"

#include "app/EventsListner.h"
#include "engine/QEngine.h"
#include "host/exports/Callbacks.h"
#include "events/KVNotificationsCenter.h"
#include "events/NotificationNames.h"
#include "stage/Director.h"
#include "stage/Node.h"
#include "stage/NotificationCenter.h"
#include "stage/AutoreleasePool.h"
#include "stage/SimulationClock.h"
#include "stage/SpriteFrameCache.h"
#include "stage/TextureCache.h"

namespace apptest {
namespace {

// One main loop step in seconds, used as the tolerance for times that can only fall on a frame.
constexpr double Frame = 1.0 / 60;

// When each post of a name arrived, in simulated seconds.
class Arrivals {
public:
    explicit Arrivals(const char* name)
        : m_target(stage::Node::create())
    {
        // The callback holds this object's address, so an Arrivals has to stay where it was made
        // until its destructor takes the observer off.
        stage::NotificationCenter::shared().addObserver(
            m_target, name, [this](stage::Ref*) { times.push_back(stage::SimulationClock::shared().elapsed()); });
    }
    ~Arrivals() { stage::NotificationCenter::shared().removeAllObservers(m_target); }
    std::vector<double> times;

private:
    stage::RefPtr<stage::Node> m_target;
};

class LifecycleTest : public AppTest {
protected:
    // Counts the director's cache purges: the texture reload purges once.
    void SetUp() override
    {
        AppTest::SetUp();
        // Added after the base set-up, whose restart leaves a pristine director. The hook captures
        // the fixture, so TearDown has to remove it before the fixture goes.
        m_hook = stage::Director::sharedDirector()->addPurgeCachedDataHook(
            [this] { purges.push_back(stage::SimulationClock::shared().elapsed()); });
    }
    void TearDown() override
    {
        stage::Director::sharedDirector()->removePurgeCachedDataHook(m_hook);
        AppTest::TearDown();
    }
    std::vector<double> purges;

private:
    int m_hook = 0;
};

TEST_F(LifecycleTest, BackgroundStopsTheAnimationAndTheTimers)
{
    CountingApp* launched = start();
    run(1.0);
    launched->enterBackground();
    EXPECT_TRUE(log->contains("enter background called"));
    EXPECT_FALSE(stage::Director::sharedDirector()->isAnimating());

    // The start-up wait does not run on while the app is away.
    run(5.0);
    EXPECT_EQ(launched->postProcessFinishedCalls, 0);
    launched->enterForeground();
    // The 1.0 s before the background and these 2.1 s make the 3.1 s that runPastStartUp allows;
    // the 5.0 s away add nothing.
    run(2.1);
    EXPECT_EQ(launched->postProcessFinishedCalls, 1);
}

TEST_F(LifecycleTest, ForegroundLeadsToExactlyOneTextureReloadAfterThreeAndAFifthSeconds)
{
    CountingApp* launched = start();
    runPastStartUp();
    launched->enterBackground();
    run(30.0);

    // Observing starts only after the time away, so both lists hold just what the return to the
    // foreground causes.
    Arrivals foreground(APPLICATION_DID_ENTER_FOREGROUND);
    Arrivals reload(RELOAD_TEXTURES_NOTIFICATION);
    double restarted = now();
    launched->enterForeground();
    EXPECT_TRUE(stage::Director::sharedDirector()->isAnimating());
    run(10.0);

    ASSERT_EQ(foreground.times.size(), 1u);
    EXPECT_NEAR(foreground.times[0] - restarted, 0.2, Frame + 1e-9);
    ASSERT_EQ(reload.times.size(), 1u);
    // The reload comes 3 s after the foreground post, which itself comes 0.2 s after the call.
    // Each of the two waits can end a frame off, hence two frames of tolerance; the 1e-9 absorbs
    // floating-point error.
    EXPECT_NEAR(reload.times[0] - restarted, 3.2, 2 * Frame + 1e-9);
    ASSERT_EQ(purges.size(), 1u);
    // Exact equality holds because the purge happens while the reload post is being delivered, and
    // the clock moves only between frames.
    EXPECT_DOUBLE_EQ(purges[0], reload.times[0]);
}

TEST_F(LifecycleTest, AForegroundWithoutABackgroundTripIsIgnored)
{
    CountingApp* launched = start();
    Arrivals foreground(APPLICATION_DID_ENTER_FOREGROUND);
    launched->enterForeground();
    // Longer than the 3.2 s a real return needs for its reload, so a wrongly started one would
    // show up here.
    run(4.0);
    EXPECT_TRUE(foreground.times.empty());
    EXPECT_TRUE(purges.empty());
}

TEST_F(LifecycleTest, TextureReloadDropsUnusedSpriteFramesAndKeepsUsedOnes)
{
    // The listener must exist before the post below, because it is what answers the reload.
    EventsListner::getInstance();
    auto* frames = stage::SpriteFrameCache::getInstance();
    const uint8_t pixel[4] = {255, 0, 0, 255};
    stage::Texture2D* texture = stage::TextureCache::getInstance()->addRGBA("lifecycle-test-pixel", pixel, 1, 1);
    stage::RefPtr<stage::SpriteFrame> kept = stage::SpriteFrame::createWithTexture(texture, stage::Rect(0, 0, 4, 4));
    frames->addSpriteFrame(kept, "kept-frame");
    frames->addSpriteFrame(stage::SpriteFrame::createWithTexture(texture, stage::Rect(0, 0, 4, 4)), "unused-frame");
    // The pool still holds a reference to the new frames, which would make both look used. After
    // the drain only the cache holds the unused one, while `kept` holds the other as well.
    stage::AutoreleasePool::shared().drain();

    // Delivered inside this call, so the checks follow without running a frame.
    stage::NotificationCenter::shared().postNotification(RELOAD_TEXTURES_NOTIFICATION);

    EXPECT_EQ(frames->getSpriteFrameByName("kept-frame"), kept.get());
    EXPECT_EQ(frames->getSpriteFrameByName("unused-frame"), nullptr);
    EXPECT_EQ(purges.size(), 1u);
    // Both caches are shared by the whole process; the next test must not find these entries.
    frames->removeSpriteFrames();
    stage::TextureCache::getInstance()->removeTextureForKey("lifecycle-test-pixel");
}

TEST_F(LifecycleTest, StartSignalBeginsTheWorkoutTheRunScreenSetUp)
{
    start();
    runPastStartUp();
    ASSERT_EQ(app()->getStartupReport().store, StoreStatus::Ready);
    QEngine* engine = QEngine::sharedObject();
    engine->initializeWorkout(1);
    // Makes sure that the running state seen later comes from the notification and not from the
    // set-up.
    ASSERT_EQ(engine->getWorkoutState(), WorkoutNotStarted);

    stage::NotificationCenter::shared().postNotification(START_TRAINING_NOTIFICATION);
    EXPECT_EQ(engine->getWorkoutState(), WorkoutRunning);
    // The engine outlives the test: leave it with no workout.
    engine->setWorkoutState(WorkoutFinished);
    engine->setTrainingLog(nullptr);
}

TEST_F(LifecycleTest, ListenerIsOneObjectObservingForTheWholeProcess)
{
    EventsListner* listener = EventsListner::getInstance();
    EXPECT_EQ(EventsListner::getInstance(), listener);
    auto& centre = stage::NotificationCenter::shared();
    for (const char* name : {START_TRAINING_NOTIFICATION, APPLICATION_DID_ENTER_FOREGROUND,
                             RELOAD_TEXTURES_NOTIFICATION, FULL_SCREEN_ADVERT_CLOSED})
        EXPECT_TRUE(centre.hasObserver(listener, name)) << name;

    centre.postNotification(FULL_SCREEN_ADVERT_CLOSED);
    EXPECT_TRUE(log->contains("full-screen advert closed"));
}

// One row of the table: the label of the test, the host callback to call and the notification it
// must lead to.
struct HostEventCase {
    const char* callback;
    void (*call)();
    const char* name;
};

// GoogleTest finds this by its name and argument type; without it a failure would print the struct
// as raw bytes.
void PrintTo(const HostEventCase& c, std::ostream* out) { *out << c.callback; }

class HostEventTest : public AppTest, public ::testing::WithParamInterface<HostEventCase> { };

// Host callbacks that only report an event: the notification comes from the main
// loop a few frames later, once for each report.
TEST_P(HostEventTest, CallbackPostsItsNameFromTheMainLoop)
{
    const HostEventCase& c = GetParam();
    start();
    Arrivals arrivals(c.name);
    double called = now();
    c.call();
    EXPECT_TRUE(arrivals.times.empty()) << "not inside the callback";
    // A second report before any frame has run: two posts must come out, not one merged post.
    c.call();
    run(0.2);
    ASSERT_EQ(arrivals.times.size(), 2u);
    // No frame ran between the two calls, so both posts are measured from the same moment. They
    // are due after 0.05 s, which is 3 frames, well inside the 12 frames run.
    for (double at : arrivals.times)
        EXPECT_NEAR(at - called, 0.05, Frame + 1e-9);
}

// The callback's name becomes the end of the test's name, so each row needs a different one,
// without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, HostEventTest,
    ::testing::Values(
        HostEventCase{"applicationBecameActive", &exports::PlatformUtils::applicationBecameActive,
                      APP_BECOME_ACTIVE_NOTIFICATION},
        HostEventCase{"achievmentDismissed", &exports::TrackingSystems::achievmentDismissed, M_POINTS_ACTIVITY_CLOSED},
        HostEventCase{"appboyDismissed", &exports::TrackingSystems::appboyDismissed, APP_BOY_CLOSED_NOTIFICATION},
        HostEventCase{"fullScreenDissmised", &exports::AdvertUtils::fullScreenDissmised, FULL_SCREEN_ADVERT_CLOSED}),
    [](const auto& testInfo) { return std::string(testInfo.param.callback); });

TEST_F(LifecycleTest, ClosedFullScreenAdvertReachesTheListener)
{
    EventsListner::getInstance();
    exports::AdvertUtils::fullScreenDissmised();
    EXPECT_FALSE(log->contains("full-screen advert closed"));
    // Six frames, enough for the 0.05 s delay of a host event.
    run(0.1);
    EXPECT_TRUE(log->contains("full-screen advert closed"));
}

} // namespace
} // namespace apptest
