// Launch: screen class, design resolution, search paths, the loader, the 3-second
// wait and its one-shot observer, the re-created drawing context.

#include "AppTestSupport.h"

#include "app/AppStart.h"
#include "app/LoaderController.h"
#include "app/LoaderViewIPhone.h"
#include "app/QUtilsStartObserver.h"
#include "data/LocalizedText.h"
#include "events/NotificationNames.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/NotificationCenter.h"
#include "stage/Scene.h"
#include "stage/Sprite.h"

namespace apptest {
namespace {

using stage::ResolutionPolicy;

// One launch: the frame size that goes in, and the class, design size, policy, scale and search
// paths expected from it.
struct ScreenCase {
    int width;
    int height;
    int screenClass;
    stage::Size design;
    ResolutionPolicy policy;
    float contentScale;
    std::vector<std::string> searchPaths;
};

class ScreenClassTest : public AppTest, public ::testing::WithParamInterface<ScreenCase> { };

TEST_P(ScreenClassTest, LaunchSetsClassDesignAndSearchPaths)
{
    const ScreenCase& c = GetParam();
    CountingApp* launched = start(c.width, c.height);
    ASSERT_NE(launched, nullptr);

    auto* director = stage::Director::sharedDirector();
    stage::View* view = director->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getFrameSize(), stage::Size(float(c.width), float(c.height)));
    EXPECT_EQ(view->getDesignResolutionSize(), c.design);
    EXPECT_EQ(view->getResolutionPolicy(), c.policy);
    // In class 1 the scale is the frame width divided by the design width, so 399 / 320 is about
    // 1.247. The cases of the other two classes expect 1.
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), c.contentScale);
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 60);
    // The whole list is compared, so the order is checked as well as the names. It matters because
    // a file is looked for in one path after the other.
    EXPECT_EQ(stage::FileUtils::shared().getSearchPaths(), c.searchPaths);
    EXPECT_EQ(launched->getStartupReport().screenClass, c.screenClass);

    // The frame size goes to the log, one "%f" line for each side.
    EXPECT_TRUE(log->contains(std::to_string(float(c.width))));
    // std::to_string() writes a float with six decimals, so a height of 480 is looked for as
    // "480.000000".
    EXPECT_TRUE(log->contains(std::to_string(float(c.height))));
}

// A 320 by 480 frame over the 320 by 465 design scales by 480 / 465, about 1.03, to fill the
// height. About 310 of 320 points stay visible across, 5 lost on each side. At 360 by 640 the same
// rule would leave about 262 points, hence ShowAll. The widths 399, 400, 599 and 600 sit on the
// class limits.
INSTANTIATE_TEST_SUITE_P(Widths, ScreenClassTest,
                         ::testing::Values(
                             // The small class fills its own frame, cropping a few points a side; a
                             // narrower shape would lose controls at the sides, so it shows all.
                             ScreenCase{320,
                                        480,
                                        1,
                                        {320, 465},
                                        ResolutionPolicy::NoBorder,
                                        1.0f,
                                        {"Velora", "Velora/mdpi", "Velora/mdpi/Free"}},
                             ScreenCase{399,
                                        520,
                                        1,
                                        {320, 465},
                                        ResolutionPolicy::NoBorder,
                                        399.0f / 320,
                                        {"Velora", "Velora/mdpi", "Velora/mdpi/Free"}},
                             ScreenCase{360,
                                        640,
                                        1,
                                        {320, 465},
                                        ResolutionPolicy::ShowAll,
                                        360.0f / 320,
                                        {"Velora", "Velora/mdpi", "Velora/mdpi/Free"}},
                             ScreenCase{399,
                                        700,
                                        1,
                                        {320, 465},
                                        ResolutionPolicy::ShowAll,
                                        399.0f / 320,
                                        {"Velora", "Velora/mdpi", "Velora/mdpi/Free"}},
                             ScreenCase{400,
                                        800,
                                        2,
                                        {480, 762},
                                        ResolutionPolicy::ShowAll,
                                        1.0f,
                                        {"Velora", "Velora/hdpi", "Velora/hdpi/Free"}},
                             ScreenCase{599,
                                        1000,
                                        2,
                                        {480, 762},
                                        ResolutionPolicy::ShowAll,
                                        1.0f,
                                        {"Velora", "Velora/hdpi", "Velora/hdpi/Free"}},
                             ScreenCase{600,
                                        1024,
                                        3,
                                        {720, 1230},
                                        ResolutionPolicy::ShowAll,
                                        1.0f,
                                        {"Velora", "Velora/xhdpi", "Velora/xhdpi/Free", "Velora/hdpi"}}),
                         [](const auto& testInfo) {
                             // Both sides go into the name because width 399 occurs twice and test
                             // names must be unique. Only letters and digits are used, since
                             // GoogleTest refuses most other characters.
                             return "Frame" + std::to_string(testInfo.param.width) + "x"
                                    + std::to_string(testInfo.param.height);
                         });

using StartUpTest = AppTest;

