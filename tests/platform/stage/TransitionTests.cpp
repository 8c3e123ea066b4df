/*
 * Runs scene transitions on the fixture's director frame by frame and checks what the scenes go
 * through on push, replace and pop. The recording scenes write their lifecycle events to one
 * shared journal, so a test clears it after its setup and then compares the whole sequence, order
 * included. A transition is itself the running scene until its time is up; then the incoming scene
 * takes its place. The last test derives its own transition to show that a subclass can pick the
 * scene order and decide when to finish.
 */
#include "StageFixture.h"

#include "stage/CallFunc.h"
#include "stage/MoveTo.h"
#include "stage/Sequence.h"
#include "stage/TouchDispatcher.h"
#include "stage/TransitionMoveInR.h"

#include <gtest/gtest.h>

using namespace stage;
using namespace stagetest;

namespace {

class Transition : public StageTest {
protected:
    // The result is a raw pointer: a test that needs the scene later holds it in a RefPtr, and one
    // that expects a "destroyed" entry must not.
    RecordingScene* scene(const char* name) { return RecordingScene::create(&journal, name); }
    // The 0.2 s transitions of the app: applied in one frame, animated over twelve.
    void playTransition()
    {
        frames(1);
        ASSERT_NE(dynamic_cast<TransitionScene*>(director()->getRunningScene()), nullptr);
        // That makes twelve frames, eleven of them animation steps, so the transition must still
        // run; the thirteenth frame finishes it.
        frames(11);
        ASSERT_NE(dynamic_cast<TransitionScene*>(director()->getRunningScene()), nullptr) << "finished early";
        frames(1);
    }
};

TEST_F(Transition, PushWithTransitionKeepsTheOutgoingSceneForTheReturn)
{
    RefPtr<Scene> a = scene("A");
    director()->runWithScene(a);
    frames(1);
    int fired = 0;
    a->schedule("t", [&](float) { ++fired; });
    journal.clear();

    RefPtr<Scene> b = scene("B");
    director()->pushScene(TransitionMoveInR::create(0.2f, b));
    frames(1);
    EXPECT_EQ(journal, (Journal{"A:exitStart", "B:enter"}));
    frames(11);
    EXPECT_EQ(journal, (Journal{"A:exitStart", "B:enter"}));
    frames(1);
    EXPECT_EQ(journal, (Journal{"A:exitStart", "B:enter", "A:exit", "B:enterDone"}));
    EXPECT_EQ(director()->getRunningScene(), b.get());
    ASSERT_EQ(director()->getScenesCount(), 2u);
    EXPECT_EQ(director()->getScenesStack()[0].get(), a.get());
    EXPECT_EQ(director()->getScenesStack()[1].get(), b.get());
    // A kept its timer (it was not cleaned up); it is paused while B is shown.
    EXPECT_TRUE(a->isScheduled("t"));
    // A's timer may have fired before the push, so the count is taken now; the next five frames
    // must not change it.
    int firedWhileShown = fired;
    frames(5);
    EXPECT_EQ(fired, firedWhileShown);
}

TEST_F(Transition, ReplaceWithTransitionCleansUpAndReleasesTheOutgoingScene)
{
    // No RefPtr in the test holds A, so it can be destroyed once the transition lets go of it.
    director()->runWithScene(scene("A"));
    frames(1);
    journal.clear();
    director()->replaceScene(TransitionMoveInR::create(0.2f, scene("B")));
    playTransition();
    EXPECT_EQ(journal, (Journal{"A:exitStart", "B:enter", "A:exit", "A:cleanup", "B:enterDone", "A:destroyed"}));
    EXPECT_EQ(director()->getScenesCount(), 1u);
}

TEST_F(Transition, PopWithTransitionThroughTheStackPrimitives)
{
    RefPtr<Scene> a = scene("A");
    director()->runWithScene(a);
    director()->pushScene(scene("B"));
    frames(1);
    journal.clear();

    // The app's pop: drop the top, wrap the scene below, put the transition on top.
    director()->popSceneNoRun();
    ASSERT_EQ(director()->getScenesCount(), 1u);
    // B does not come back, so it is to be cleaned up on leaving, unlike A in the push test.
    director()->setSendCleanupToScene(true);
    // The top scene is A here, since B was dropped above; the transition takes A's slot, so the
    // stack stays at one scene.
    director()->replaceTopScene(TransitionMoveInR::create(0.2f, director()->getTopScene()));
    playTransition();

    EXPECT_EQ(journal, (Journal{"B:exitStart", "A:enter", "B:exit", "B:cleanup", "A:enterDone", "B:destroyed"}));
    EXPECT_EQ(director()->getRunningScene(), a.get());
    ASSERT_EQ(director()->getScenesCount(), 1u);
    EXPECT_EQ(director()->getTopScene(), a.get());
}

TEST_F(Transition, MoveInFromTheRightEasesOutAndLandsAtTheOrigin)
{
    director()->runWithScene(Scene::create());
    frames(1);
    RefPtr<Scene> b = Scene::create();
    director()->replaceScene(TransitionMoveInR::create(0.2f, b));
    frames(1);
    EXPECT_EQ(b->getPosition(), Point(480, 0));
    auto* transition = dynamic_cast<TransitionScene*>(director()->getRunningScene());
    ASSERT_NE(transition, nullptr);
    EXPECT_TRUE(transition->isInSceneOnTop());
    EXPECT_EQ(transition->getInScene(), b.get());
    frames(3); // a quarter of the time: eased (rate 2) halfway
    // 3 of 12 steps are 0.25 of the time, the ease turns that into 0.25^(1/2) = 0.5, and 480 * (1
    // - 0.5) = 240.
    EXPECT_NEAR(b->getPositionX(), 240, 0.01);
    EXPECT_FALSE(director()->getTouchDispatcher()->isDispatchEvents());
    frames(9);
    EXPECT_EQ(b->getPosition(), Point(0, 0));
    EXPECT_EQ(director()->getRunningScene(), b.get());
    EXPECT_TRUE(director()->getTouchDispatcher()->isDispatchEvents());
}

TEST_F(Transition, ToTheRunningSceneOrToNothingFails)
{
    RefPtr<Scene> a = Scene::create();
    director()->runWithScene(a);
    frames(1);
    EXPECT_EQ(TransitionMoveInR::create(0.2f, a), nullptr);
    EXPECT_EQ(TransitionMoveInR::create(0.2f, nullptr), nullptr);
}

// An outgoing-on-top transition of the kind the app derives: the outgoing scene
// slides away over the incoming one.
class SlideOut : public TransitionScene {
    STAGE_CREATABLE
public:
    static SlideOut* create(float duration, Scene* scene) { return stage::create<SlideOut>(duration, scene); }
    void onEnter() override
    {
        TransitionScene::onEnter();
        m_inScene->setPosition(0, 0);
        // finish comes after the move in the sequence, so the outgoing scene has slid its full 480
        // points before the transition ends.
        m_outScene->runAction(
            Sequence::create({MoveTo::create(m_duration, {480, 0}), CallFunc::create([this] { finish(); })}));
    }

protected:
    SlideOut() = default;
    void sceneOrder() override { m_isInSceneOnTop = false; }
};

TEST_F(Transition, SubclassesChooseTheSceneOrderAndDriveTheOutgoingScene)
{
    RefPtr<Scene> a = scene("A");
    director()->runWithScene(a);
    director()->pushScene(scene("B"));
    frames(1);
    director()->popSceneNoRun();
    director()->setSendCleanupToScene(true);
    auto* slide = SlideOut::create(0.2f, director()->getTopScene());
    ASSERT_NE(slide, nullptr);
    // The order is already settled when create returns, before the transition has entered.
    EXPECT_FALSE(slide->isInSceneOnTop());
    director()->replaceTopScene(slide);
    journal.clear();
    playTransition();
    EXPECT_EQ(director()->getRunningScene(), a.get());
    EXPECT_EQ(journal, (Journal{"B:exitStart", "A:enter", "B:exit", "B:cleanup", "A:enterDone", "B:destroyed"}));
}

} // namespace
