/*
 * Steps the Director frame by frame and checks what a frame does and in which order. Scene changes
 * are requests: a frame first ticks timers and then applies them, so a change shows after the next
 * call of frames. Recording scenes write their lifecycle calls to the fixture's journal, which the
 * tests compare as a whole list and clear between steps. Other tests cover the stopped and paused
 * states, ending, resetting, and how long the Director may sleep until its next work.
 */
#include "StageFixture.h"

#include "stage/ActionManager.h"
#include "stage/LayerColor.h"
#include "stage/MoveBy.h"
#include "stage/Scheduler.h"
#include "stage/SimulationClock.h"
#include "stage/TouchDispatcher.h"

#include <gtest/gtest.h>

using namespace stage;
using namespace stagetest;

namespace {

class DirectorTest : public StageTest {
protected:
    // The scene writes to the journal under this name, its destruction included.
    RecordingScene* scene(const char* name) { return RecordingScene::create(&journal, name); }
};

// Reports its own destruction through a flag of the caller's. The destructor writes through the
// pointer that init stored, so the flag must outlive the object.
class Probe : public Ref {
    STAGE_CREATABLE
public:
    static Probe* create(bool* gone) { return stage::create<Probe>(gone); }
    ~Probe() override { *m_gone = true; }

protected:
    Probe() = default;
    bool init(bool* gone)
    {
        m_gone = gone;
        return true;
    }
    bool* m_gone = nullptr;
};

TEST_F(DirectorTest, AutoreleasedObjectNobodyRetainsIsGoneAfterTheFrame)
{
    director()->runWithScene(Scene::create());
    frames(1);
    bool gone = false;
    // The result is dropped on purpose: no one retains the object, so it lasts until the frame's
    // end releases it.
    Probe::create(&gone);
    EXPECT_FALSE(gone);
    frames(1);
    EXPECT_TRUE(gone);

    // Also with the animation stopped, as in the background.
    director()->stopAnimation();
    gone = false;
    Probe::create(&gone);
    frames(1);
    EXPECT_TRUE(gone);
}

// Stopping holds back timers while simulated time runs on: 30 frames of 1/60 s move the clock by
// 0.5 s. The missed ticks are not made up for, as the first frame after the restart fires the
// timer once.
TEST_F(DirectorTest, StoppedAnimationTicksNothingButTheClock)
{
    RefPtr<Scene> s = Scene::create();
    director()->runWithScene(s);
    frames(1);
    int fired = 0;
    s->schedule("t", [&](float) { ++fired; });
    double before = SimulationClock::shared().elapsed();

    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    frames(30);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(SimulationClock::shared().elapsed() - before, 0.5, 1e-6);

    director()->startAnimation();
    frames(1);
    EXPECT_EQ(fired, 1);
}

// Unlike a stop, this is about a pause: the scene handed over before it still becomes the running
// one, while the timer waits for resume.
TEST_F(DirectorTest, PausedDirectorChangesScenesButTicksNoTimer)
{
    RefPtr<Scene> s = Scene::create();
    director()->runWithScene(s);
    director()->pause();
    int fired = 0;
    s->schedule("t", [&](float) { ++fired; });
    frames(3);
    EXPECT_EQ(director()->getRunningScene(), s.get());
    EXPECT_EQ(fired, 0);
    director()->resume();
    frames(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(DirectorTest, SceneChangesWithoutTransitionCallInOrder)
{
    RefPtr<Scene> a = scene("A");
    director()->runWithScene(a);
    EXPECT_EQ(director()->getRunningScene(), nullptr); // applied by the frame
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), a.get());
    EXPECT_EQ(journal, (Journal{"A:enter", "A:enterDone"}));

    journal.clear();
    // A pushed-over scene exits but gets no cleanup, because it is to come back.
    director()->pushScene(scene("B"));
    frames(1);
    EXPECT_EQ(journal, (Journal{"A:exitStart", "A:exit", "B:enter", "B:enterDone"}));
    EXPECT_EQ(director()->getScenesCount(), 2u);

    journal.clear();
    // A replaced scene is cleaned up before the new one enters, and destroyed after that one has
    // fully entered. The pop below keeps the same order.
    director()->replaceScene(scene("C"));
    frames(1);
    EXPECT_EQ(journal, (Journal{"B:exitStart", "B:exit", "B:cleanup", "C:enter", "C:enterDone", "B:destroyed"}));

    journal.clear();
    director()->popScene();
    frames(1);
    EXPECT_EQ(journal, (Journal{"C:exitStart", "C:exit", "C:cleanup", "A:enter", "A:enterDone", "C:destroyed"}));
    EXPECT_EQ(director()->getScenesCount(), 1u);
}

// Since the push does no cleanup, the timer merely rests. Of the three frames the first ticks it
// and the other two do not; of the two after the pop, the second does, which gives 2.
TEST_F(DirectorTest, PushedOverSceneKeepsItsTimersForTheReturn)
{
    RefPtr<Scene> a = Scene::create();
    director()->runWithScene(a);
    frames(1);
    int fired = 0;
    a->schedule("t", [&](float) { ++fired; });
    director()->pushScene(Scene::create());
    frames(3); // the tick of the first frame still ran before the push applied
    EXPECT_EQ(fired, 1);
    director()->popScene();
    frames(2); // the pop applies after the first frame's tick
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(a->isScheduled("t"));
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsAndReleasesEverything)
{
    director()->runWithScene(scene("A"));
    frames(1);
    journal.clear();
    director()->popScene();
    // The end is known at once, but the scene's exit calls wait for the next frame.
    EXPECT_TRUE(director()->isEnded());
    frames(1);
    EXPECT_EQ(journal, (Journal{"A:exitStart", "A:exit", "A:cleanup", "A:destroyed"}));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getScenesCount(), 0u);
}

