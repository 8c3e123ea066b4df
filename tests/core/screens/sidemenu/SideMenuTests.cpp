#include "SideScreensFixture.h"

#include "app/Navigator.h"
#include "data/DAO.h"
#include "screens/mainmenu/MainMenu.h"
#include "screens/mainmenu/MainMenuView.h"
#include "data/QTraining.h"
#include "data/QTrainingLog.h"
#include "stage/Array.h"
#include "events/NotificationNames.h"
#include "screens/settings/GeneralSettingsController.h"
#include "screens/sidemenu/SlidingMenu.h"
#include "screens/tips/TipsListController.h"
#include "stage/Director.h"
#include "stage/NotificationCenter.h"

#include <vector>

namespace sidetest {
namespace {

// Calls are counted and answered under these exact class names.
const char* const Tracking = "com/korvane/utils/TrackingSystems";
const char* const Advert = "com/korvane/utils/AdvertUtils";

class SideMenuTest : public SideScreensFixture {
protected:
    void SetUp() override
    {
        SideScreensFixture::SetUp();
        m_menu = openMainMenu();
    }
    SlidingMenu* sliding() { return SlidingMenu::sharedInstance(); }
    SlidingMenuView* panel() { return sliding()->getPanel(); }
    // One button both opens and closes the panel, so call this in pairs. The extra 0.05 seconds
    // carries the animation past its end, since positions are compared exactly afterwards. It taps
    // the button of m_menu, which must be the menu now on screen.
    void toggle()
    {
        tap(centreOf(m_menu->getMenuButton()));
        frames(SlidingMenu::SlideDuration + 0.05);
    }
    std::vector<std::string> titles()
    {
        std::vector<std::string> out;
        for (auto& entry : *panel()->getEntries())
            out.push_back(entry->getTitleLabel()->getString());
        return out;
    }
    // Half a second covers both the closing of the panel and a change of scene. The entry has to
    // be in the visible part of the list, as the tap goes to its position on screen. A null entry
    // ends only this helper.
    void tapEntry(SlidingMenuButton* entry)
    {
        ASSERT_NE(entry, nullptr);
        tap(centreOf(entry));
        frames(0.5);
    }

    // Replaced whenever a test opens the main menu again; the earlier pointer then belongs to a
    // scene that has left.
    StandInMainMenu* m_menu = nullptr;
};

TEST_F(SideMenuTest, TheButtonSlidesTheMainMenuAsideAndBackAndTheMenuBelowIgnoresTouches)
{
    toggle();
    ASSERT_TRUE(sliding()->isOpen());
    EXPECT_EQ(panel()->getParent(), runningScene());
    // The panel lies underneath the main menu, which uncovers it by moving right by exactly the
    // panel's width.
    EXPECT_LT(panel()->getZOrder(), m_menu->getZOrder());
    EXPECT_FLOAT_EQ(m_menu->getPosition().x, panel()->getContentSize().width);
    tap(centreOf(m_menu->getCarouselButton()));
    EXPECT_EQ(m_menu->carouselPresses, 0);

    tap(centreOf(m_menu->getMenuButton()));
    // The first wait stops halfway through the return and the second runs a full duration more,
    // one and a half in all, so the slide is certainly over.
    frames(SlidingMenu::SlideDuration / 2);
    EXPECT_TRUE(sliding()->isOpen()) << "the panel stays until the menu is back";
    frames(SlidingMenu::SlideDuration);
    EXPECT_FALSE(sliding()->isOpen());
    EXPECT_FLOAT_EQ(m_menu->getPosition().x, 0);
    // The same tap that was ignored while the panel was open must count once it is closed.
    tap(centreOf(m_menu->getCarouselButton()));
    EXPECT_EQ(m_menu->carouselPresses, 1);
}

TEST_F(SideMenuTest, EntriesCloseUpWithoutRewardsAndOtherAppsAndShowThemWhenThereIsSomethingBehind)
{
    toggle();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Main", "Logs", "Tips", "Settings", "Connect", "Invite Friend",
                                                  "Rate app", "Support"}));
    const auto& entries = *panel()->getEntries();
    // Rows are 78 points apart from 858 downwards, so the eighth is at 858 - 546 = 312; a gap left
    // for an absent entry would shift every later row.
    for (size_t i = 0; i < entries.count(); ++i)
        EXPECT_FLOAT_EQ(entries.at(i)->getPosition().y, 858 - 78.0f * i);
    // The panel is closed before the data changes, because the list is expected to be right on the
    // next opening.
    toggle();

    // The signature means no arguments and a boolean result. The method name is matched as text,
    // so its spelling has to stay as it is.
    m_registry->addValue(Tracking, "isMpointsAvalilable", "()Z", true);
    DAO::sharedObject()->addNewMoreApp("com.example.other");
    toggle();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Main", "Logs", "Tips", "Settings", "Connect", "Rewards",
                                                  "Invite Friend", "Rate app", "More apps", "Support"}));
}

