// The view factory, opening and closing screens, the move-out transition, KVMoveTo
// and the layout helpers.

#include "AppTestSupport.h"

#include "app/Navigator.h"
#include "app/KVMoveTo.h"
#include "app/LoaderViewIPhone.h"
#include "app/MoveOutRightTransition.h"
#include "app/SceneFlow.h"
#include "app/UIUtils.h"
#include "app/ViewFactory.h"
#include "stage/AutoreleasePool.h"
#include "stage/Director.h"
#include "stage/MoveBy.h"
#include "stage/Scene.h"

namespace apptest {
namespace {

// One step of the main loop at 60 frames a second. Added to a duration, it carries the run just
// past the end.
constexpr double Frame = 1.0 / 60;

class FlowTest : public AppTest {
protected:
    // A director with a view of the given frame and nothing else of the app.
    void frameOf(float width, float height)
    {
        m_view = stage::View::create();
        m_view->setFrameSize(width, height);
        // Each call puts a new view in place of the last one, so a test can go through several
        // frame sizes without a restart.
        stage::Director::sharedDirector()->setOpenGLView(m_view);
    }
    void TearDown() override
    {
        // Drops the fixture's own reference first, so the view is not held beyond the base's
        // clean-up.
        m_view = nullptr;
        AppTest::TearDown();
    }
    static stage::Director* director() { return stage::Director::sharedDirector(); }

private:
    stage::RefPtr<stage::View> m_view;
};

// Each N makes a separate type with no relation to the others except the layer base. A
// dynamic_cast therefore tells exactly which variant the factory built.
template<int N> class Variant : public stage::Layer {
    STAGE_CREATABLE
public:
    static Variant* create() { return stage::create<Variant>(); }

protected:
    Variant() = default;
};

TEST_F(FlowTest, ScreenDensityFollowsTheFrameWidth)
{
    // The pairs sit on both sides of each limit: 399 is still class 1 and 400 is class 2, 599 is
    // still class 2 and 600 is class 3. The height stays the same throughout.
    for (auto [width, expected] : {std::pair{320.f, 1}, {399.f, 1}, {400.f, 2}, {599.f, 2}, {600.f, 3}, {1080.f, 3}}) {
        frameOf(width, 800);
        EXPECT_EQ(ViewFactory::getScreenDencity(), expected) << width;
    }
}

TEST_F(FlowTest, LoaderIsTheOneVariantOfEveryClass)
{
    frameOf(600, 1024);
    EXPECT_NE(dynamic_cast<LoaderViewIPhone*>(ViewFactory::createView(ViewFactory::LoaderViewId)), nullptr);
    // The three per-class functions share one signature, so their addresses fit in one list and
    // are called directly, whatever the current frame width.
    for (auto* make : {&ViewFactory::createViewMDPI, &ViewFactory::createViewHDPI, &ViewFactory::createViewXHDPI})
        EXPECT_NE(dynamic_cast<LoaderViewIPhone*>(make(ViewFactory::LoaderViewId)), nullptr);
}

TEST_F(FlowTest, IdsOutsideTheTableOrNotYetBuiltGiveNone)
{
    frameOf(480, 800);
    EXPECT_EQ(ViewFactory::createView(0), nullptr);
    EXPECT_EQ(ViewFactory::createView(30), nullptr);
    EXPECT_EQ(ViewFactory::createView(-1), nullptr);
    EXPECT_EQ(ViewFactory::createViewXHDPI(30), nullptr);
    // The check applies only while no class-2 training view is registered. Once one is, the test
    // still passes and skips this part.
    if (!ViewFactory::isRegistered(ViewFactory::TrainingViewId, 2)) {
        EXPECT_EQ(ViewFactory::createView(ViewFactory::TrainingViewId), nullptr);
    }
}

TEST_F(FlowTest, RegisteredVariantsArePickedByClass)
{
    // The activity indicator's shape: class 3 borrows the class-2 variant.
    ViewFactory::view_id id = ViewFactory::ActivityIndicatorId;
    ViewFactory::registerView(id, 1, [] { return static_cast<stage::Node*>(Variant<1>::create()); });
    ViewFactory::registerView(id, 2, [] { return static_cast<stage::Node*>(Variant<2>::create()); });
    ViewFactory::registerView(id, 3, [] { return static_cast<stage::Node*>(Variant<2>::create()); });

    frameOf(600, 1024);
    // Width 600 gives class 3, whose entry builds a Variant<2>. The class picks the entry, and the
    // entry alone decides the type.
    EXPECT_NE(ViewFactory::createViewAs<Variant<2>>(id), nullptr);
    frameOf(399, 700);
    EXPECT_NE(ViewFactory::createViewAs<Variant<1>>(id), nullptr);
    // At width 399 the factory builds a Variant<1>. Asking for another type yields nullptr, so
    // callers must check the result.
    EXPECT_EQ(ViewFactory::createViewAs<Variant<2>>(id), nullptr) << "a view of another class is not cast";

    // Registers classes 1 to 3 in the order of the type list and replaces the single entries
    // above: class 3 now builds Variant<3> instead of the borrowed Variant<2>.
    ViewFactory::registerViews<Variant<1>, Variant<2>, Variant<3>>(id);
    EXPECT_NE(dynamic_cast<Variant<3>*>(ViewFactory::createViewXHDPI(id)), nullptr);
    // The table is reached through static calls and is not tied to this fixture, so the entries
    // are taken out again for the tests that follow.
    for (int c = 1; c <= 3; ++c)
        ViewFactory::unregisterView(id, c);
    EXPECT_EQ(ViewFactory::createViewHDPI(id), nullptr);
}

TEST_F(FlowTest, PopOfTheOnlySceneEndsTheDirector)
{
    frameOf(480, 800);
    director()->runWithScene(stage::Scene::create());
    // One frame makes the scene the running one before it is popped.
    run(Frame);
    SceneFlow::popSceneWithTransition();
    // With no scene below there is nothing to slide to, so popping ends the director instead of
    // starting a transition.
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(FlowTest, PushThenPopSlidesTheTopScreenOffOverTheOneBelow)
{
    frameOf(480, 800);
    // The test holds its own references because it still inspects the upper scene after the
    // director has let it go.
    stage::RefPtr<stage::Scene> below = stage::Scene::create();
    stage::RefPtr<stage::Scene> above = stage::Scene::create();
    director()->runWithScene(below);
    run(Frame);

    SceneFlow::pushScene(above);
    run(Frame);
    // While a transition lasts, it is itself the running scene. The new screen takes that place
    // only when the duration has passed.
    EXPECT_NE(dynamic_cast<stage::TransitionScene*>(director()->getRunningScene()), nullptr);
    run(SceneFlow::TransitionDuration + Frame);
    EXPECT_EQ(director()->getRunningScene(), above.get());
    EXPECT_EQ(director()->getScenesCount(), 2u);

    SceneFlow::popSceneWithTransition();
    run(Frame);
    auto* transition = dynamic_cast<MoveOutRightTransition*>(director()->getRunningScene());
    ASSERT_NE(transition, nullptr);
    // The leaving screen is drawn above the other, which lies at its final position from the first
    // frame and is uncovered as the top one moves away.
    EXPECT_FALSE(transition->isInSceneOnTop());
    EXPECT_EQ(transition->getOutScene(), above.get());
    EXPECT_EQ(below->getPosition(), stage::Point(0, 0));
    run(0.1);
    // The screen travels the full width of 480, so steady motion would be near 240 at this point.
    EXPECT_GT(above->getPositionX(), 240) << "ease-out: more than half way at half time";
    EXPECT_LT(above->getPositionX(), 480);
    EXPECT_EQ(below->getPosition(), stage::Point(0, 0));

    run(0.1 + Frame);
    EXPECT_EQ(director()->getRunningScene(), below.get());
    EXPECT_EQ(director()->getScenesCount(), 1u);
    EXPECT_FALSE(above->isRunning());
    // The transition puts the moved scene back at the origin, so it can be shown again without
    // being off screen.
    EXPECT_EQ(above->getPosition(), stage::Point(0, 0));
}

TEST_F(FlowTest, BackToMainMenuReplacesTheRunningScene)
{
    frameOf(480, 800);
    struct MenuOnly : Navigator {
        stage::Layer* mainMenu() override { return Variant<29>::create(); }
    } navigator;
    // Declared after the navigator, so the scope ends before the object it refers to is destroyed.
    Navigator::Scope scope(navigator);
    director()->runWithScene(stage::Scene::create());
    SceneFlow::pushScene(stage::Scene::create());
    run(0.5);
    ASSERT_EQ(director()->getScenesCount(), 2u);

    SceneFlow::backToMainMenu();
    run(0.5);
    stage::Scene* running = director()->getRunningScene();
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<Variant<29>*>(running->getChildren()[0].get()), nullptr);
    // Two scenes before and two after: only the top one gives way to the menu, and the one below
    // stays on the stack.
    EXPECT_EQ(director()->getScenesCount(), 2u) << "replaced, not pushed";
}

TEST_F(FlowTest, ReplaceAndPushIgnoreAScreenThatFailedToBuild)
{
    frameOf(480, 800);
    stage::RefPtr<stage::Scene> only = stage::Scene::create();
    director()->runWithScene(only);
    // A null screen must leave both the running scene and the stack as they are, and start no
    // transition.
    SceneFlow::replaceScene(nullptr);
    SceneFlow::pushScene(nullptr);
    run(0.5);
    EXPECT_EQ(director()->getRunningScene(), only.get());
    EXPECT_EQ(director()->getScenesCount(), 1u);
}

struct MoveCase {
    const char* name;
    stage::Point start;
    stage::Point end;
    stage::Point push; // moved by another action meanwhile
};

class KVMoveToTest : public FlowTest, public ::testing::WithParamInterface<MoveCase> { };

// Runs a KVMoveTo together with a shorter MoveBy on the same node. The push may alter the path,
// but the node must not cross the end on the x axis and must finish exactly there.
TEST_P(KVMoveToTest, OthersMovesCarryOverButNeverPastTheEnd)
{
    const MoveCase& c = GetParam();
    frameOf(480, 800);
    stage::RefPtr<stage::Scene> scene = stage::Scene::create();
    director()->runWithScene(scene);
    stage::Node* node = stage::Node::create();
    scene->addChild(node);
    node->setPosition(c.start);
    run(Frame);

    node->runAction(KVMoveTo::create(0.5f, c.end));
    node->runAction(stage::MoveBy::create(0.25f, c.push));
    // The direction of travel decides which side of the end is forbidden: smaller x when moving
    // left, larger x when moving right.
    bool leftward = c.end.x < c.start.x;
    // 40 frames are about 0.67 seconds, longer than both actions, so the position checked after
    // the loop is the final one.
    for (int i = 0; i < 40; ++i) {
        run(Frame);
        if (leftward)
            EXPECT_GE(node->getPositionX(), c.end.x) << "frame " << i;
        else
            EXPECT_LE(node->getPositionX(), c.end.x) << "frame " << i;
    }
    EXPECT_EQ(node->getPosition(), c.end);
}

// LeftPushedLeft shows the limit at work. Simply adding the moves gives 300 - 200 - 60 = 40,
// beyond the end at 100. RightPushedRight would likewise reach 280 instead of 200. The vertical
// pushes of 20 and -30 must also be gone at the end.
INSTANTIATE_TEST_SUITE_P(Pushes, KVMoveToTest,
                         ::testing::Values(MoveCase{"LeftPushedRight", {300, 50}, {100, 50}, {10, 0}},
                                           MoveCase{"LeftPushedLeft", {300, 50}, {100, 50}, {-60, 0}},
                                           MoveCase{"RightPushedRight", {0, 0}, {200, 0}, {80, 20}},
                                           MoveCase{"LeftPushedDown", {300, 50}, {100, 50}, {0, -30}}),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(FlowTest, TallScreenPointsMoveDown)
{
    frameOf(640, 1136);
    EXPECT_TRUE(UIUtils::isIPhone5());
    // The shift is 88 points, half of the 176 pixels by which 1136 exceeds 960.
    EXPECT_EQ(UIUtils::getIphone5Point(160, 100), stage::Point(160, 188));
    // The size must match exactly. Even 640 by 1137 does not count as the tall screen, and the
    // point comes back unchanged.
    for (auto size : {stage::Size(640, 960), stage::Size(480, 800), stage::Size(640, 1137)}) {
        frameOf(size.width, size.height);
        EXPECT_FALSE(UIUtils::isIPhone5());
        EXPECT_EQ(UIUtils::getIphone5Point(160, 100), stage::Point(160, 100));
    }
}

TEST_F(FlowTest, TouchesSwitchForATreeButNotBelowTheExcludedNode)
{
    frameOf(480, 800);
    stage::RefPtr<stage::Layer> screen = stage::Layer::create();
    // A bare node has no touch setting of its own. It is here to show that the walk goes on
    // through it to the layers below.
    stage::Node* plain = stage::Node::create();
    stage::Layer* deep = stage::Layer::create();
    stage::Layer* panel = stage::Layer::create();
    stage::Layer* inPanel = stage::Layer::create();
    screen->addChild(plain);
    plain->addChild(deep);
    screen->addChild(panel);
    panel->addChild(inPanel);
    // All four start enabled, so a layer that is still enabled later was really left alone.
    for (stage::Layer* layer : {screen.get(), deep, panel, inPanel})
        layer->setTouchEnabled(true);

    UIUtils::setTouchesEnabledForNodeAndChilds(screen, false, panel);
    EXPECT_FALSE(screen->isTouchEnabled());
    EXPECT_FALSE(deep->isTouchEnabled()) << "reached through a node that is not a layer";
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_TRUE(inPanel->isTouchEnabled());

    // Without an excluded node the walk covers the whole tree again.
    UIUtils::setTouchesEnabledForNodeAndChilds(screen, true);
    EXPECT_TRUE(screen->isTouchEnabled());
    EXPECT_TRUE(deep->isTouchEnabled());
    // A null root is accepted and does nothing. The test only needs the call to return.
    UIUtils::setTouchesEnabledForNodeAndChilds(nullptr, false);
}

} // namespace
} // namespace apptest