TEST_F(DirectorTest, EndReleasesScenesBelowTheRunningOneToo)
{
    director()->runWithScene(scene("A"));
    director()->pushScene(scene("B"));
    frames(1);
    journal.clear();
    director()->end();
    frames(1);
    // A lies below the running scene, so it gets a cleanup without exit calls. Both cleanups come
    // before either scene is destroyed.
    EXPECT_EQ(journal, (Journal{"B:exitStart", "B:exit", "B:cleanup", "A:cleanup", "B:destroyed", "A:destroyed"}));
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
}

TEST_F(DirectorTest, WindowSizeComesFromTheView)
{
    EXPECT_EQ(director()->getWinSize(), Size(480, 800));
    // From here on the Director reports the design size, not the 480 x 800 it began with. The
    // scene and layers are created after this line and take their default size from it.
    view->setDesignResolutionSize(320, 480, ResolutionPolicy::ShowAll);
    EXPECT_EQ(director()->getWinSize(), Size(320, 480));
    EXPECT_EQ(director()->getVisibleSize(), view->getVisibleSize());
    EXPECT_EQ(view->getTouchDispatcher(), director()->getTouchDispatcher());

    RefPtr<Scene> s = Scene::create();
    RefPtr<Layer> layer = Layer::create();
    RefPtr<LayerColor> color = LayerColor::create({10, 20, 30, 40});
    RefPtr<LayerColor> bar = LayerColor::create({1, 2, 3, 4}, 100, 2);
    EXPECT_EQ(s->getContentSize(), Size(320, 480));
    EXPECT_EQ(layer->getContentSize(), Size(320, 480));
    EXPECT_EQ(color->getContentSize(), Size(320, 480));
    EXPECT_EQ(color->getColor4B(), Color4B(10, 20, 30, 40));
    // The alpha of the colour doubles as the layer's opacity.
    EXPECT_EQ(color->getOpacity(), 40);
    EXPECT_EQ(bar->getContentSize(), Size(100, 2));
    // Placed by the lower-left corner though the anchor is the centre.
    EXPECT_EQ(s->getAnchorPoint(), Point(0.5f, 0.5f));
    // Were the centre anchor applied to the position, the box would begin at (-160, -240).
    EXPECT_EQ(s->boundingBox(), Rect(0, 0, 320, 480));
}

