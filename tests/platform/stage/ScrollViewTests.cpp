/*
 * Feeds a scroll view scripted touches and frames of a chosen length, then compares the offsets it
 * reaches and reports with expected figures. Offsets place the content's lower left corner
 * relative to the view's, with y upwards: for tall content 0 shows its bottom, and view height
 * minus content height shows its top. The fixture makes a recorder the view's delegate, so a test
 * can read both the current offset and the history. Glides and animations advance as frames run,
 * so a test must settle the view before checking where they end.
 */
#include "WidgetFixture.h"

#include "stage/Button.h"
#include "stage/Canvas.h"
#include "stage/LayerColor.h"
#include "stage/Renderer.h"
#include "stage/ScrollView.h"
#include "stage/ScrollViewDelegate.h"
#include "stage/Touch.h"

#include <cmath>
#include <vector>

namespace {

using stage::Point;
using stage::RefPtr;
using stage::ScrollView;
using stage::Size;

// Writes down the offset at every call.
class Recorder : public stage::ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    std::vector<Point> offsets;
    int zooms = 0;
};

// The recorder is a plain member handed over by address and declared after the view, so it is
// destroyed first; dropping the view in TearDown keeps the fixture's own reference from outlasting
// it. GoogleTest builds a new fixture for each test, so the log and the touch ids start afresh.
class ScrollViewTest : public widgettest::WidgetTest {
protected:
    // A 400 x 300 view at (40, 100) onto content of 400 x 1000, vertical.
    void SetUp() override
    {
        WidgetTest::SetUp();
        view = ScrollView::create({400, 300});
        view->setPosition(40, 100);
        view->setContentSize({400, 1000});
        view->setDirection(ScrollView::Direction::Vertical);
        view->setDelegate(&recorder);
        scene->addChild(view);
    }
    void TearDown() override
    {
        view = nullptr;
        WidgetTest::TearDown();
    }

    // A finger moving from `from` by `by` in `steps` moves, one frame apart.
    void drag(Point from, Point by, int steps, bool release = true, float dt = 1.0f / 60)
    {
        stage::Touch* t = down(from, nextId++);
        for (int i = 1; i <= steps; ++i) {
            // The frame runs before the move, so no time passes between the last move and the
            // release, and the finger lifts at full speed. Six steps over 60 points at 1/60 s make
            // 600 points a second.
            frames(1, dt);
            move(t, from + by * (float(i) / float(steps)));
        }
        if (release)
            up(t);
    }
    void settle(float dt = 1.0f / 60)
    {
        // The cap of 2000 frames, about 33 seconds at 1/60, turns a motion that never ends into a
        // failed expectation in place of a hang.
        for (int i = 0; i < 2000 && (view->isDecelerating() || view->isAnimatingScroll()); ++i)
            frames(1, dt);
    }

    RefPtr<ScrollView> view;
    Recorder recorder;
    int nextId = 0;
};

TEST_F(ScrollViewTest, BoundsAndClampingOfOffsets)
{
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(400, 1000));
    EXPECT_EQ(view->maxContainerOffset(), Point(0, 0));
    EXPECT_EQ(view->minContainerOffset(), Point(0, -700));

    struct Case {
        Size content;
        Point asked;
        Point expected;
    };
    // The upper limit is 0 and the lower one is view minus content: 400 - 800 = -400 in x, 300 -
    // 1000 = -700 in y. Content of 200 x 100 has a single resting place, at y 300 - 100 = 200. The
    // x offset is taken although the view is vertical: the direction limits the finger, not the
    // caller.
    const std::vector<Case> cases = {
        {{400, 1000}, {0, -350}, {0, -350}},
        {{400, 1000}, {0, -900}, {0, -700}},
        {{400, 1000}, {0, 50}, {0, 0}},
        {{800, 1000}, {-500, 0}, {-400, 0}},
        {{800, 1000}, {30, -10}, {0, -10}},
        // Content smaller than the view sits at its top left.
        {{200, 100}, {-50, -50}, {0, 200}},
        {{200, 100}, {90, 0}, {0, 200}},
    };
    view->setBounceable(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.content.width << "x" << c.content.height << " asked " << c.asked.x << ","
                                        << c.asked.y);
        view->setContentSize(c.content);
        EXPECT_EQ(view->clampOffset(c.asked), c.expected);
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->getContentOffset(), c.expected);
    }

    view->setBounceable(true);
    view->setContentSize({400, 1000});
    view->setContentOffset({0, 80});
    EXPECT_EQ(view->getContentOffset(), Point(0, 80)) << "a bounceable view takes the offset as asked";
}