// Follows the chain from the scene to the controller, its view and the picture. Each cast is
// asserted before the next step uses its result.
TEST_F(StartUpTest, LoaderShowsTheLaunchPictureFromTheLowerLeftCorner)
{
    start();
    // The scene handed over by the launch becomes the running one only when the main loop has run
    // a frame.
    run(1.0 / 60);
    stage::Scene* scene = stage::Director::sharedDirector()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* loader = dynamic_cast<LoaderController*>(scene->getChildren()[0].get());
    ASSERT_NE(loader, nullptr);
    auto* view = dynamic_cast<LoaderViewIPhone*>(loader->getView());
    ASSERT_NE(view, nullptr);
    // The controller must hold the view as a child too, as it would not be drawn through getView()
    // alone.
    EXPECT_EQ(view->getParent(), loader);

    ASSERT_EQ(view->getChildrenCount(), 1u) << "the build packages Default.jpg";
    auto* picture = dynamic_cast<stage::Sprite*>(view->getChildren()[0].get());
    ASSERT_NE(picture, nullptr);
    // Below the default of 0, so whatever else the view may show lies in front of the picture.
    EXPECT_EQ(picture->getZOrder(), -1);
    // The anchor ties the position to the picture's own lower left corner. With the default centre
    // anchor, a position of (0, 0) would leave only its upper right quarter in view.
    EXPECT_EQ(picture->getAnchorPoint(), stage::Point(0, 0));
    EXPECT_EQ(picture->getPosition(), stage::Point(0, 0));
}

TEST_F(StartUpTest, LanguageOfTheTextsFollowsTheApplication)
{
    // Must come before start(), because the texts take over the language during the launch.
    stage::Application::setCurrentLanguage(stage::LanguageType::German);
    start();
    EXPECT_EQ(LocalizedText::getLanguage(), stage::LanguageType::German);
    // The language is a static setting that outlasts this test, so it is put back for the next
    // ones.
    stage::Application::setCurrentLanguage(stage::LanguageType::English);
}

TEST_F(StartUpTest, PostProcessingWaitsThreeSecondsAndItsObserverRunsOnce)
{
    CountingApp* launched = start();
    // The wait shows up in two places, the observer's own count and the notification centre. Both
    // must read 1 now and 0 after it has fired.
    EXPECT_EQ(QUtilsStartObserver::waitingCount(), 1);
    EXPECT_EQ(stage::NotificationCenter::shared().observerCount(POST_PROCESSFINISHED_NOTIFICATION), 1u);

    // Just short of the three seconds: the callback has not run and the loader is still on screen.
    run(2.9);
    EXPECT_EQ(launched->postProcessFinishedCalls, 0);
    EXPECT_NE(
        dynamic_cast<LoaderController*>(stage::Director::sharedDirector()->getRunningScene()->getChildren()[0].get()),
        nullptr);

    // Brings the total to 3.1 seconds. The margin on both sides keeps the check from depending on
    // the exact frame in which the wait ends.
    run(0.2);
    EXPECT_EQ(launched->postProcessFinishedCalls, 1);
    EXPECT_TRUE(log->contains("QUtils: post-processing finished"));
    EXPECT_EQ(QUtilsStartObserver::waitingCount(), 0);
    EXPECT_EQ(stage::NotificationCenter::shared().observerCount(POST_PROCESSFINISHED_NOTIFICATION), 0u);

    // The observer is gone: the name posted again reaches nobody.
    stage::NotificationCenter::shared().postNotification(POST_PROCESSFINISHED_NOTIFICATION);
    // Gives the main loop time to deliver, so a leftover observer would have its chance to raise
    // the count to 2.
    run(1.0);
    EXPECT_EQ(launched->postProcessFinishedCalls, 1);
}

// A second report from the renderer while the app is running must only reload what the lost
// context held. The app object, the scene and the wait already under way have to survive it.
TEST_F(StartUpTest, RecreatedContextReloadsWithoutLaunchingAgain)
{
    CountingApp* launched = start();
    run(0.5);
    stage::Scene* loaderScene = stage::Director::sharedDirector()->getRunningScene();

    int comeToForeground = 0;
    stage::RefPtr<stage::Node> observer = stage::Node::create();
    stage::NotificationCenter::shared().addObserver(observer, EVENT_COME_TO_FOREGROUND,
                                                    [&](stage::Ref*) { ++comeToForeground; });
    AppStart::rendererInitialised(480, 800);
    // Removed directly after the call without running a frame, so the event counted below must
    // have been delivered inside rendererInitialised(). The removal also ends the callback's hold
    // on the local counter.
    stage::NotificationCenter::shared().removeAllObservers(observer);

    EXPECT_EQ(comeToForeground, 1);
    EXPECT_EQ(app(), launched);
    // The screen carries on where it was. A second launch would have put up a new loader scene.
    EXPECT_EQ(stage::Director::sharedDirector()->getRunningScene(), loaderScene);
    EXPECT_EQ(QUtilsStartObserver::waitingCount(), 1) << "no second wait is armed";
    // The first wait, already half a second old, runs to its end. A second one would make the
    // count below 2.
    runPastStartUp();
    EXPECT_EQ(launched->postProcessFinishedCalls, 1);
}

} // namespace
} // namespace apptest
