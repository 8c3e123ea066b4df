/*
 * Checks how a View fits a design area into a pixel frame and how it turns window touches into
 * design points. One table gives screens with their expected scale, viewport and visible area; the
 * conversion table points into it by index, so both tests build the same views through makeView.
 * The touch tests feed pixel arrays to a view, and one reads back what a recording delegate got
 * from the dispatcher. Frame y grows downwards from the top, design y upwards from the bottom.
 */
#include "stage/AutoreleasePool.h"
#include "stage/RefPtr.h"
#include "stage/TargetedTouchDelegate.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/View.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using stage::Point;
using stage::RefPtr;
using stage::ResolutionPolicy;
using stage::View;

// The tables carry rounded decimals, so computed rects and points are compared with this slack.
constexpr float eps = 1e-3f;

// One scale serves both axes, as neither policy in the table stretches. When the design area
// overflows the frame, viewPort has a negative origin and visible is smaller than the design; with
// bars, viewPort lies inside the frame and visible is the whole design.
struct ScreenCase {
    const char* label;
    float frameW, frameH;
    float designW, designH;
    ResolutionPolicy policy;
    float scale;
    stage::Rect viewPort; // pixels
    stage::Rect visible; // design points: origin, size
};

// The three screen classes' design sizes on frames of each class; values worked out
// by hand from scale = max (no border) or min (show all) of the two axis ratios.
const ScreenCase screenCases[] = {
    // 480/465 > 320/320: the sides overflow by 5.16 px each, 5 design points each.
    {"mdpi 320x480",
     320,
     480,
     320,
     465,
     ResolutionPolicy::NoBorder,
     480.f / 465,
     {-5.1613f, 0, 330.3226f, 480},
     {5, 0, 310, 465}},
    {"mdpi 399x700",
     399,
     700,
     320,
     465,
     ResolutionPolicy::NoBorder,
     700.f / 465,
     {-41.3602f, 0, 481.7204f, 700},
     {27.475f, 0, 265.05f, 465}},
    // A squat frame overflows at the top and bottom instead.
    {"mdpi 320x400", 320, 400, 320, 465, ResolutionPolicy::NoBorder, 1, {0, -32.5f, 320, 465}, {0, 32.5f, 320, 400}},
    {"hdpi 480x800", 480, 800, 480, 762, ResolutionPolicy::ShowAll, 1, {0, 19, 480, 762}, {0, 0, 480, 762}},
    {"hdpi 540x960",
     540,
     960,
     480,
     762,
     ResolutionPolicy::ShowAll,
     1.125f,
     {0, 51.375f, 540, 857.25f},
     {0, 0, 480, 762}},
    {"xhdpi 720x1280", 720, 1280, 720, 1230, ResolutionPolicy::ShowAll, 1, {0, 25, 720, 1230}, {0, 0, 720, 1230}},
    // Wider than tall relative to the design: bars left and right.
    {"xhdpi 800x1230", 800, 1230, 720, 1230, ResolutionPolicy::ShowAll, 1, {40, 0, 720, 1230}, {0, 0, 720, 1230}},
};

void expectRectNear(const stage::Rect& actual, const stage::Rect& expected, const char* what)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, eps) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, eps) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, eps) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, eps) << what;
}

// The frame size goes in first, so the policy has real pixels to fit to. The returned RefPtr keeps
// the autoreleased view alive for the test.
RefPtr<View> makeView(float frameW, float frameH, float designW, float designH, ResolutionPolicy policy)
{
    RefPtr<View> view = View::create();
    view->setFrameSize(frameW, frameH);
    view->setDesignResolutionSize(designW, designH, policy);
    return view;
}

// Views and touches are autoreleased; each test drains what it made.
class ViewTest : public ::testing::Test {
protected:
    void TearDown() override { stage::AutoreleasePool::shared().drain(); }
};

TEST_F(ViewTest, ScreenClassesGetTheirScaleViewPortAndVisibleArea)
{
    for (const auto& c : screenCases) {
        SCOPED_TRACE(c.label);
        auto view = makeView(c.frameW, c.frameH, c.designW, c.designH, c.policy);
        // For 540x960 the scale is min(540/480, 960/762) = 1.125; the height becomes 762 * 1.125 =
        // 857.25 and the rest is split into bars of (960 - 857.25) / 2 = 51.375.
        EXPECT_NEAR(view->getScaleX(), c.scale, 1e-5f);
        EXPECT_NEAR(view->getScaleY(), c.scale, 1e-5f);
        EXPECT_EQ(view->getDesignResolutionSize(), stage::Size(c.designW, c.designH));
        expectRectNear(view->getViewPortRect(), c.viewPort, "viewport");
        expectRectNear({view->getVisibleOrigin(), view->getVisibleSize()}, c.visible, "visible");
    }
}