// The first purge reaches both hooks and the second just the one still registered, giving 1 and 2.
// The hooks hold references to locals, so both must be removed before the test returns.
TEST_F(DirectorTest, PurgeCachedDataCallsTheRegisteredHooks)
{
    int a = 0, b = 0;
    int idA = director()->addPurgeCachedDataHook([&] { ++a; });
    int idB = director()->addPurgeCachedDataHook([&] { ++b; });
    director()->purgeCachedData();
    director()->removePurgeCachedDataHook(idA);
    director()->purgeCachedData();
    director()->removePurgeCachedDataHook(idB);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(DirectorTest, ResetLeavesAPristineDirector)
{
    RefPtr<Scene> s = scene("A");
    director()->runWithScene(s);
    frames(1);
    // Added after the frame and never ticked, so the scene is still at x 0 when it is run again
    // below.
    s->runAction(MoveBy::create(5, {1, 1}));
    s->schedule("t", [](float) {});
    director()->stopAnimation();
    director()->setAnimationInterval(0.5f);
    director()->setContentScaleFactor(2);
    // Kept to check that reset empties this scheduler and does not swap it for another, so
    // pointers to it stay valid.
    Scheduler* scheduler = director()->getScheduler();

    director()->reset();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getScenesCount(), 0u);
    EXPECT_EQ(director()->getActionManager()->numberOfRunningActions(), 0u);
    EXPECT_EQ(scheduler->timerCount(), 0u);
    EXPECT_EQ(director()->getScheduler(), scheduler);
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_FALSE(director()->isEnded());
    EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1.0f / 60);
    EXPECT_EQ(director()->getContentScaleFactor(), 1);
    EXPECT_EQ(director()->getOpenGLView(), nullptr);
    EXPECT_FALSE(s->isRunning());

    // And it still runs actions afterwards.
    director()->runWithScene(s);
    frames(1);
    // Lasts exactly one frame, so a single frame carries the scene the whole 3 to the right.
    s->runAction(MoveBy::create(1.0f / 60, {3, 0}));
    frames(1);
    EXPECT_EQ(s->getPositionX(), 3);
}

} // namespace

namespace {

// A scene change or a running action needs the next frame; a scene left alone
// needs one only when its timer is due.
TEST_F(DirectorTest, SaysWhenTheNextFrameHasWork)
{
    RefPtr<Scene> scene = Scene::create();
    director()->runWithScene(scene);
    EXPECT_EQ(director()->secondsUntilNextTick(), 0.0) << "the scene change is due";
    frames(1);
    EXPECT_GE(director()->secondsUntilNextTick(), Scheduler::kNothingDue) << "nothing ticks";

    LayerColor* layer = LayerColor::create({0, 0, 0, 255}, 10, 10);
    scene->addChild(layer);
    layer->schedule(
        "later", [](float) {}, 2.0f);
    // Six frames of 0.1 s use up 0.6 of the timer's 2 seconds, leaving 1.4. The tolerance covers
    // rounding in the summed steps.
    frames(6, 0.1f);
    EXPECT_NEAR(director()->secondsUntilNextTick(), 1.4, 1e-4);

    layer->runAction(MoveBy::create(1.0f, {10, 0}));
    EXPECT_EQ(director()->secondsUntilNextTick(), 0.0) << "an action moves every frame";
    // 70 frames are about 1.17 s, enough to end the one-second action. With the 0.6 s before, that
    // makes about 1.77 s, so the timer is still ahead and the answer stays above zero.
    frames(70);
    EXPECT_GT(director()->secondsUntilNextTick(), 0.0) << "the action ended";

    // The timer is still pending, but a paused Director would not fire it, so it gives no reason
    // to wake.
    director()->pause();
    EXPECT_GE(director()->secondsUntilNextTick(), Scheduler::kNothingDue) << "paused, no timer fires";
    director()->resume();
}

} // namespace
