/*
 * Checks the node tree: child order, tags, ownership, the enter and exit walks, pausing and
 * cleanup of timers and actions, transforms and opacity. Some tests call onEnter and onExit on a
 * root by hand, while those about timers and actions run a scene through the director and step it
 * with frames(). Recording nodes write their life cycle into the fixture's journal, so one
 * comparison covers order, repeats and omissions. Destruction shows there too, which is why some
 * tests drain the autorelease pool first.
 */
#include "StageFixture.h"

#include "stage/ActionManager.h"
#include "stage/MoveTo.h"
#include "stage/Scheduler.h"
#include "stage/Touch.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace stage;
using namespace stagetest;

namespace {

class NodeTree : public StageTest { };

// Returns the tags in the parent's own child order, so a whole ordering can be compared at once.
std::vector<int> tagsOf(const Node* parent)
{
    std::vector<int> tags;
    for (auto& child : parent->getChildren())
        tags.push_back(child->getTag());
    return tags;
}

TEST_F(NodeTree, ChildrenAreOrderedByZThenInsertion)
{
    RefPtr<Node> parent = Node::create();
    parent->addChild(Node::create(), 0, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 0, 3);
    parent->addChild(Node::create(), 5, 4);
    parent->addChild(Node::create(), -1, 5);
    // z -1 holds 2 and 5, z 0 holds 1 and 3, z 5 holds 4; within a group the order of adding
    // stays.
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 1, 3, 4}));

    // Reordering puts the child at the end of its new z group.
    parent->reorderChild(parent->getChildByTag(2), 0);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{5, 1, 3, 2, 4}));
    // Setting z on the child must also move it within its parent: 4 goes from last to just behind
    // 5, which was already at -1.
    parent->getChildByTag(4)->setZOrder(-1);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{5, 4, 1, 3, 2}));
    EXPECT_EQ(parent->getChildByTag(4)->getZOrder(), -1);
}

