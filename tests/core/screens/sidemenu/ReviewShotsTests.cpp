// Pictures of the side menu, the tips and the settings in every screen class, for
// a person to look at (VELORA_SHOTS_DIR/side, else velora-shots/side in the
// temporary folder), and the layout checks a picture would show failing: nothing
// overlaps its neighbour, nothing leaves the screen.

#include "ShotFiles.h"
#include "SideScreensFixture.h"

#include "app/Navigator.h"
#include "app/ScreenClasses.h"
#include "data/DAO.h"
#include "data/LocalizedText.h"
#include "data/QTip.h"
#include "desktop/host/PlatformUtilsTips.h"
#include "desktop/host/WebViewOverlay.h"
#include "screens/mainmenu/MainMenu.h"
#include "screens/settings/GeneralSettingsController.h"
#include "screens/sidemenu/SlidingMenu.h"
#include "screens/tips/TipViewController.h"
#include "screens/tips/TipsListController.h"
#include "stage/Application.h"
#include "stage/Array.h"
#include "stage/Director.h"
#include "stage/Renderer.h"
#include "ui/KVTableView.h"

#include <initializer_list>

namespace sidetest {
namespace {

// Walks one set of screens through several frame sizes, saving a picture of each state and
// checking the layout of the nodes still on screen after it.
class ReviewShots : public SideScreensFixture {
protected:
    void SetUp() override
    {
        // The folder is made before any screen runs, so that a snapshot has somewhere to go.
        m_out = testsupport::shotsDir("side");
        std::filesystem::create_directories(m_out);
        SideScreensFixture::SetUp();
        // The tips host is one shared object, so it is cleared of what an earlier test left before
        // it is registered with this test's registry.
        desktop::PlatformUtilsTips::shared().reset();
        desktop::PlatformUtilsTips::shared().registerIn(*m_registry, m_config);
    }
    // Lets half a second of frames pass so that slides and scene changes have settled, then
    // renders the running scene into a PNG named after frame and state. A failed ASSERT leaves
    // only this helper, so the test goes on with its layout checks and the next picture.
    void shot(const std::string& frame, const std::string& name)
    {
        frames(0.5);
        stage::Renderer renderer;
        ASSERT_TRUE(desktop::WebViewOverlay::renderRunningScene(renderer));
        ASSERT_TRUE(renderer.snapshot((m_out / (frame + "-" + name + ".png")).string()));
    }
    // The application and the text table each keep a language, and both must change together. Call
    // it before building a screen whose texts should be in that language.
    void language(stage::LanguageType language)
    {
        stage::Application::setCurrentLanguage(language);
        LocalizedText::setLanguage(language);
    }

    // Boxes are compared in world coordinates, so the two nodes may have different parents.
    static void apart(const stage::Node* a, const stage::Node* b, const char* what)
    {
        EXPECT_FALSE(testsupport::overlap(testsupport::worldBox(a), testsupport::worldBox(b))) << what;
    }
    static void onScreen(const stage::Node* node, const char* what)
    {
        // Inside what the frame shows, which may be narrower than the design.
        const stage::Rect box = testsupport::worldBox(node);
        auto* director = stage::Director::sharedDirector();
        const float left = director->getVisibleOrigin().x;
        // Half a point is allowed for rounding: with a left edge of 20 and a visible width of 280,
        // a box from 19.5 to 300.5 still passes. Only the horizontal edges are checked, as lists
        // may run past the top and bottom.
        EXPECT_GE(box.getMinX(), left - 0.5f) << what;
        EXPECT_LE(box.getMaxX(), left + director->getVisibleSize().width + 0.5f) << what;
    }
    void checkSideMenu()
    {
        SlidingMenuView* panel = SlidingMenu::sharedInstance()->getPanel();
        ASSERT_NE(panel, nullptr);
        apart(panel->getFacebookName(), panel->getAvatar(), "name and picture");
        // The world position is compared with the panel's width, which is the panel's right edge
        // only while the panel starts at world x 0.
        EXPECT_LE(testsupport::worldBox(panel->getFacebookName()).getMaxX(), panel->getContentSize().width)
            << "the name stays on the panel";
        onScreen(panel->getAvatar(), "picture");
        for (auto& entry : *panel->getEntries()) {
            onScreen(entry->getIconNormal(), "entry icon");
            apart(entry->getTitleLabel(), entry->getIconNormal(), "entry title and icon");
            EXPECT_LE(testsupport::worldBox(entry->getTitleLabel()).getMaxX(), panel->getContentSize().width);
        }
    }
    void checkTipsList()
    {
        auto* list = runningLayer<TipsListController>();
        ASSERT_NE(list, nullptr);
        apart(list->getView()->getHeaderLabel(), list->getView()->getCloseButton(), "header and close");
        onScreen(list->getView()->getCloseButton(), "close");
        // Only rows that have a live cell at this moment are checked, so the result depends on
        // where the table is scrolled.
        for (stage::TableViewCell* cell : list->getView()->getTableView()->getLiveCells()) {
            // Cells of another type give null here and are skipped, as are hidden rows.
            auto* row = dynamic_cast<QTipsCell*>(cell);
            if (!row || !row->isVisible())
                continue;
            apart(row->getMainLabel(), row->getArrowSprite(), "day and arrow");
            onScreen(row->getTipSprite(), "row icon");
            onScreen(row->getArrowSprite(), "row arrow");
            apart(row->getMainLabel(), row->getTipSprite(), "day and icon");
            // A hidden second line still has a box, which must not count as an overlap.
            if (row->getSubLabel()->isVisible())
                apart(row->getMainLabel(), row->getSubLabel(), "day and header");
        }
    }
    void checkSettings()
    {
        GeneralSettingsView* view = runningLayer<GeneralSettingsController>()->getView();
        apart(view->getHeaderLabel(), view->getCloseButton(), "header and close");
        apart(view->getGpsLabel(), view->getGpsSwitch(), "GPS label and switch");
        apart(view->getFacebookLabel(), view->getFacebookSwitch(), "Facebook label and switch");
        apart(view->getVoiceVolumeLabel(), view->getVolumeProgressBack(), "volume label and track");
        apart(view->getVolumeLowerButton(), view->getVolumeProgressBack(), "lower button and track");
        apart(view->getVolumeHigherButton(), view->getVolumeProgressBack(), "higher button and track");
        apart(view->getMetricSelector(), view->getGpsSwitch(), "units and GPS");
        // The list names its element type because switches, buttons, labels and the selector are
        // different classes; a bare braced list could not settle on their common base.
        for (const stage::Node* node : std::initializer_list<const stage::Node*>{
                 view->getGpsSwitch(), view->getFacebookSwitch(), view->getDeleteAllButton(), view->getCloseButton(),
                 view->getMetricSelector(), view->getVolumeLowerButton(), view->getVolumeHigherButton(),
                 view->getGpsLabel(), view->getFacebookLabel()})
            onScreen(node, "control");
    }