TEST_F(ViewTest, FrameChangeAfterDesignResolutionRefits)
{
    auto view = makeView(480, 800, 480, 762, ResolutionPolicy::ShowAll);
    view->setFrameSize(720, 1280);
    // The 480x762 design is kept: min(720/480, 1280/762) = 1.5, and 762 * 1.5 = 1143 leaves bars
    // of 68.5.
    EXPECT_NEAR(view->getScaleX(), 1.5f, 1e-5f);
    expectRectNear(view->getViewPortRect(), {0, 68.5f, 720, 1143}, "viewport");
}

TEST_F(ViewTest, OtherPoliciesAndNoDesignResolution)
{
    auto exact = makeView(480, 800, 240, 200, ResolutionPolicy::ExactFit);
    // Each axis gets its own scale, 480/240 = 2 and 800/200 = 4, so no bars remain.
    EXPECT_FLOAT_EQ(exact->getScaleX(), 2);
    EXPECT_FLOAT_EQ(exact->getScaleY(), 4);
    expectRectNear(exact->getViewPortRect(), {0, 0, 480, 800}, "exact fit");

    auto fixedWidth = makeView(480, 800, 240, 300, ResolutionPolicy::FixedWidth);
    // The width sets the scale, 480/240 = 2, and the frame gives the design height: 800/2 = 400
    // replaces the 300 asked for.
    EXPECT_EQ(fixedWidth->getDesignResolutionSize(), stage::Size(240, 400));

    RefPtr<View> plain = View::create();
    plain->setFrameSize(480, 800);
    EXPECT_EQ(plain->getDesignResolutionSize(), stage::Size(480, 800));
    EXPECT_EQ(plain->convertFramePointToDesign({10, 0}), Point(10, 800));

    // Nonsense sizes are refused, not divided by.
    plain->setDesignResolutionSize(0, 100, ResolutionPolicy::ShowAll);
    EXPECT_FLOAT_EQ(plain->getScaleX(), 1);
}

struct ConversionCase {
    const char* label;
    // Rows are addressed by position, so a row added in front of others shifts these numbers.
    int screen; // index into screenCases
    Point frame; // pixels, origin at the top left
    Point design; // design points, origin at the lower left
};

// Design x is (frame x - viewport x) / scale, and design y is the same counted from the bottom. In
// the lower bar, row 795 is 800 - 795 = 5 pixels up, minus the bar of 19 gives -14: points in a
// bar are not clamped.
const ConversionCase conversionCases[] = {
    {"hdpi centre", 3, {240, 400}, {240, 381}},
    {"hdpi top edge of the design area", 3, {0, 19}, {0, 762}},
    {"hdpi bottom edge of the design area", 3, {480, 781}, {480, 0}},
    {"hdpi inside the lower bar", 3, {100, 795}, {100, -14}},
    {"xhdpi top left pixel", 5, {0, 0}, {0, 1255}},
    {"hdpi scaled", 4, {270, 51.375f}, {240, 762}},
    {"mdpi top left pixel is the visible origin's top", 1, {0, 0}, {27.475f, 465}},
    {"mdpi bottom right pixel", 1, {399, 700}, {292.525f, 0}},
    {"mdpi squat frame", 2, {160, 400}, {160, 32.5f}},
};

TEST_F(ViewTest, FramePixelsConvertToDesignPointsAndBack)
{
    for (const auto& c : conversionCases) {
        SCOPED_TRACE(c.label);
        const auto& s = screenCases[c.screen];
        auto view = makeView(s.frameW, s.frameH, s.designW, s.designH, s.policy);
        Point design = view->convertFramePointToDesign(c.frame);
        EXPECT_NEAR(design.x, c.design.x, eps);
        EXPECT_NEAR(design.y, c.design.y, eps);
        // Goes back from the computed point, not the table's, so the two conversions are checked
        // as inverses of each other.
        Point back = view->convertDesignPointToFrame(design);
        EXPECT_NEAR(back.x, c.frame.x, eps);
        EXPECT_NEAR(back.y, c.frame.y, eps);
    }
}

