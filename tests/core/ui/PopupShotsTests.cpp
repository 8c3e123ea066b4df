// Every popup variant drawn in its screen class with the app's own pictures and
// texts, written as PNG for review (VELORA_SHOTS_DIR, else a folder under the
// temporary directory), and its layout checked: everything on the panel, nothing
// overlapping, nothing off the screen.

#include "SceneGeometry.h"
#include "ShotFiles.h"
#include "UiFixture.h"

#include "ui/PopupController.h"
#include "ui/PopupControllerEqualButtons.h"

#include "make-art/Manifest.h"

#include "stage/Renderer.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::inside;
using testsupport::overlap;
using testsupport::worldBox;

// One popup to draw: its frame size, which controller builds it, which buttons it has and its
// texts. The ok title is read only when withOk is set, so the one-button rows leave it empty. The
// name goes into the PNG's file name and, without its hyphens, into the test's name, so it has to
// stay unique in both forms.
struct Shot {
    const char* name;
    float width, height;
    bool equal;
    bool withOk;
    bool close;
    const char* cancel;
    const char* ok;
    const char* header;
    const char* text;
};

// The frame width selects the screen class, and the row's index is the test parameter. A new row
// becomes a test by itself, since the suite's range is taken from the size of this table.
const Shot kShots[] = {
    {"iphone", 320, 480, false, true, true, "Not now", "Sure", "Rate the app",
     "If you like using the app please rate us on the App Store"},
    {"iphone-equal", 320, 480, true, true, false, "Yes", "No", "Finish the workout?", "Are you sure you want to quit?"},
    {"iphone-one", 320, 480, false, false, false, "Ok", "", "GPS signal is low",
     "Try to find a more opened space for running so that we can track all of your activities."},
    {"hdpi", 480, 800, false, true, true, "Not now", "Sure", "Rate the app",
     "If you like using the app please rate us on the App Store"},
    {"hdpi-equal", 480, 800, true, true, false, "Yes", "No", "Finish the workout?", "Are you sure you want to quit?"},
    {"hdpi-one", 480, 800, false, false, false, "Ok", "", "GPS signal is low",
     "Try to find a more opened space for running so that we can track all of your activities."},
    {"xhdpi", 720, 1280, false, true, true, "Not now", "Sure", "Rate the app",
     "If you like using the app please rate us on the App Store"},
    {"xhdpi-equal", 720, 1280, true, true, false, "Yes", "No", "Finish the workout?", "Are you sure you want to quit?"},
    {"xhdpi-one", 720, 1280, false, false, false, "Ok", "", "Congratulations!",
     "You've just completed your training plan.\nGreat work!"},
    // The start-up's notices: an interrupted workout stored, a damaged log repaired.
    {"iphone-recovered", 320, 480, false, false, false, "Ok", "", "Workout saved",
     "Your last workout was interrupted. It was saved as a stopped workout with 43% completed."},
    {"hdpi-repaired", 480, 800, false, false, false, "Ok", "", "Workout log repaired",
     "The workout log was damaged. It was kept aside, and the 118 workouts that could still be read are in a new one."},
    {"xhdpi-repaired", 720, 1280, false, false, false, "Ok", "", "Workout log repaired",
     "The workout log was damaged. It was kept aside, and the 118 workouts that could still be read are in a new one."},
    // The small class on a frame that cuts its sides: the panel narrows to stay whole.
    {"iphone-360x640", 360, 640, false, true, true, "Not now", "Sure", "Rate the app",
     "If you like using the app please rate us on the App Store"},
    {"iphone-equal-360x640", 360, 640, true, true, false, "Yes", "No", "Finish the workout?",
     "Are you sure you want to quit?"},
    {"iphone-one-360x640", 360, 640, false, false, false, "Ok", "", "GPS signal is low",
     "Try to find a more opened space for running so that we can track all of your activities."},
    {"tall-repaired", 1080, 1920, false, false, false, "Ok", "", "Workout log repaired",
     "The workout log was damaged. It was kept aside, and the 118 workouts that could still be read are in a new one."},
};

using testsupport::overlap;
using testsupport::worldBox;

fs::path shotsDir() { return testsupport::shotsDir("ui"); }

class PopupShots : public uitest::UiTest, public ::testing::WithParamInterface<int> { };