    std::filesystem::path m_out;
    desktop::DesktopHostConfig m_config;
    // A minimal application whose launch only reports success. As a member it exists before SetUp
    // runs and lasts until the test is over.
    struct LanguageOnly : stage::Application {
        bool applicationDidFinishLaunching() override { return true; }
    } m_application;
};

TEST_F(ReviewShots, SideMenuTipsAndSettingsInEveryScreenClass)
{
    // The shapes range from 2:3 (320x480) through 3:5 (480x800) to 9:16 (720x1280), and widths
    // such as 360 and 640 fall between those of the first three.
    const std::pair<int, int> sizes[] = {{320, 480}, {480, 800}, {720, 1280}, {360, 640}, {1080, 1920}, {640, 1136}};
    // Done once, before the loop, since the stored days last through every size. The third tip
    // opened below needs them.
    completeDays(3);
    for (auto [width, height] : sizes) {
        const std::string frame = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(frame);
        useFrame(width, height);
        // A picture of the class's size stands for the saved profile picture.
        const std::string avatar = std::string(VELORA_BUILD_RESOURCE_ROOT) + "/Velora/"
                                   + ScreenClasses::folderName(ScreenClasses::forFrameWidth(float(width)))
                                   + "/tip-icon.png";
        language(stage::LanguageType::English);

        // The hooks set for the previous size are still in place, so they are cleared to get the
        // signed-out header again.
        m_navigator.authorised = nullptr;
        m_navigator.avatar = nullptr;
        runScene(Navigator::current().mainMenuScene());
        runningLayer<MainMenu>()->showMenu();
        shot(frame, "side-menu");
        // The panel is taken down and shown again so that its header is built from the profile and
        // hooks set in between.
        SlidingMenu::sharedInstance()->remove(runningLayer<MainMenu>());
        DAO::sharedObject()->updateFbProfile("42", "Ada Lovelace-Byron of Ockham", std::nullopt, std::nullopt);
        m_navigator.authorised = [] { return true; };
        // The path is captured by copy, because the hook stays in m_navigator after this pass's
        // string is gone.
        m_navigator.avatar = [avatar] { return std::optional(avatar); };
        runningLayer<MainMenu>()->showMenu();
        shot(frame, "side-menu-facebook");
        checkSideMenu();
        SlidingMenu::sharedInstance()->remove(runningLayer<MainMenu>());

        runScene(TipsListController::scene());
        shot(frame, "tips-list");
        checkTipsList();
        // The jump is not animated, so the rows are already in place when the picture's frames
        // start.
        runningLayer<TipsListController>()->getView()->getTableView()->scrollToCell(3, false);
        shot(frame, "tips-list-locked");
        for (auto [code, lang] :
             {std::pair{"en", stage::LanguageType::English}, std::pair{"ru", stage::LanguageType::Russian},
              std::pair{"ja", stage::LanguageType::Japanese}}) {
            // The language comes before the headers are fetched and the scene is built, so that
            // both use it.
            language(lang);
            // Index 2 is the third day, so at least three tips must be available.
            auto* days = DAO::sharedObject()->getAvailableTipsHeaders(1);
            runScene(TipViewController::scene(days->at(2)));
            shot(frame, std::string("tip-") + code);
            runningLayer<TipViewController>()->closeButtonPressed();
        }
        // The loop above ends in Japanese, and the settings are to be pictured in English.
        language(stage::LanguageType::English);

        for (auto [name, metric, volume] :
             {std::tuple{"settings-metric", true, 60}, std::tuple{"settings-imperial", false, 60},
              std::tuple{"settings-volume-0", true, 0}, std::tuple{"settings-volume-100", true, 100}}) {
            // Both values are stored before the scene is created, because the screen reads the
            // store on entry. Levels 0 and 100 put the knob at the two ends of its track, where it
            // comes nearest to the buttons.
            DAO::sharedObject()->setMetricSystem(metric);
            DAO::sharedObject()->setVolumeLevel(volume);
            runScene(GeneralSettingsController::scene());
            shot(frame, name);
            checkSettings();
        }
    }
}

} // namespace
} // namespace sidetest
