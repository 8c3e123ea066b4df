/*
 * Compares the toolkit's own choice of view variant with the choice the app's ViewFactory makes,
 * over a grid of frame sizes. useFrame builds a fresh director and scene for each size before
 * either side is asked, so both answer for the same frame. Registrations go through static
 * ViewFactory functions, so the fixture takes them out again after each test.
 */
#include "UiFixture.h"

#include "ui/ActivityIndicatorHDPI.h"
#include "ui/PopupViewXHDPIEqualButtons.h"
#include "ui/ToolkitViews.h"

#include "app/UIUtils.h"
#include "app/ViewFactory.h"

#include <typeinfo>

namespace {

class ToolkitViewsTest : public uitest::UiTest {
protected:
    void TearDown() override
    {
        // Clears nine pairs, three ids times classes 1 to 3. The second test registers nothing, so
        // unregisterView also runs for pairs that are not there.
        for (int id :
             {ToolkitViews::ActivityIndicatorId, ToolkitViews::PopupViewId, ToolkitViews::PopupViewEqualButtonsId})
            for (int screenClass = 1; screenClass <= 3; ++screenClass)
                ViewFactory::unregisterView(id, screenClass);
        UiTest::TearDown();
    }
};

// The toolkit picks its variants by itself; it must agree with the app's factory.
TEST_F(ToolkitViewsTest, PicksTheScreenClassAsTheViewFactoryDoes)
{
    ToolkitViews::registerAll(&ViewFactory::registerView);
    // 399 against 400 and 599 against 600 put neighbouring widths on both sides of a step, where a
    // comparison off by one would show.
    for (float width : {240.f, 320.f, 399.f, 400.f, 480.f, 599.f, 600.f, 720.f, 1080.f}) {
        for (float height : {800.f, 1136.f}) {
            useFrame(width, height);
            EXPECT_EQ(ToolkitViews::screenClass(), ViewFactory::getScreenDencity()) << width;
            EXPECT_EQ(ToolkitViews::isTallScreen(), UIUtils::isIPhone5()) << width << "x" << height;
            for (int id : {ToolkitViews::ActivityIndicatorId, ToolkitViews::PopupViewId,
                           ToolkitViews::PopupViewEqualButtonsId}) {
                stage::RefPtr<stage::Node> ours = ToolkitViews::createView(id);
                stage::RefPtr<stage::Node> factory = ViewFactory::createView(id);
                ASSERT_NE(ours, nullptr);
                ASSERT_NE(factory, nullptr);
                // typeid of a dereferenced polymorphic object gives its most derived class, so
                // different variants are told apart although both are held as Node.
                EXPECT_EQ(typeid(*ours), typeid(*factory)) << "view " << id << " at " << width;
            }
        }
    }
}

TEST_F(ToolkitViewsTest, OnlyItsOwnIdsAndClasses)
{
    EXPECT_EQ(ToolkitViews::createView(0), nullptr);
    EXPECT_EQ(ToolkitViews::createView(22), nullptr);
    EXPECT_EQ(ToolkitViews::createView(30), nullptr);
    EXPECT_EQ(ToolkitViews::createViewForClass(ToolkitViews::PopupViewId, 0), nullptr);
    EXPECT_EQ(ToolkitViews::createViewForClass(ToolkitViews::PopupViewId, 4), nullptr);
    // dynamic_cast of null is null, so this fails for a missing view as well as for one of another
    // class.
    EXPECT_NE(
        dynamic_cast<ActivityIndicatorHDPI*>(ToolkitViews::createViewForClass(ToolkitViews::ActivityIndicatorId, 3)),
        nullptr);
    EXPECT_NE(dynamic_cast<PopupViewXHDPIEqualButtons*>(
                  ToolkitViews::createViewForClass(ToolkitViews::PopupViewEqualButtonsId, 3)),
              nullptr);
}

} // namespace