TEST_F(SideMenuTest, AVerticalDragOfMoreThanThreePointsIsAScrollNotAChoice)
{
    struct Case {
        float drag; // in two moves, up or down
        bool chosen;
    };
    // The limit applies to the whole distance from the press and not to each move: 3.5 arrives as
    // two moves of 1.75 and still counts as a scroll. Exactly 3 is still a tap, in either
    // direction.
    for (Case c : {Case{2, true}, Case{-3, true}, Case{3.5f, false}, Case{-4, false}, Case{24, false}}) {
        SCOPED_TRACE(c.drag);
        // A chosen case ends on the tips screen, so every case starts from a new main menu.
        m_menu = openMainMenu();
        toggle();
        const stage::Point tips = centreOf(panel()->getToTipsButton());
        press(tips);
        move({tips.x, tips.y + c.drag / 2});
        move({tips.x, tips.y + c.drag});
        release({tips.x, tips.y + c.drag});
        frames(0.5);
        EXPECT_EQ(runningLayer<TipsListController>() != nullptr, c.chosen);
        // A touch that became a scroll must also let go of the entry's pressed look.
        if (!c.chosen) {
            EXPECT_FALSE(panel()->getToTipsButton()->isHighlighted());
        }
    }
}

TEST_F(SideMenuTest, TheHeaderShowsTheLoginPromptOrTheStoredProfileAndFollowsALogin)
{
    toggle();
    EXPECT_EQ(panel()->getFacebookName()->getString(), "Facebook Login");
    EXPECT_FALSE(panel()->getAvatar()->isVisible());

    int logins = 0;
    bool authorised = false;
    const std::string picture = std::string(VELORA_BUILD_RESOURCE_ROOT) + "/Velora/hdpi/tip-icon.png";
    // The flag is captured by reference, so the hook reports the login as soon as the test flips
    // it.
    m_navigator.authorised = [&] { return authorised; };
    m_navigator.login = [&] { ++logins; };
    m_navigator.avatar = [&] { return std::optional<std::string>(picture); };
    tap(centreOf(panel()->getFacebookButton()));
    // The tap only asks for a login; the header changes later, when the profile is known.
    EXPECT_EQ(logins, 1);
    authorised = true;
    // The profile is stored before the notification goes out, because that is when the panel reads
    // it. Posting is immediate, so no frame is needed before the checks.
    DAO::sharedObject()->updateFbProfile("42", "Ada Lovelace", std::nullopt, std::nullopt);
    stage::NotificationCenter::shared().postNotification(FB_PROFILE_UPDATED_NOTIFICATION);
    EXPECT_EQ(panel()->getFacebookName()->getString(), "Ada Lovelace");
    EXPECT_TRUE(panel()->getAvatar()->isVisible());
}

TEST_F(SideMenuTest, ThePanelGoesAtOnceWhenTheMainMenuLeavesTheScreen)
{
    toggle();
    // These references keep the panel and the menu alive after their scene is replaced, so that
    // their state can still be read.
    stage::RefPtr<SlidingMenuView> open = panel();
    stage::RefPtr<StandInMainMenu> menu = m_menu;
    runScene(stage::Scene::create());
    frames(0.1);
    EXPECT_FALSE(sliding()->isOpen());
    EXPECT_EQ(open->getParent(), nullptr);
    // The menu is put back without waiting for a slide, so it would not reappear shifted.
    EXPECT_FLOAT_EQ(menu->getPosition().x, 0);
}