TEST_F(ScrollViewTest, AnimatedOffsetsLandExactlyAndReportEveryFrame)
{
    struct Case {
        float seconds;
        float dt;
    };
    // The last two frame lengths do not divide the duration: 0.2 / 0.033 is just over 6, so a
    // seventh frame overshoots the end and must still land on the target.
    for (Case c : {Case{0.2f, 1.0f / 60}, Case{0.2f, 0.033f}, Case{0.5f, 0.07f}}) {
        SCOPED_TRACE(testing::Message() << c.seconds << "s at dt " << c.dt);
        view->setContentOffset({0, 0});
        // Cleared after the reset, which may itself be reported and would spoil the count.
        recorder.offsets.clear();
        view->setContentOffsetInDuration({0, -315}, c.seconds);
        EXPECT_TRUE(view->isAnimatingScroll());
        int count = 0;
        while (view->isAnimatingScroll() && count < 100) {
            frames(1, c.dt);
            ++count;
        }
        EXPECT_EQ(view->getContentOffset(), Point(0, -315));
        ASSERT_FALSE(recorder.offsets.empty());
        EXPECT_EQ(recorder.offsets.back(), Point(0, -315));
        EXPECT_EQ(int(recorder.offsets.size()), count) << "one report per frame of the animation";
        for (size_t i = 1; i < recorder.offsets.size(); ++i)
            EXPECT_LT(recorder.offsets[i].y, recorder.offsets[i - 1].y);
    }

    // The animated form of setContentOffset aims at the clamped offset when the
    // view does not bounce.
    view->setBounceable(false);
    view->setContentOffset({0, -5000}, true);
    settle();
    EXPECT_EQ(view->getContentOffset(), Point(0, -700));
}

TEST_F(ScrollViewTest, SmallMovementsAreNotADrag)
{
    view->setContentOffset({0, -350});
    recorder.offsets.clear();
    stage::Touch* t = down({200, 200});
    EXPECT_TRUE(view->isDragging());
    move(t, {202, 203});
    EXPECT_FALSE(view->isTouchMoved());
    EXPECT_EQ(view->getContentOffset(), Point(0, -350));
    // 20 points above the touch-down gives -350 + 20, so the 3 points held back at the earlier
    // move are made up once the drag starts.
    move(t, {230, 220});
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_EQ(view->getContentOffset(), Point(0, -330)) << "the content follows the whole way, along y only";
    move(t, {230, 180});
    EXPECT_EQ(view->getContentOffset(), Point(0, -370));
    // Time with the finger still lets its measured speed fade; without the pause the release could
    // start a glide.
    frames(20);
    up(t);
    EXPECT_FALSE(view->isDragging());
    EXPECT_FALSE(view->isDecelerating()) << "a finger at rest does not flick";
    EXPECT_EQ(recorder.offsets, (std::vector<Point>{{0, -330}, {0, -370}}));
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrOnAHiddenViewAreNotClaimed)
{
    stage::Touch* outside = down({20, 50});
    move(outside, {20, 150});
    EXPECT_FALSE(view->isDragging());
    up(outside);
    view->setVisible(false);
    stage::Touch* hidden = down({200, 200}, 1);
    EXPECT_FALSE(view->isDragging());
    up(hidden);
    EXPECT_TRUE(recorder.offsets.empty());
}

