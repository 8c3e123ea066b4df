// The main menu, run settings and the settings panel over the run screen in every
// screen class and on tall frames: the elements stay on the screen and apart, and
// each state is written as PNG for review (VELORA_SHOTS_DIR/menu, else
// velora-shots/menu in the temporary folder).

#include "MenuFixture.h"
#include "ShotFiles.h"

#include "engine/QEngine.h"
#include "screens/mainmenu/MainMenu.h"
#include "screens/mainmenu/MainMenuView.h"
#include "screens/run/TrainingController.h"
#include "screens/runsettings/RunSettingsController.h"
#include "stage/Director.h"
#include "stage/Renderer.h"
#include "stage/Texture2D.h"

#include <gtest/gtest.h>

namespace menutest {
namespace {

namespace fs = std::filesystem;

// The name ends up in both the test name and the picture's file name, so it has to be unique among
// the frames.
struct Frame {
    const char* name;
    int width, height;
};

// Every test below runs once per entry. The shapes go from 2:3 (320x480) to about 9:16 (640x1136),
// and the 9:16 shape comes in several sizes.
const Frame kFrames[] = {
    {"mdpi", 320, 480},
    {"hdpi", 480, 800},
    {"xhdpi", 720, 1280},
    {"tall-360x640", 360, 640},
    {"tall-1080x1920", 1080, 1920},
    {"tall-640x1136", 640, 1136},
};

using testsupport::overlap;
using testsupport::worldBox;

class MenuShots : public MenuFixture, public ::testing::WithParamInterface<Frame> {
protected:
    void SetUp() override
    {
        // The base set-up ends with a 480x800 frame, so the parameter's frame has to be applied
        // after it.
        MenuFixture::SetUp();
        useFrame(GetParam().width, GetParam().height);
    }
    // Draws the running scene as it stands, so the caller must first let enough frames pass. The
    // file name joins state and frame, as in "menu-last-day-hdpi.png". A failed assertion leaves
    // only this helper; the test itself goes on.
    void shoot(const std::string& what)
    {
        stage::Renderer renderer;
        ASSERT_TRUE(renderer.renderRunningScene());
        fs::create_directories(testsupport::shotsDir("menu"));
        const fs::path file = testsupport::shotsDir("menu") / (what + "-" + GetParam().name + ".png");
        EXPECT_TRUE(renderer.snapshot(file.string())) << file;
    }
    stage::Rect design() const
    {
        const stage::Size size = stage::Director::sharedDirector()->getWinSize();
        return {{0, 0}, size};
    }
    // Allows one point of overhang on each side. The design's origin is zero, so its width and
    // height serve directly as the right and top limits: on a width of 480, a right edge at 481
    // passes and one at 482 fails.
    void expectOnScreen(const stage::Node* node, const char* name)
    {
        const stage::Rect box = worldBox(node), screen = design();
        EXPECT_GE(box.origin.x, screen.origin.x - 1) << name;
        EXPECT_GE(box.origin.y, screen.origin.y - 1) << name;
        EXPECT_LE(box.origin.x + box.size.width, screen.size.width + 1) << name;
        EXPECT_LE(box.origin.y + box.size.height, screen.size.height + 1) << name;
    }
    // Inside what the frame shows (a no-border frame cuts the design's sides), with
    // the two points of a picture's shadow that the design's own frame cuts.
    void expectVisible(const stage::Node* node, const char* name)
    {
        auto* director = stage::Director::sharedDirector();
        const stage::Rect box = worldBox(node);
        // The visible area need not start at zero. With a visible origin of 30 and a visible width
        // of 420, a box may reach from 28 to 452. Only the sides are compared; expectOnScreen
        // covers the height.
        const float left = director->getVisibleOrigin().x;
        const float right = left + director->getVisibleSize().width;
        EXPECT_GE(box.getMinX(), left - 2) << name;
        EXPECT_LE(box.getMaxX(), right + 2) << name;
    }
    // Shared by the menu tests; it needs an open menu and stops at once without one. Slot 2 holds
    // the centre card whichever day is current, so the same check fits the first day, the last day
    // and the state after a swipe.
    void checkMenuLayout()
    {
        MainMenuView* v = menuView();
        ASSERT_NE(v, nullptr);
        struct Piece {
            const char* name;
            const stage::Node* node;
        } parts[] = {
            {"menu button", v->getMenuButton()}, {"header", v->getHeaderLabel()}, {"progress", v->getProgressMask()},
            {"logo", v->getLogoSprite()},        {"centre card", v->cellAt(2)},
        };
        for (const Piece& p : parts)
            expectOnScreen(p.node, p.name);
        expectVisible(v->getMenuButton(), "menu button");
        expectVisible(v->getProgressMask(), "progress bar");
        expectVisible(v->getDistanceLabel(), "plan label");
        // Starting j after i compares each pair once and no part with itself: five parts make ten
        // pairs.
        for (size_t i = 0; i < std::size(parts); ++i)
            for (size_t j = i + 1; j < std::size(parts); ++j)
                EXPECT_FALSE(overlap(worldBox(parts[i].node), worldBox(parts[j].node), 4))
                    << parts[i].name << " overlaps " << parts[j].name;
        // The shown string equals the full one only if the label was not shortened to fit.
        EXPECT_EQ(v->cellAt(2)->getDayLabel()->getString(), v->cellAt(2)->getDayLabel()->getFullString());
    }
};

TEST_P(MenuShots, MainMenuFirstStart)
{
    openMenu();
    frames(0.1);
    checkMenuLayout();
    shoot("menu-first-start");
}

TEST_P(MenuShots, MainMenuAfterThreeWorkouts)
{
    // The workouts are stored before the menu opens, so that it is built from a log that already
    // has them. Positions 0 to 2 are filled, with both achievement values in use.
    storeWorkout(0, false, 2);
    storeWorkout(1, false, 1);
    storeWorkout(2, false, 2);
    openMenu();
    frames(0.1);
    checkMenuLayout();
    shoot("menu-after-three");
}

TEST_P(MenuShots, MainMenuBackOnAnEarnedDay)
{
    storeWorkout(0, false, 2);
    storeWorkout(1, false, 1);
    storeWorkout(2, false, 2);
    openMenu();
    MainMenuView* v = menuView();
    // The touch starts on the centre card, a quarter of its height away from the middle.
    const stage::Point from = centreOf(v->cellAt(2)) + stage::Point(0, v->cellAt(2)->getContentSize().height / 4);
    // Moving right by 0.8 of the card spacing brings the previous day to the centre. The 0.3 s
    // rest takes away the glide, so the carousel moves by one page, and the following 1.5 s let it
    // settle before the page is read.
    drag(from, from + stage::Point(v->getLayout().cardSpacing * 0.8f, 0), 0.5, 0.3);
    frames(1.5);
    ASSERT_EQ(menu()->getCurrentPage(), 2);
    stage::Texture2D* medal = v->cellAt(2)->getAchievmentSprite()->getTexture();
    ASSERT_NE(medal, nullptr);
    // The medal is told apart by its texture's path: "locked" in it would mean the day still shows
    // as not earned.
    EXPECT_EQ(medal->getPath().find("locked"), std::string::npos) << medal->getPath();
    checkMenuLayout();
    shoot("menu-earned-medal");
}

TEST_P(MenuShots, MainMenuOnTheLastDay)
{
    // Positions 0 to 25 of the 27-day plan are done, which leaves only the last day. The
    // achievement values repeat as 2, 1, 2, the same pattern as in the three-workout tests.
    for (int i = 0; i < 26; ++i)
        storeWorkout(i, false, i % 3 == 1 ? 1 : 2);
    openMenu();
    frames(0.1);
    checkMenuLayout();
    shoot("menu-last-day");
}

TEST_P(MenuShots, RunSettings)
{
    stage::Director::sharedDirector()->runWithScene(RunSettingsController::scene(1));
    frames(0.1);
    RunSettingsView* v = runSettings()->getView();
    struct Piece {
        const char* name;
        const stage::Node* node;
    } parts[] = {
        {"close", v->getCloseButton()},    {"header", v->getHeaderLabel()},      {"gps label", v->getGpsLabel()},
        {"gps switch", v->getGpsSwitch()}, {"selector", v->getIndoorSelector()}, {"music", v->getToMusicButton()},
        {"begin", v->getStartButton()},
    };
    for (const Piece& p : parts)
        expectOnScreen(p.node, p.name);
    // Seven parts make 21 pairs. The selector counts as one part here; its two buttons are looked
    // at singly below.
    for (size_t i = 0; i < std::size(parts); ++i)
        for (size_t j = i + 1; j < std::size(parts); ++j)
            EXPECT_FALSE(overlap(worldBox(parts[i].node), worldBox(parts[j].node)))
                << parts[i].name << " overlaps " << parts[j].name;
    // The sides are checked on the selector's buttons and the music labels themselves instead of
    // on the selector and the music button as a whole.
    const Piece shown[] = {
        {"close", v->getCloseButton()},
        {"header", v->getHeaderLabel()},
        {"gps label", v->getGpsLabel()},
        {"gps switch", v->getGpsSwitch()},
        {"outdoor", v->getIndoorSelector()->getOnButton()},
        {"indoor", v->getIndoorSelector()->getOffButton()},
        {"music label", v->getMusicLabel()},
        {"music choice", v->getSubLabel()},
        {"begin", v->getStartButton()},
    };
    for (const Piece& p : shown)
        expectVisible(p.node, p.name);
    EXPECT_EQ(v->getHeaderLabel()->getString(), v->getHeaderLabel()->getFullString());
    EXPECT_FALSE(overlap(worldBox(v->getMusicLabel()), worldBox(v->getSubLabel())));
    shoot("run-settings-outdoor");
    // Switches the selector to its off button, which is the indoor choice, and gives the change
    // half a second before the second picture.
    tap(centreOf(v->getIndoorSelector()->getOffButton()));
    frames(0.5);
    shoot("run-settings-indoor");
}

TEST_P(MenuShots, SettingsPanelOverTheRunScreen)
{
    // The engine gets its workout before the run screen is created and entered.
    QEngine::sharedObject()->initializeWorkout(1);
    stage::RefPtr<stage::Scene> scene = TrainingController::scene();
    stage::Director::sharedDirector()->runWithScene(scene);
    frames(0.1);
    // Relies on the run controller being the scene's first child; the cast gives nullptr if
    // another node comes first.
    auto* controller = dynamic_cast<TrainingController*>(scene->getChildren().front().get());
    ASSERT_NE(controller, nullptr);
    tap(centreOf(controller->getView()->getSettingsButton()));
    frames(0.5);
    // The settings panel is found by searching the running scene, so this shows that the tap
    // opened it over the run screen rather than missing the button.
    ASSERT_NE(runSettings(), nullptr);
    shoot("run-settings-panel");
}

// GoogleTest allows only letters, digits and underscores in parameter names, so "tall-360x640"
// becomes "tall_360x640" here, while the picture files keep the hyphen. A new frame name must not
// hold other special characters.
INSTANTIATE_TEST_SUITE_P(Frames, MenuShots, ::testing::ValuesIn(kFrames), [](const auto& testInfo) {
    std::string name = testInfo.param.name;
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
});

} // namespace
} // namespace menutest