TEST_F(SideMenuTest, EntriesOpenTheirScreensAndComeBackToAClosedMenu)
{
    // The entry is held as a pointer to a getter, since every case opens a new panel and a button
    // fetched in advance would belong to an old one.
    struct Case {
        const char* name;
        SlidingMenuButton* (SlidingMenuView::*entry)() const;
        bool (*opened)();
    };
    const Case cases[] = {
        {"tips", &SlidingMenuView::getToTipsButton, [] { return runningLayer<TipsListController>() != nullptr; }},
        {"settings", &SlidingMenuView::getToSettingsButton,
         [] { return runningLayer<GeneralSettingsController>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_menu = openMainMenu();
        toggle();
        // The outer brackets are required, because a call binds tighter than the ->* operator.
        tapEntry((panel()->*c.entry)());
        EXPECT_TRUE(c.opened());
        EXPECT_FALSE(sliding()->isOpen());
    }
}

TEST_F(SideMenuTest, EntriesOfScreensNotInThisBuildKeepTheMenuOpenUntilTheyAreHandedIn)
{
    // As a build without those screens would have it.
    m_navigator.history = nullptr;
    toggle();
    // With no history hook the tap finds no scene to open, and the panel must not close onto
    // nothing.
    tapEntry(panel()->getToTrainingLogsButton());
    tapEntry(panel()->getToConnectButton());
    EXPECT_TRUE(sliding()->isOpen());
    EXPECT_NE(runningLayer<StandInMainMenu>(), nullptr);

    int histories = 0;
    // The panel is still the one opened without the hook, so the hook has to be looked up at the
    // tap and not when the panel was built.
    m_navigator.history = [&] {
        ++histories;
        return stage::Scene::create();
    };
    tapEntry(panel()->getToTrainingLogsButton());
    EXPECT_EQ(histories, 1);
    EXPECT_EQ(stage::Director::sharedDirector()->getScenesCount(), 2u) << "the history is pushed over the menu";
}

TEST_F(SideMenuTest, HostEntriesAskTheHost)
{
    // Both values are set before the panel opens; without them the Rewards and More apps entries
    // tapped below would not be listed.
    m_registry->addValue(Tracking, "isMpointsAvalilable", "()Z", true);
    DAO::sharedObject()->addNewMoreApp("com.example.other");
    toggle();
    tapEntry(panel()->getToRateButton());
    ASSERT_EQ(callCount(Tracking, "rateApp"), 1);
    EXPECT_NE(lastCall(Tracking, "rateApp").args.at(0).asString().find("details?id="), std::string::npos);
    tapEntry(panel()->getInviteButton());
    ASSERT_EQ(callCount(Advert, "sendEmail"), 1);
    EXPECT_EQ(lastCall(Advert, "sendEmail").args.at(0).asString(), "Join me!");
    EXPECT_NE(lastCall(Advert, "sendEmail").args.at(1).asString().find("https://"), std::string::npos);
    tapEntry(panel()->getToRewardsButton());
    EXPECT_EQ(callCount(Tracking, "showMPointsCenter"), 1);
    // The last rows are below the list's lower edge until it scrolls.
    panel()->getScrollView()->setContentOffset(panel()->getScrollView()->maxContainerOffset());
    tapEntry(panel()->getToSupportButton());
    EXPECT_EQ(callCount(Tracking, "showAppboySupport"), 1);
    tapEntry(panel()->getToMoreButton());
    EXPECT_EQ(callCount(Advert, "showMoreApps"), 1);
    // The exact comparison also shows that rating, inviting and opening the rewards log no event
    // through this call, and that the two that do keep the order of the taps.
    std::vector<std::string> events;
    for (const auto& call : m_registry->callsTo(Tracking, "logEvent"))
        events.push_back(call.args.at(0).asString());
    EXPECT_EQ(events, (std::vector<std::string>{"OPEN_SUPPORT_EVENT", "OPEN_MORE_APPS_EVENT"}));
    EXPECT_TRUE(sliding()->isOpen());
}

} // namespace
} // namespace sidetest

namespace sidetest {
namespace {

// The app's own main menu, with the hooks Screens::registerAll installs.
TEST_F(SideScreensFixture, TheMainMenuOpensThePanelAndItsLeavingClosesIt)
{
    runScene(Navigator::current().mainMenuScene());
    auto* menu = runningLayer<MainMenu>();
    ASSERT_NE(menu, nullptr);
    tap(centreOf(menu->getView()->getMenuButton()));
    frames(SlidingMenu::SlideDuration + 0.05);
    ASSERT_TRUE(SlidingMenu::sharedInstance()->isOpen());
    EXPECT_FLOAT_EQ(menu->getPosition().x, SlidingMenu::sharedInstance()->getPanel()->getContentSize().width);
    // Other buttons of the menu go deaf while the panel is open, but this one has to stay live or
    // the panel could not be closed from here.
    EXPECT_TRUE(menu->getView()->getMenuButton()->isTouchEnabled()) << "the button still closes the panel";

    tap(centreOf(SlidingMenu::sharedInstance()->getPanel()->getToSettingsButton()));
    frames(0.5);
    EXPECT_NE(runningLayer<GeneralSettingsController>(), nullptr);
    // Going to another screen takes the main menu away, and the shared panel must not stay open
    // behind it.
    EXPECT_FALSE(SlidingMenu::sharedInstance()->isOpen());
}

} // namespace
} // namespace sidetest
