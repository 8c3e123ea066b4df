// Pictures of the side menu, the tips and the settings in every screen class, for
// a person to look at: VELORA_SHOTS=DIR screens_side_tests --gtest_filter='ReviewShots*'.
// Without VELORA_SHOTS the test is skipped.

#include "SideScreensFixture.h"

#include "app/AppScreens.h"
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
#include "stage/Renderer.h"
#include "ui/KVTableView.h"

#include <cstdlib>

namespace sidetest {
namespace {

// Holds what the pictures need beyond the side screens fixture: the output folder, the host
// configuration for the tips, and an application object.
class ReviewShots : public SideScreensFixture {
protected:
    void SetUp() override
    {
        const char* folder = std::getenv("VELORA_SHOTS");
        // An unset and an empty variable both skip. GTEST_SKIP returns from SetUp, so neither the
        // folder nor the base fixture is set up, and the test body does not run.
        if (!folder || !*folder)
            GTEST_SKIP() << "set VELORA_SHOTS to a folder to get the pictures";
        m_out = folder;
        std::filesystem::create_directories(m_out);
        SideScreensFixture::SetUp();
        // The tips object is shared by the process, so it is cleared before it is registered with
        // this test's host.
        desktop::PlatformUtilsTips::shared().reset();
        desktop::PlatformUtilsTips::shared().registerIn(*m_registry, m_config);
    }
    // Lets half a second of frames pass so that transitions can settle, then saves the running
    // scene under a name such as 480x800-tips-list.png. A failed assertion only leaves this
    // function, so the test goes on to the next picture.
    void shot(const std::string& frame, const std::string& name)
    {
        frames(0.5);
        stage::Renderer renderer;
        ASSERT_TRUE(desktop::WebViewOverlay::renderRunningScene(renderer));
        ASSERT_TRUE(renderer.snapshot((m_out / (frame + "-" + name + ".png")).string()));
    }
    // The application and the text table each hold a language of their own, so both are set
    // together.
    void language(stage::LanguageType language)
    {
        stage::Application::setCurrentLanguage(language);
        LocalizedText::setLanguage(language);
    }

    std::filesystem::path m_out;
    desktop::DesktopHostConfig m_config;
    // An application with nothing to launch. As a member it exists before SetUp and until after
    // TearDown.
    struct LanguageOnly : stage::Application {
        bool applicationDidFinishLaunching() override { return true; }
    } m_application;
};

TEST_F(ReviewShots, SideMenuTipsAndSettingsInEveryScreenClass)
{
    const std::pair<int, int> sizes[] = {{320, 480}, {480, 800}, {720, 1280}, {360, 640}, {1080, 1920}};
    completeDays(3);
    const std::string avatar = std::string(VELORA_BUILD_RESOURCE_ROOT) + "/Velora/hdpi/tip-icon.png";
    for (auto [width, height] : sizes) {
        const std::string frame = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(frame);
        useFrame(width, height);
        language(stage::LanguageType::English);

        // The account is static, so from the second size on the Facebook one set below is still
        // there; the first menu picture needs it gone.
        SlidingMenu::setFacebookAccount({});
        runScene(AppScreens::mainMenuScene());
        runningLayer<MainMenu>()->showMenu();
        shot(frame, "side-menu");
        // The menu is a single shared object, so it is taken off this layer before it is shown
        // again or the scene changes.
        SlidingMenu::sharedInstance()->remove(runningLayer<MainMenu>());
        DAO::sharedObject()->updateFbProfile("42", "Ada Lovelace-Byron of Ockham", std::nullopt, std::nullopt);
        // The avatar path is captured by value because the account is static and can outlive this
        // test's locals.
        SlidingMenu::setFacebookAccount({[] { return true; }, [] {}, [avatar] { return std::optional(avatar); }});
        runningLayer<MainMenu>()->showMenu();
        shot(frame, "side-menu-facebook");
        SlidingMenu::sharedInstance()->remove(runningLayer<MainMenu>());

        runScene(TipsListController::scene());
        shot(frame, "tips-list");
        // Scrolls without animation, so the list is already in place when the picture is taken.
        runningLayer<TipsListController>()->getView()->getTableView()->scrollToCell(3, false);
        shot(frame, "tips-list-locked");
        for (auto [code, lang] : {std::pair{"en", stage::LanguageType::English},
                                  std::pair{"ru", stage::LanguageType::Russian},
                                  std::pair{"ja", stage::LanguageType::Japanese}}) {
            // Has to come before the headers are fetched and the scene is built, so that both are
            // made in the new language.
            language(lang);
            auto* days = DAO::sharedObject()->getAvailableTipsHeaders(1);
            // Entry 2 is used below, so the list needs at least three headers.
            runScene(TipViewController::scene(days->at(2)));
            shot(frame, std::string("tip-") + code);
            runningLayer<TipViewController>()->closeButtonPressed();
        }
        // The loop ends in Japanese; without this the settings pictures would be taken in it.
        language(stage::LanguageType::English);

        for (auto [name, metric, volume] : {std::tuple{"settings-metric", true, 60},
                                            std::tuple{"settings-imperial", false, 60},
                                            std::tuple{"settings-volume-0", true, 0},
                                            std::tuple{"settings-volume-100", true, 100}}) {
            // Both settings are written for every picture, before the scene is built, because the
            // stored values carry over from one picture and one size to the next.
            DAO::sharedObject()->setMetricSystem(metric);
            DAO::sharedObject()->setVolumeLevel(volume);
            runScene(GeneralSettingsController::scene());
            shot(frame, name);
        }
    }
}

} // namespace
} // namespace sidetest