TEST_F(ScrollViewTest, FlickGlidesAndStopsInsideTheBoundsWhateverTheFrameRate)
{
    std::vector<Point> ends;
    for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 120}) {
        SCOPED_TRACE(testing::Message() << "dt " << dt);
        // From -600 the drag ends at -540, far enough from the upper limit 0 for the glide to run
        // out freely. Rounding gives 3, 6 and 12 steps, so the drag lasts 0.1 s at each frame rate
        // and ends at the same speed.
        view->setContentOffset({0, -600});
        // 60 points up in 0.1 s: 600 points a second.
        drag({200, 150}, {0, 60}, int(std::round(0.1f / dt)), true, dt);
        Point released = view->getContentOffset();
        EXPECT_TRUE(view->isDecelerating());
        settle(dt);
        EXPECT_FALSE(view->isDecelerating());
        Point end = view->getContentOffset();
        EXPECT_GT(end.y, released.y + 100) << "it glides on";
        EXPECT_EQ(view->clampOffset(end), end);
        ends.push_back(end);
    }
    // The glide has to follow its decay over time, not lose a fixed share per frame, or the three
    // ends would drift apart.
    EXPECT_NEAR(ends[0].y, ends[1].y, 0.01f);
    EXPECT_NEAR(ends[1].y, ends[2].y, 0.01f);
    EXPECT_NEAR(ends[0].y, -540 + 600 / ScrollView::kDecelerationRate, 0.01f) << "the glide's whole length";
}

TEST_F(ScrollViewTest, FlickTowardsAnEdgeStopsExactlyOnIt)
{
    view->setContentOffset({0, -500});
    drag({200, 150}, {0, -60}, 6); // would glide 200 points further, to -760
    EXPECT_TRUE(view->isDecelerating());
    settle();
    // The drag ends at -560, 140 points from the edge and less than the glide's 200, so the glide
    // is cut short there.
    EXPECT_EQ(view->getContentOffset(), Point(0, -700));
    ASSERT_FALSE(recorder.offsets.empty());
    EXPECT_EQ(recorder.offsets.back(), Point(0, -700));
}

TEST_F(ScrollViewTest, ContentPulledPastAnEdgeGoesBack)
{
    view->setContentOffset({0, -20});
    stage::Touch* t = down({200, 150});
    for (int i = 1; i <= 10; ++i) {
        frames(1);
        move(t, {200, 150 + 10.f * i});
    }
    EXPECT_EQ(view->getContentOffset(), Point(0, 80)) << "bounceable: the finger may pull it past";
    up(t);
    settle();
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));

    view->setBounceable(false);
    view->setContentOffset({0, -20});
    // The first half logged offsets up to 80, which would fail the check below.
    recorder.offsets.clear();
    drag({200, 150}, {0, 100}, 10);
    settle();
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
    for (Point p : recorder.offsets)
        EXPECT_LE(p.y, 0) << "not bounceable: never past the edge";
}

TEST_F(ScrollViewTest, DelegateHearsOfEveryChangeOnce)
{
    view->setContentOffset({0, -600});
    recorder.offsets.clear();
    drag({200, 150}, {0, 60}, 6);
    settle();
    // The six moves account for six reports; a seventh shows that the glide reports too.
    ASSERT_GT(recorder.offsets.size(), 6u);
    for (size_t i = 1; i < recorder.offsets.size(); ++i)
        EXPECT_NE(recorder.offsets[i], recorder.offsets[i - 1]) << "at " << i;
    EXPECT_EQ(recorder.offsets.back(), view->getContentOffset());

    size_t before = recorder.offsets.size();
    view->setContentOffset(view->getContentOffset());
    EXPECT_EQ(recorder.offsets.size(), before) << "no change, no report";

    view->setZoomScale(0.5f);
    EXPECT_EQ(recorder.zooms, 1);
}

