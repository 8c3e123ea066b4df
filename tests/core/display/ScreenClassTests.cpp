// The screen class rule at its edges, and the tall frame, read from the director's view.

#include "display/ScreenClass.h"
#include "stage/Director.h"
#include "stage/View.h"

#include <gtest/gtest.h>

namespace {

// The tall flag does not follow from proportion: 400 x 800 is twice as high as wide and not tall,
// while 640 x 1136 is tall.
struct FrameCase {
    float width, height;
    int screenClass;
    bool tall;
};

class ScreenClassTest : public ::testing::TestWithParam<FrameCase> {
protected:
    // The director is shared by the whole process, so a view left in it would decide current() for
    // the next test.
    void TearDown() override { stage::Director::sharedDirector()->reset(); }
};

TEST_P(ScreenClassTest, FromTheDirectorsFrame)
{
    const FrameCase& c = GetParam();
    EXPECT_EQ(ScreenClass::forFrameWidth(c.width), c.screenClass);
    EXPECT_EQ(ScreenClass::isTallFrame({c.width, c.height}), c.tall);
    stage::RefPtr<stage::View> view = stage::View::create();
    view->setFrameSize(c.width, c.height);
    stage::Director::sharedDirector()->setOpenGLView(view);
    EXPECT_EQ(ScreenClass::current(), c.screenClass);
    EXPECT_EQ(ScreenClass::isTallScreen(), c.tall);
}

// The widths sit on both sides of the two borders: 399 and 400 part MDPI from HDPI, 599 and 600
// part HDPI from XHDPI.
INSTANTIATE_TEST_SUITE_P(
    Edges, ScreenClassTest,
    ::testing::Values(FrameCase{320, 480, ScreenClass::MDPI, false}, FrameCase{399, 700, ScreenClass::MDPI, false},
                      FrameCase{400, 800, ScreenClass::HDPI, false}, FrameCase{599, 1136, ScreenClass::HDPI, true},
                      FrameCase{600, 1024, ScreenClass::XHDPI, false}, FrameCase{640, 1136, ScreenClass::XHDPI, true},
                      FrameCase{1080, 1920, ScreenClass::XHDPI, false}));

TEST(ScreenClass, WithoutAViewIsTheSmallClass)
{
    // Clears any view, so the answer does not depend on which test ran before.
    stage::Director::sharedDirector()->reset();
    EXPECT_EQ(ScreenClass::current(), ScreenClass::MDPI);
    EXPECT_FALSE(ScreenClass::isTallScreen());
}

} // namespace
