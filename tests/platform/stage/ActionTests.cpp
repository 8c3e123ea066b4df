/*
 * Steps a running scene frame by frame and reads position, opacity, scale and rotation off its
 * node to see how timed actions behave. A table of cases puts landing on the target through one
 * shared routine, and the separate tests cover step order, easing, removal, tags and lifetime.
 * Actions advance only inside frames(count, seconds), which steps 1/60 s unless told otherwise, so
 * a test starts its actions first and then spends an exact number of frames. The frame counts
 * follow from the durations: changing one means recounting the other.
 */
#include "StageFixture.h"

#include "stage/ActionManager.h"
#include "stage/CallFunc.h"
#include "stage/DelayTime.h"
#include "stage/EaseOut.h"
#include "stage/FadeIn.h"
#include "stage/FadeOut.h"
#include "stage/FadeTo.h"
#include "stage/MoveBy.h"
#include "stage/MoveTo.h"
#include "stage/RotateTo.h"
#include "stage/ScaleTo.h"
#include "stage/Sequence.h"
#include "stage/Spawn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace stage;
using namespace stagetest;

namespace {

// The scene is made current and given a frame before the node joins it, so each test starts with a
// node in the running tree and no time spent on its actions. A node outside that tree would not
// move at all.
class Actions : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        scene = Scene::create();
        director()->runWithScene(scene);
        frames(1);
        node = Node::create();
        scene->addChild(node);
    }
    RefPtr<Scene> scene;
    // This reference is the test's own hold on the node, apart from the scene's. A test that wants
    // the node to be able to die has to clear it too.
    RefPtr<Node> node;
};

struct LandingCase {
    const char* name;
    std::function<void(Node&)> prepare;
    // Called inside the test body, so every run gets a new action and none exists while the table
    // is being built.
    std::function<Action*()> make;
    int frames; // at 1/60 s, exactly the duration
    // Runs after the action has gone and compares the final values. The rotation case turns from
    // 350 to 10 and must read 10, not the 370 that a 20 degree turn forward adds up to.
    std::function<void(const Node&)> check;
};

class ActionLanding : public Actions, public ::testing::WithParamInterface<LandingCase> { };

// The count of running actions is taken on both sides of the last frame: still 1 with one frame to
// go, 0 after it. Checking only the end would let an action that finishes too soon pass.
TEST_P(ActionLanding, EndsExactlyOnItsTargetAndNotBefore)
{
    const auto& c = GetParam();
    c.prepare(*node);
    node->runAction(c.make());
    frames(c.frames - 1);
    EXPECT_EQ(node->numberOfRunningActions(), 1u) << "done a frame early";
    frames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    c.check(*node);
}