TEST_F(ScrollViewTest, ButtonsInTheContentGetTheSameTouch)
{
    stage::Node* back = stage::Node::create();
    back->setContentSize({100, 40});
    RefPtr<stage::Button> button = stage::Button::create(back);
    // The position is the button's centre: once the offset is set, its 100 x 40 cover x 190..290
    // and y 180..220 on screen.
    button->setPosition(200, 400);
    view->getContainer()->addChild(button);
    view->setContentOffset({0, -300}); // the button at y 100 + 400 - 300 = 200 on screen
    int ups = 0, outs = 0;
    button->addTargetWithActionForControlEvents(
        nullptr, [&](stage::Ref*, stage::ControlEvent) { ++ups; }, stage::ControlEvent::TouchUpInside);
    button->addTargetWithActionForControlEvents(
        nullptr, [&](stage::Ref*, stage::ControlEvent) { ++outs; }, stage::ControlEvent::TouchUpOutside);
    stage::Touch* t = down({240, 200});
    EXPECT_TRUE(view->isDragging());
    EXPECT_TRUE(button->isHighlighted());
    up(t);
    EXPECT_EQ(ups, 1);

    // The content follows the finger, so the button stays under it: a plain
    // button does not know about the drag (buttons that must not fire after a
    // swipe count the movement themselves).
    drag({240, 200}, {0, 80}, 8);
    EXPECT_EQ(view->getContentOffset().y, -220);
    EXPECT_EQ(ups, 2);
    // The release leaves a glide of its own, which must end before the offset is set for the next
    // part.
    settle();

    // Across the scrolling direction the content stays and the finger leaves it.
    view->setContentOffset({0, -300});
    drag({240, 200}, {120, 0}, 4);
    EXPECT_EQ(view->getContentOffset().y, -300);
    EXPECT_EQ(outs, 1);
}

TEST_F(ScrollViewTest, ControlsScrolledOutOfTheViewCannotBeTouched)
{
    stage::Node* back = stage::Node::create();
    back->setContentSize({100, 40});
    RefPtr<stage::Button> button = stage::Button::create(back);
    button->setPosition(200, 400);
    view->getContainer()->addChild(button);
    view->setContentOffset({0, -20}); // the button at y 460..500 on screen, above the view
    view->setClippingToBounds(true);
    stage::Touch* t = down({240, 480});
    EXPECT_FALSE(button->isHighlighted()) << "clipped off: not there";
    up(t);
    view->setClippingToBounds(false);
    t = down({240, 480}, 1);
    EXPECT_TRUE(button->isHighlighted()) << "drawn, so touchable";
    up(t);

    // Half in sight: only the visible half takes the finger.
    view->setClippingToBounds(true);
    view->setContentOffset({0, -100}); // 380..420 on screen, the view ends at 400
    t = down({240, 390}, 2);
    EXPECT_TRUE(button->isHighlighted());
    move(t, {240, 410});
    // If the content follows the finger by 20 points, the button covers 400..440 and 410 is still
    // over it: the clip at 400 is what ends the highlight.
    EXPECT_FALSE(button->isHighlighted()) << "dragged into the clipped half counts as outside";
    up(t);
}

TEST_F(ScrollViewTest, DrawingIsClippedToTheView)
{
    view->getContainer()->addChild(stage::LayerColor::create({0, 255, 0, 255}, 400, 1000));
    view->setContentOffset({0, -700});
    stage::Renderer renderer;
    ASSERT_TRUE(renderer.renderRunningScene());
    // Takes stage coordinates with y upwards; the picture's rows count from the top, so y 110 is
    // row 689 of 800.
    auto green = [&](float x, float y) { return renderer.pixelAt(int(x), 800 - 1 - int(y)).g > 200; };
    EXPECT_TRUE(green(50, 110));
    EXPECT_TRUE(green(430, 390));
    EXPECT_FALSE(green(30, 200)) << "left of the view";
    EXPECT_FALSE(green(200, 410)) << "above the view";
    // At offset -700 the content reaches from y -600 to 400, so here it is the clipping that keeps
    // the green away.
    EXPECT_FALSE(green(200, 90)) << "below the view";
}

} // namespace