TEST_F(NodeTree, TagsFindAndRemoveChildren)
{
    RefPtr<Node> parent = Node::create();
    Node* a = Node::create();
    parent->addChild(a, 0, 7);
    parent->addChild(Node::create(), 0, 8);
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(a->getParent(), parent.get());
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    EXPECT_EQ(parent->getChildByTag(Node::kInvalidTag), nullptr);

    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    parent->removeChildByTag(7); // gone already: nothing happens
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(NodeTree, RejectsChildWithParentOrItself)
{
    RefPtr<Node> a = Node::create();
    RefPtr<Node> b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    // The child already belongs to a, so this add is ignored rather than moving it.
    b->addChild(child);
    a->addChild(a);
    a->addChild(nullptr);
    EXPECT_EQ(child->getParent(), a.get());
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_EQ(b->getChildrenCount(), 0u);
}

TEST_F(NodeTree, EnterRunsParentFirstAndExitRunsInReverse)
{
    RefPtr<Node> root = RecordingNode::create(&journal, "root");
    Node* a = RecordingNode::create(&journal, "a");
    Node* b = RecordingNode::create(&journal, "b");
    root->addChild(a, 1);
    root->addChild(b, 2);
    a->addChild(RecordingNode::create(&journal, "a1"));

    // No scene is involved: the two enter phases are started by hand, and each must walk the whole
    // tree before the next begins.
    root->onEnter();
    root->onEnterTransitionDidFinish();
    EXPECT_TRUE(root->isRunning());
    EXPECT_TRUE(a->getChildren()[0]->isRunning());
    EXPECT_EQ(journal, (Journal{"root:enter", "a:enter", "a1:enter", "b:enter", "root:enterDone", "a:enterDone",
                                "a1:enterDone", "b:enterDone"}));

    journal.clear();
    root->onExitTransitionDidStart();
    root->onExit();
    EXPECT_FALSE(root->isRunning());
    EXPECT_FALSE(a->isRunning());
    // Only the siblings are reversed on exit, b before a. A parent still comes before its own
    // children, as a before a1 shows.
    EXPECT_EQ(journal, (Journal{"root:exitStart", "b:exitStart", "a:exitStart", "a1:exitStart", "root:exit", "b:exit",
                                "a:exit", "a1:exit"}));
}

TEST_F(NodeTree, AddingToARunningParentEntersTheChild)
{
    RefPtr<Node> root = Node::create();
    root->onEnter();
    root->addChild(RecordingNode::create(&journal, "late"));
    EXPECT_EQ(journal, (Journal{"late:enter", "late:enterDone"}));
    AutoreleasePool::shared().drain(); // the parent is the only owner now
    journal.clear();
    root->removeAllChildren();
    // "destroyed" comes last because removal drops the final reference after the exit calls and
    // the cleanup. With the pool still holding the node, that entry would be missing.
    EXPECT_EQ(journal, (Journal{"late:exitStart", "late:exit", "late:cleanup", "late:destroyed"}));
    // Pairs with the onEnter called by hand above.
    root->onExit();
}

// A child whose onEnter removes its next sibling and adds a new one.
class Meddler : public Node {
    STAGE_CREATABLE
public:
    static Meddler* create(Journal* journal) { return stage::create<Meddler>(journal); }
    void onEnter() override
    {
        Node::onEnter();
        // Fetched first, because the node has no parent to ask once it has removed itself.
        Node* parent = getParent();
        parent->removeChildByTag(2);
        // The parent is already running here, so the new child enters inside this call and not in
        // the walk that is going on.
        parent->addChild(RecordingNode::create(m_journal, "added"));
        removeFromParent();
    }

protected:
    Meddler() = default;
    bool init(Journal* journal)
    {
        m_journal = journal;
        return true;
    }
    Journal* m_journal = nullptr;
};

TEST_F(NodeTree, ChildrenChangedDuringEnterAreHandledOnce)
{
    RefPtr<Node> root = Node::create();
    root->addChild(Meddler::create(&journal), 0, 1);
    root->addChild(RecordingNode::create(&journal, "removed"), 0, 2);
    root->addChild(RecordingNode::create(&journal, "kept"), 0, 3);
    // Leaves the tree as the only owner, so the journal shows when the removed node really dies.
    AutoreleasePool::shared().drain();
    root->onEnter();
    // "removed" never entered; "added" entered once (by addChild), "kept" once.
    // The walk's own copy kept "removed" alive until the walk ended.
    EXPECT_EQ(journal,
              (Journal{"removed:cleanup", "added:enter", "added:enterDone", "kept:enter", "removed:destroyed"}));
    // Only "kept" and "added" remain. "added" was given no tag, so it reports kInvalidTag.
    EXPECT_EQ(tagsOf(root), (std::vector<int>{3, Node::kInvalidTag}));
    root->onExit();
}

TEST_F(NodeTree, RemovalWithCleanupStopsActionsAndTimersOfTheSubtree)
{
    RefPtr<Scene> scene = Scene::create();
    director()->runWithScene(scene);
    frames(1);
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int fired = 0;
    // The timer and the moves last far longer than the test, so anything that stops them is the
    // removal.
    child->schedule("tick", [&](float) { ++fired; });
    child->runAction(MoveTo::create(10, {100, 0}));
    parent->runAction(MoveTo::create(10, {100, 0}));
    frames(1);
    EXPECT_EQ(fired, 1);

    // These references keep both nodes alive after the removal, so their state can still be read.
    RefPtr<Node> keepParent = parent;
    RefPtr<Node> keepChild = child;
    // Only the parent is removed; the cleanup has to reach the child as well.
    parent->removeFromParent(true);
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_EQ(parent->numberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    float x = child->getPositionX();
    frames(3);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(child->getPositionX(), x);
}

TEST_F(NodeTree, RemovalWithoutCleanupPausesAndReaddingResumes)
{
    RefPtr<Scene> scene = Scene::create();
    director()->runWithScene(scene);
    frames(1);
    RefPtr<Node> node = Node::create();
    scene->addChild(node);
    int fired = 0;
    node->schedule("tick", [&](float) { ++fired; });
    // 60 points in one second at 60 frames a second is one point a frame, so 30 frames end at x =
    // 30.
    node->runAction(MoveTo::create(1, {60, 0}));
    frames(30);
    EXPECT_EQ(fired, 30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);

    // Without cleanup the timer and the action stay attached but stand still, so the next ten
    // frames change nothing.
    node->removeFromParent(false);
    frames(10);
    EXPECT_EQ(fired, 30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_TRUE(node->isScheduled("tick"));

    scene->addChild(node);
    frames(30);
    EXPECT_EQ(fired, 60);
    // The move goes on from 30 and needs just the 30 frames it had left; the ten frames spent
    // outside the tree are not made up.
    EXPECT_EQ(node->getPositionX(), 60);
}

TEST_F(NodeTree, NodeScheduledBeforeEnteringWaitsUntilItRuns)
{
    RefPtr<Scene> scene = Scene::create();
    director()->runWithScene(scene);
    frames(1);
    RefPtr<Node> node = Node::create();
    int fired = 0;
    node->schedule("tick", [&](float) { ++fired; });
    frames(2);
    EXPECT_EQ(fired, 0);
    scene->addChild(node);
    frames(2);
    // Two, not four: the frames before entering are not caught up on.
    EXPECT_EQ(fired, 2);
}

struct TransformCase {
    const char* name;
    Point position;
    Point anchor;
    Size size;
    // Rotation is in degrees, clockwise when positive.
    float scaleX, scaleY, rotation;
    // When set, the position places the content's lower left corner instead of its anchor.
    bool ignoreAnchor;
    Point nodePoint; // a point in node space...
    Point parentPoint; // ...and where it lands in the parent
    // Upright box around the transformed content, in the parent's space.
    Rect box;
};

class NodeTransform : public StageTest, public ::testing::WithParamInterface<TransformCase> { };

TEST_P(NodeTransform, ConvertsPointsAndBoundsTheContent)
{
    const auto& c = GetParam();
    RefPtr<Node> parent = Node::create();
    parent->setPosition(10, 20); // the parent moves everything in world space
    Node* node = Node::create();
    parent->addChild(node);
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);

    // Goes to the parent's space only, so the parent's own offset must not show up here.
    Point inParent = node->nodeToParentTransform().apply(c.nodePoint);
    EXPECT_NEAR(inParent.x, c.parentPoint.x, 1e-3);
    EXPECT_NEAR(inParent.y, c.parentPoint.y, 1e-3);
    // The parent is neither scaled nor rotated, so world space is the parent's space plus (10,
    // 20): (-3, 2) becomes (7, 22).
    Point world = node->convertToWorldSpace(c.nodePoint);
    EXPECT_NEAR(world.x, c.parentPoint.x + 10, 1e-3);
    EXPECT_NEAR(world.y, c.parentPoint.y + 20, 1e-3);
    // The way back must undo scale, rotation and anchor together and give the starting point.
    Point back = node->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, c.nodePoint.x, 1e-3);
    EXPECT_NEAR(back.y, c.nodePoint.y, 1e-3);

    Rect box = node->boundingBox();
    EXPECT_NEAR(box.origin.x, c.box.origin.x, 1e-3);
    EXPECT_NEAR(box.origin.y, c.box.origin.y, 1e-3);
    EXPECT_NEAR(box.size.width, c.box.size.width, 1e-3);
    EXPECT_NEAR(box.size.height, c.box.size.height, 1e-3);
}

// Anchors are fractions of the size. In "scaledAroundAnchor" the anchor is (50, 20) and lies at
// (100, 100); the corner (100, 40) is (50, 20) away from it, scaled to (100, 10), and lands at
// (200, 110). Scaling comes before rotation: in "rotatedAndScaled" (1, 1) becomes (2, 3), and a
// quarter turn counterclockwise makes that (-3, 2). The other order would give (-2, 3).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransform,
    ::testing::Values(
        TransformCase{"plain", {50, 60}, {0, 0}, {100, 40}, 1, 1, 0, false, {10, 5}, {60, 65}, {50, 60, 100, 40}},
        TransformCase{"centredAnchor",
                      {50, 60},
                      {0.5f, 0.5f},
                      {100, 40},
                      1,
                      1,
                      0,
                      false,
                      {0, 0},
                      {0, 40},
                      {0, 40, 100, 40}},
        TransformCase{"anchorIgnored",
                      {50, 60},
                      {0.5f, 0.5f},
                      {100, 40},
                      1,
                      1,
                      0,
                      true,
                      {0, 0},
                      {50, 60},
                      {50, 60, 100, 40}},
        TransformCase{"scaledAroundAnchor",
                      {100, 100},
                      {0.5f, 0.5f},
                      {100, 40},
                      2,
                      0.5f,
                      0,
                      false,
                      {100, 40},
                      {200, 110},
                      {0, 90, 200, 20}},
        // 90 degrees clockwise: node +x points down in the parent, node +y points right.
        TransformCase{"rotatedClockwise",
                      {100, 100},
                      {0, 0},
                      {100, 40},
                      1,
                      1,
                      90,
                      false,
                      {10, 0},
                      {100, 90},
                      {100, 0, 40, 100}},
        TransformCase{"rotatedAroundCentre",
                      {100, 100},
                      {0.5f, 0.5f},
                      {100, 40},
                      1,
                      1,
                      90,
                      false,
                      {50, 20},
                      {100, 100},
                      {80, 50, 40, 100}},
        TransformCase{"rotatedAndScaled",
                      {0, 0},
                      {0, 0},
                      {10, 10},
                      2,
                      3,
                      -90,
                      false,
                      {1, 1},
                      {-3, 2},
                      {-30, 0, 30, 20}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(NodeTree, TransformFollowsChangesAndTouchesConvertToNodeSpace)
{
    RefPtr<Node> node = Node::create();
    node->setContentSize({100, 100});
    node->setPosition(10, 10);
    EXPECT_EQ(node->convertToNodeSpace({15, 15}), Point(5, 5));
    node->setPosition(20, 20); // the cached transform must be refreshed
    EXPECT_EQ(node->convertToNodeSpace({25, 25}), Point(5, 5));
    node->setScale(2);
    // Half of the distance from the position: (30 - 20) / 2 = 5.
    EXPECT_EQ(node->convertToNodeSpace({30, 30}), Point(5, 5));
    node->setAnchorPoint({0.5f, 0.5f});
    // The AR variants count from the anchor, which lies at the position, so moving the anchor
    // leaves this result at (30 - 20) / 2 = 5.
    EXPECT_EQ(node->convertToNodeSpaceAR({30, 30}), Point(5, 5));
    EXPECT_EQ(node->convertToWorldSpaceAR({5, 5}), Point(30, 30));

    RefPtr<Touch> touch = Touch::create(1, {30, 30});
    // Counted from the corner instead: 5 from the anchor plus the anchor's own 50.
    EXPECT_EQ(node->convertTouchToNodeSpace(touch), Point(55, 55));
    // A null touch gives the zero point.
    EXPECT_EQ(node->convertTouchToNodeSpace(nullptr), Point());
}

TEST_F(NodeTree, DisplayedOpacityCascadesOnlyThroughCascadingParents)
{
    RefPtr<Node> root = Node::create();
    Node* child = Node::create();
    root->addChild(child);
    root->setOpacity(128);
    child->setOpacity(255);
    // The flag is off at first, so the parent's 128 does not reach the child.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    root->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // The two values multiply as fractions of 255: 128 * 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
}

} // namespace