// Layout is checked before the drawing, and a part out of place fails an EXPECT, so such a popup
// still gets its PNG to look at. The ASSERTs guard the pointers and the drawing that later lines
// depend on.
TEST_P(PopupShots, LookFinishedInTheirScreenClass)
{
    const Shot& s = kShots[GetParam()];
    // The frame has to be set before the popup is created, because the popup's view is picked for
    // the screen class of the current frame.
    useFrame(s.width, s.height);
    const int screenClass = ScreenClasses::forFrameWidth(s.width);
    // It is nullopt, not the row's empty string, that asks for a dialog without an OK button.
    const std::optional<std::string> ok = s.withOk ? std::optional<std::string>(s.ok) : std::nullopt;
    PopupController* popup = s.equal ? PopupControllerEqualButtons::create(s.cancel, ok, s.header, s.text)
                                     : PopupController::create(s.cancel, ok, s.header, s.text);
    ASSERT_NE(popup, nullptr);
    if (s.close)
        popup->showCloseButton();
    scene->addChild(popup);
    frames(1);

    PopupView* popupView = popup->getView();
    // Screen classes count from 1 and the art tables from 0, hence the subtraction. The box gives
    // its edges with y going up, so the panel's height is top minus bottom.
    const art::Box& p = art::kPopupPanel[screenClass - 1];
    // The picture narrows by its middle on a cut frame; the panel with it.
    const stage::Node* picture = popupView->getChildByTag(PopupView::BackgroundTag);
    ASSERT_NE(picture, nullptr);
    // Half of what the drawn picture lacks against the design's width, which is how far each side
    // of the panel moves in. A picture 40 points narrower than the design gives 20: the left edge
    // goes 20 to the right and the panel loses 40 in width. At full width it is 0.
    const float narrowed = float(art::kScreenClasses[screenClass - 1].design.w - worldBox(picture).size.width) / 2;
    const stage::Rect panel{{float(p.left) + narrowed, float(p.bottom)},
                            {float(p.right - p.left) - 2 * narrowed, float(p.top - p.bottom)}};
    const stage::Rect screen{director()->getVisibleOrigin(), director()->getVisibleSize()};

    struct Piece {
        const char* name;
        stage::Node* node;
    };
    std::vector<Piece> parts = {{"header", popupView->getHeaderLabel()},
                                {"text", popupView->getTextLabel()},
                                {"cancel", popupView->getCancelButton()}};
    if (popupView->getOkButton())
        parts.push_back({"ok", popupView->getOkButton()});
    for (const Piece& part : parts) {
        const stage::Rect box = worldBox(part.node);
        // A label or picture without any size could pass the place and overlap checks unnoticed,
        // so its width is checked as well.
        EXPECT_GT(box.size.width, 0) << part.name;
        EXPECT_TRUE(inside(box, panel)) << s.name << ": " << part.name << " leaves the panel";
    }
    if (s.close) {
        const stage::Rect box = worldBox(popupView->getCloseButton());
        // The close button sits on the panel's corner and may stand out of it a little.
        const stage::Point c{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
        EXPECT_TRUE(panel.containsPoint(c)) << s.name;
        EXPECT_TRUE(inside(box, screen)) << s.name;
        // Added after the loop above, so the close button is spared the strict panel check but
        // still takes part in the overlap check below.
        parts.push_back({"close", popupView->getCloseButton()});
    }
    // The inner index starts after the outer one, so a part is not compared with itself and a pair
    // is tested once: header, text, cancel, ok and close make ten pairs.
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(overlap(worldBox(parts[i].node), worldBox(parts[j].node)))
                << s.name << ": " << parts[i].name << " overlaps " << parts[j].name;
    EXPECT_TRUE(inside(panel, screen)) << s.name;
    // Texts are centred on the panel.
    const float middle = panel.origin.x + panel.size.width / 2;
    EXPECT_NEAR(worldBox(popupView->getHeaderLabel()).origin.x + worldBox(popupView->getHeaderLabel()).size.width / 2,
                middle, 1);
    EXPECT_NEAR(worldBox(popupView->getTextLabel()).origin.x + worldBox(popupView->getTextLabel()).size.width / 2,
                middle, 1);
    // The full texts fit without shortening.
    EXPECT_EQ(popupView->getTextLabel()->getString(), s.text) << s.name;
    EXPECT_EQ(popupView->getHeaderLabel()->getString(), s.header) << s.name;

    stage::Renderer renderer;
    ASSERT_TRUE(renderer.renderRunningScene());
    // The picture has the pixel size of the frame, so a 360 x 640 row gives a 360 x 640 PNG.
    EXPECT_EQ(renderer.width(), int(s.width));
    EXPECT_EQ(renderer.height(), int(s.height));
    // Creates missing parents too and accepts a folder that is already there, so the tests can run
    // singly or in any order.
    fs::create_directories(shotsDir());
    const fs::path file = shotsDir() / (std::string("popup-") + s.name + ".png");
    EXPECT_TRUE(renderer.snapshot(file.string())) << file;
    EXPECT_GT(fs::file_size(file), 1000u);
}

INSTANTIATE_TEST_SUITE_P(AllClasses, PopupShots, ::testing::Range(0, int(std::size(kShots))),
                         [](const ::testing::TestParamInfo<int>& testInfo) {
                             // GoogleTest wants parameter names that are unique and free of
                             // hyphens: iphone-equal-360x640 becomes iphoneequal360x640.
                             std::string name = kShots[testInfo.param].name;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
