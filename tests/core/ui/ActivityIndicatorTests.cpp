/*
 * Checks the spinner of twelve dots in its two sizes: where the dots lie, how the wave of scales
 * runs through them, when it stands still and which size a screen gets. Drawing is what moves the
 * wave, so the animation tests step through drawnFrames, which follows each pass of the main loop
 * with the renderer. They read the wave's position from getCurrentFirstValue, which goes down from
 * 1.0 to 0.6 and then wraps round.
 */
#include "UiFixture.h"

#include "ui/ActivityIndicatorHDPI.h"
#include "ui/ActivityIndicatorIPhone.h"
#include "ui/ToolkitViews.h"

#include "stage/Renderer.h"

#include <cmath>

namespace {

class ActivityIndicatorTest : public uitest::UiTest {
protected:
    // One drawn frame: the main loop, then the renderer over the running scene.
    void drawnFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Stepped singly, because frames(count) followed by one render would draw only once.
            frames(1);
            renderer.renderRunningScene();
        }
    }
    static void expectScalesInRange(ActivityIndicator* spinner)
    {
        for (const auto& dot : *spinner->getPointsArray()) {
            // The margin of 1e-4 allows for the rounding that many small float steps add up to.
            EXPECT_GE(dot->getScale(), 0.6f - 1e-4f);
            EXPECT_LE(dot->getScale(), 1.0f + 1e-4f);
        }
    }

    stage::Renderer renderer;
};

TEST_F(ActivityIndicatorTest, TwelveDotsStartAtTheLeftAndGoClockwise)
{
    struct Case {
        ActivityIndicator* spinner;
        float side;
    };
    for (const Case& c : {Case{ActivityIndicatorIPhone::create(), 36}, Case{ActivityIndicatorHDPI::create(), 60}}) {
        ASSERT_NE(c.spinner, nullptr);
        EXPECT_EQ(c.spinner->getContentSize(), stage::Size(c.side, c.side));
        EXPECT_FLOAT_EQ(c.spinner->getCurrentFirstValue(), 1.0f);
        auto* dots = c.spinner->getPointsArray();
        ASSERT_EQ(dots->count(), 12u);
        const float r = c.side / 2;
        // Twelve dots are 30 degrees apart, so every third one lies on an axis. With a side of 60,
        // r is 30 and the points are (0, 30), (30, 60), (60, 30) and (30, 0): left, top, right,
        // bottom, as y grows upwards.
        const stage::Point expected[] = {{0, r}, {r, 2 * r}, {2 * r, r}, {r, 0}}; // dots 0, 3, 6, 9
        for (int k = 0; k < 4; ++k) {
            const stage::Point p = dots->at(size_t(3 * k))->getPosition();
            EXPECT_NEAR(p.x, expected[k].x, 1e-3) << "dot " << 3 * k;
            EXPECT_NEAR(p.y, expected[k].y, 1e-3) << "dot " << 3 * k;
        }
        // Dot 1 is on the upper left quarter: clockwise from the left.
        EXPECT_LT(dots->at(1)->getPosition().x, r);
        EXPECT_GT(dots->at(1)->getPosition().y, r);
        EXPECT_EQ(dots->at(0)->getAnchorPoint(), stage::Point(0.5f, 0.5f));
        EXPECT_NE(dots->at(0)->getTexture(), nullptr) << "activity-point.png is found";
    }
}

TEST_F(ActivityIndicatorTest, AnimatesWhileDrawnAndTurnsOnceEveryHalfSecond)
{
    ActivityIndicator* spinner = ActivityIndicatorHDPI::create();
    scene->addChild(spinner);
    drawnFrames(1);
    // The first drawn frame shows the starting wave, then moves it on by 0.8 / 60.
    EXPECT_FLOAT_EQ(spinner->getPointsArray()->at(0)->getScale(), 1.0f);
    // Each dot is 0.033 above the one before it. Dot 11 would reach 1.363, which is over the top,
    // so it wraps down by the range of 0.4 to 0.963.
    EXPECT_NEAR(spinner->getPointsArray()->at(11)->getScale(), 1.0f + 0.033f * 11 - 0.4f, 1e-5);
    EXPECT_NEAR(spinner->getCurrentFirstValue(), 1.0f - 0.8f / 60, 1e-5);

    const float before = spinner->getCurrentFirstValue();
    // The value drops by 0.8 / 60 a frame, so it crosses the range of 0.4 in 30 frames, or half a
    // second.
    for (int i = 0; i < 60; ++i) {
        drawnFrames(1);
        EXPECT_GE(spinner->getCurrentFirstValue(), 0.6f - 1e-4f);
        EXPECT_LT(spinner->getCurrentFirstValue(), 1.0f);
        expectScalesInRange(spinner);
    }
    // Sixty frames are two turns: the wave is back where it was.
    EXPECT_NEAR(spinner->getCurrentFirstValue(), before, 1e-3);

    drawnFrames(15); // half a turn
    // Fifteen frames move the value by 0.2, half the range, so the absolute difference is 0.2
    // whether or not it has wrapped.
    EXPECT_NEAR(std::fabs(spinner->getCurrentFirstValue() - before), 0.2f, 1e-3);
}

TEST_F(ActivityIndicatorTest, StopsWhenHiddenOrRemoved)
{
    ActivityIndicator* spinner = ActivityIndicatorIPhone::create();
    scene->addChild(spinner);
    drawnFrames(5);
    const float running = spinner->getCurrentFirstValue();

    spinner->setVisible(false);
    drawnFrames(10);
    EXPECT_FLOAT_EQ(spinner->getCurrentFirstValue(), running);

    spinner->setVisible(true);
    drawnFrames(1);
    // Few frames have been drawn so far, so the wave is still above its wrap at 0.6 and moving on
    // means a lower value.
    EXPECT_LT(spinner->getCurrentFirstValue(), running);

    // Removal takes away the scene's reference. Without this one the spinner could be freed before
    // it is read below.
    stage::RefPtr<ActivityIndicator> kept = spinner;
    spinner->removeFromParent(true);
    const float removed = spinner->getCurrentFirstValue();
    drawnFrames(10);
    EXPECT_FLOAT_EQ(spinner->getCurrentFirstValue(), removed);
}

TEST_F(ActivityIndicatorTest, ViewIdTwentyOneGivesTheSpinnerOfTheScreenClass)
{
    struct Case {
        float width, height;
        float side;
    };
    for (const Case& c : {Case{320, 480, 36}, Case{480, 800, 60}, Case{600, 1024, 60}, Case{720, 1280, 60}}) {
        // The frame is set before the view is created, because the kind of spinner is chosen from
        // the current screen.
        useFrame(c.width, c.height);
        auto* spinner = ToolkitViews::createViewAs<ActivityIndicator>(ToolkitViews::ActivityIndicatorId);
        ASSERT_NE(spinner, nullptr) << c.width;
        EXPECT_EQ(spinner->getContentSize().width, c.side) << c.width;
        // The cast must succeed exactly when the side is 36, so the right size on the wrong class
        // fails too.
        EXPECT_EQ(dynamic_cast<ActivityIndicatorIPhone*>(spinner) != nullptr, c.side == 36) << c.width;
    }
}

} // namespace