// Values chosen so start + (end - start) * t misses the end in float arithmetic.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionLanding,
    ::testing::Values(
        LandingCase{"moveTo", [](Node& n) { n.setPosition(0.1f, 0.7f); },
                    [] {
                        return MoveTo::create(0.2f, {0.3f, -11.3f});
                    },
                    12, [](const Node& n) { EXPECT_EQ(n.getPosition(), Point(0.3f, -11.3f)); }},
        LandingCase{"moveBy", [](Node& n) { n.setPosition(10, 10); },
                    [] {
                        return MoveBy::create(0.5f, {-3.3f, 7.7f});
                    },
                    30, [](const Node& n) { EXPECT_EQ(n.getPosition(), Point(10 - 3.3f, 10 + 7.7f)); }},
        LandingCase{"fadeTo", [](Node& n) { n.setOpacity(255); }, [] { return FadeTo::create(0.3f, 77); }, 18,
                    [](const Node& n) { EXPECT_EQ(n.getOpacity(), 77); }},
        LandingCase{"fadeOut", [](Node& n) { n.setOpacity(200); }, [] { return FadeOut::create(0.1f); }, 6,
                    [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        LandingCase{"fadeIn", [](Node& n) { n.setOpacity(3); }, [] { return FadeIn::create(0.1f); }, 6,
                    [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        LandingCase{"scaleTo", [](Node& n) { n.setScale(0.3f); }, [] { return ScaleTo::create(0.2f, 1.1f, 0.7f); }, 12,
                    [](const Node& n) {
                        EXPECT_EQ(n.getScaleX(), 1.1f);
                        EXPECT_EQ(n.getScaleY(), 0.7f);
                    }},
        LandingCase{"rotateToTheShortWay", [](Node& n) { n.setRotation(350); },
                    [] { return RotateTo::create(0.1f, 10); }, 6,
                    [](const Node& n) { EXPECT_EQ(n.getRotation(), 10); }},
        LandingCase{"easeOutMove", [](Node& n) { n.setPosition(480, 0); },
                    [] {
                        // In floats 480 + (0.1 - 480) comes to about 0.100006, as values near 480
                        // are some 0.00003 apart. The wrapped move still has to land on 0.1
                        // itself.
                        return EaseOut::create(MoveTo::create(0.2f, {0.1f, 0}), 2.0f);
                    },
                    12, [](const Node& n) { EXPECT_EQ(n.getPosition(), Point(0.1f, 0)); }},
        LandingCase{"sequenceOfMoves", [](Node& n) { n.setPosition(0, 0); },
                    [] {
                        // The three moves take 0.32 s, which is 19.2 frames: after 19 frames about
                        // 0.003 s is left, and the 20th ends the sequence.
                        return Sequence::create({MoveTo::create(0.1f, {75.3f, 0}), MoveTo::create(0.12f, {105.7f, 0}),
                                                 MoveTo::create(0.1f, {130.1f, 3})});
                    },
                    20, [](const Node& n) { EXPECT_EQ(n.getPosition(), Point(130.1f, 3)); }},
        LandingCase{"spawn", [](Node& n) { n.setPosition(0, 0); },
                    [] {
                        // The move is over at frame 6 and the scaling at frame 12. The spawn lasts
                        // as long as its longer part, and the finished move must hold its target
                        // through the other six frames.
                        return Spawn::create({MoveTo::create(0.1f, {1.1f, 2.2f}), ScaleTo::create(0.2f, 3.3f)});
                    },
                    12,
                    [](const Node& n) {
                        EXPECT_EQ(n.getPosition(), Point(1.1f, 2.2f));
                        EXPECT_EQ(n.getScale(), 3.3f);
                    }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(Actions, SequenceFinishesEachStepBeforeTheNextAndCallsOnce)
{
    // A switch knob: move, show, move, hide, move.
    std::vector<std::pair<std::string, float>> calls;
    // Notes where the knob stands at the moment of the call. The label is captured by value
    // because the parameter is gone by the time the call runs.
    auto at = [&](const char* what) {
        return CallFunc::create([&, what] { calls.emplace_back(what, node->getPositionX()); });
    };
    node->setPosition(50, 9);
    // The moves end at 0.1, 0.22 and 0.32 s, so with 0.07 s frames the calls come in frames 2, 4
    // and 5. Frame 2 runs 0.04 s past the first move; a knob already carried into the second would
    // report 85 instead of 75. The five frames left over would show a call made twice.
    node->runAction(Sequence::create({MoveTo::create(0.1f, {75, 9}), at("show"), MoveTo::create(0.12f, {105, 9}),
                                      at("hide"), MoveTo::create(0.1f, {130, 9}), at("done")}));
    // Frames of 0.07 s end inside the moves, so every boundary falls mid-frame.
    for (int i = 0; i < 10; ++i)
        frames(1, 0.07f);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], std::make_pair(std::string("show"), 75.0f));
    EXPECT_EQ(calls[1], std::make_pair(std::string("hide"), 105.0f));
    EXPECT_EQ(calls[2], std::make_pair(std::string("done"), 130.0f));
    EXPECT_EQ(node->getPosition(), Point(130, 9));
}

TEST_F(Actions, EaseOutRunsAheadOfLinearAndStaysMonotonic)
{
    node->setPosition(0, 0);
    RefPtr<Node> linear = Node::create();
    scene->addChild(linear);
    node->runAction(EaseOut::create(MoveTo::create(0.2f, {100, 0}), 2.0f));
    linear->runAction(MoveTo::create(0.2f, {100, 0}));
    float last = 0;
    // Stops one frame short of the twelve: on the last both nodes stand at 100 and a strict
    // comparison would fail.
    for (int i = 0; i < 11; ++i) {
        frames(1);
        EXPECT_GT(node->getPositionX(), linear->getPositionX());
        EXPECT_GT(node->getPositionX(), last);
        last = node->getPositionX();
    }
    frames(1);
    EXPECT_EQ(node->getPositionX(), 100);
    // Rate 2: at t = 1/4 the eased move is halfway.
}

TEST_F(Actions, EaseOutCurveIsTheRootOfProgress)
{
    node->setPosition(0, 0);
    node->runAction(EaseOut::create(MoveTo::create(1.0f, {100, 0}), 2.0f));
    // One long frame takes the move to t = 0.25, and the square root of that is 0.5, hence 50 of
    // the 100.
    frames(1, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
}

TEST_F(Actions, DelayTimeHoldsTheSequence)
{
    int called = 0;
    node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++called; })}));
    // 29 frames are 0.483 s, just short of the delay. The call takes no time of its own, so it
    // runs in the same frame that completes the 0.5 s.
    frames(29);
    EXPECT_EQ(called, 0);
    frames(1);
    EXPECT_EQ(called, 1);
    frames(5);
    EXPECT_EQ(called, 1);
}