class Recorder : public stage::TargetedTouchDelegate {
public:
    bool touchBegan(stage::Touch* t) override
    {
        record("began", t);
        // Claims the touch, so that its moves and its end come here too.
        return true;
    }
    void touchMoved(stage::Touch* t) override { record("moved", t); }
    void touchEnded(stage::Touch* t) override { record("ended", t); }
    void touchCancelled(stage::Touch* t) override { record("cancelled", t); }

    struct Event {
        std::string what;
        int id;
        Point location;
        Point previous;
        // Kept only to compare addresses; the Recorder holds no reference, so it must not be
        // dereferenced later.
        stage::Touch* touch;
    };
    std::vector<Event> events;

private:
    void record(const char* what, stage::Touch* t)
    {
        // Copies the points at once, because later moves update the same Touch object.
        events.push_back({what, t->getId(), t->getLocation(), t->getPreviousLocation(), t});
    }
};

TEST_F(ViewTest, WindowTouchesReachTheDispatcherInDesignPointsAsOneTouchPerId)
{
    auto view = makeView(480, 800, 480, 762, ResolutionPolicy::ShowAll);
    RefPtr<stage::TouchDispatcher> dispatcher = stage::TouchDispatcher::create();
    Recorder recorder;
    dispatcher->addTargetedDelegate(&recorder, 0, true);
    view->setTouchDispatcher(dispatcher);

    int ids[] = {7, 9};
    float xs[] = {100, 300};
    float ys[] = {119, 781};
    view->handleTouchesBegin(2, ids, xs, ys);
    EXPECT_EQ(view->activeTouchCount(), 2u);

    float moveX[] = {110}, moveY[] = {109};
    // A count of 1 reads only the first entry of ids, so touch 7 moves and touch 9 stays put.
    view->handleTouchesMove(1, ids, moveX, moveY);
    int unknown[] = {42};
    view->handleTouchesMove(1, unknown, moveX, moveY); // never began: ignored
    view->handleTouchesEnd(1, ids, moveX, moveY);
    view->handleTouchesCancel(1, ids + 1, xs + 1, ys + 1);
    EXPECT_EQ(view->activeTouchCount(), 0u);

    // Two began, one moved, one ended and one cancelled; id 42 adds none. The ASSERT guards the
    // indexing below.
    ASSERT_EQ(recorder.events.size(), 5u);
    const auto& ev = recorder.events;
    EXPECT_EQ(ev[0].what, "began");
    EXPECT_EQ(ev[0].id, 7);
    // The bar is (800 - 762) / 2 = 19 high, so y = 800 - 119 - 19 = 662; row 781 is the design's
    // bottom edge, 0.
    EXPECT_EQ(ev[0].location, Point(100, 662));
    EXPECT_EQ(ev[1].location, Point(300, 0));
    EXPECT_EQ(ev[2].what, "moved");
    EXPECT_EQ(ev[2].location, Point(110, 672));
    EXPECT_EQ(ev[2].previous, Point(100, 662));
    EXPECT_EQ(ev[3].what, "ended");
    EXPECT_EQ(ev[3].touch, ev[0].touch); // the same object from begin to end
    EXPECT_EQ(ev[4].what, "cancelled");
    EXPECT_EQ(ev[4].id, 9);

    // An id can be reused once its touch is over.
    view->handleTouchesBegin(1, ids, xs, ys);
    EXPECT_EQ(recorder.events.back().what, "began");
    EXPECT_EQ(recorder.events.back().location, Point(100, 662));
}

TEST_F(ViewTest, TouchesWithoutDispatcherOrArraysAreHarmless)
{
    auto view = makeView(480, 800, 480, 762, ResolutionPolicy::ShowAll);
    int id = 1;
    float x = 10, y = 10;
    view->handleTouchesBegin(1, &id, &x, &y);
    // Null arrays with a count of 3 and, next, a negative count must leave no touch behind.
    view->handleTouchesBegin(3, nullptr, nullptr, nullptr);
    view->handleTouchesEnd(-1, &id, &x, &y);
    view->handleTouchesEnd(1, &id, &x, &y);
    EXPECT_EQ(view->activeTouchCount(), 0u);
}

} // namespace