TEST_F(Actions, CallThatRemovesItsNodeWithCleanupIsSafe)
{
    int after = 0;
    node->runAction(Sequence::create({MoveTo::create(0.05f, {10, 0}), CallFunc::create([&] {
                                          // Needs the node, so it comes before the pointer is
                                          // cleared. Together the two lines give up the scene's
                                          // and the test's references while the node's own
                                          // sequence is still being stepped.
                                          node->removeFromParent(true);
                                          node = nullptr;
                                      }),
                                      CallFunc::create([&] { ++after; })}));
    frames(10);
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(after, 0); // cleanup stopped the rest of the sequence
    // Asked of the manager, since the node can no longer be asked.
    EXPECT_EQ(director()->getActionManager()->numberOfRunningActions(), 0u);
}

TEST_F(Actions, StopByTagAndQueries)
{
    Action* move = node->runAction(MoveTo::create(1, {100, 0}));
    move->setTag(3);
    node->runAction(FadeTo::create(1, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    EXPECT_EQ(node->getActionByTag(3), move);
    // The plain pointer is not used after this stop, which may free the action. The untagged fade
    // must keep running.
    node->stopActionByTag(3);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    node->runAction(nullptr); // logged and ignored
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, ActionStartedDuringATickStepsFromTheNextTick)
{
    node->setPosition(0, 0);
    RefPtr<Node> other = Node::create();
    scene->addChild(other);
    // The move covers 60 in six frames, 10 in each. Reading 0 after the first frame shows that it
    // was not stepped in the tick that started it.
    node->runAction(CallFunc::create([&] { other->runAction(MoveBy::create(0.1f, {60, 0})); }));
    frames(1);
    EXPECT_EQ(other->getPositionX(), 0);
    frames(1);
    EXPECT_NEAR(other->getPositionX(), 10, 1e-3);
}

TEST_F(Actions, ActionsOfANodeOutsideTheTreeWaitUntilItEnters)
{
    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveTo::create(0.1f, {10, 0}));
    // Longer than the whole 0.1 s move, yet nothing happens. Once the node is in the scene, six
    // frames complete it.
    frames(10);
    EXPECT_EQ(loose->getPositionX(), 0);
    scene->addChild(loose);
    frames(6);
    EXPECT_EQ(loose->getPositionX(), 10);
}

TEST_F(Actions, RunningActionKeepsItsTargetAlive)
{
    journal.clear();
    Node* doomed = RecordingNode::create(&journal, "doomed");
    scene->addChild(doomed);
    doomed->runAction(MoveTo::create(0.05f, {1, 0}));
    // The scene's reference goes here and the test has only a plain pointer, so the action is the
    // last holder. Being out of the tree it waits, and does not finish and let go during the five
    // frames.
    doomed->removeFromParent(false); // no cleanup: the action still holds it
    frames(5);
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "doomed:destroyed") == journal.end());
    // Releases the node, so the pointer is dead after this line and the proof is read from the
    // journal.
    director()->getActionManager()->removeAllActionsFromTarget(doomed);
    EXPECT_EQ(journal.back(), "doomed:destroyed");
}

} // namespace
