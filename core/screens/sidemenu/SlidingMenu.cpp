/*
 * Slides the main menu aside to uncover a panel, and handles the panel's entries. m_panel is the
 * open or closed state: show() opens when it is null and otherwise starts the closing slide, whose
 * end callback drops the panel. remove() and panelLeft() are the ways out without animation.
 * Touches are switched off around the slides, so each way out to another screen turns them back on
 * first.
 */
#include "screens/sidemenu/SlidingMenu.h"

#include "app/Navigator.h"
#include "app/SceneFlow.h"
#include "app/UIUtils.h"
#include "data/DAO.h"
#include "engine/Analytics.h"
#include "engine/TrackingSystems.h"
#include "events/NotificationNames.h"
#include "host/Bridge.h"
#include "stage/CallFunc.h"
#include "stage/Director.h"
#include "stage/Log.h"
#include "stage/MoveTo.h"
#include "stage/NotificationCenter.h"
#include "stage/Sequence.h"

#include <algorithm>

namespace {

// Opening and closing slides share this tag, so starting one can stop the other; otherwise two
// moves would pull the menu's position at once.
constexpr int SlideActionTag = 0x51de;

stage::Scene* runningScene() { return stage::Director::sharedDirector()->getRunningScene(); }

// Screens not built yet stay closed rather than opening an empty scene with no way back.
void openFrom(stage::Scene* scene, const char* what, bool push)
{
    // Leaving here keeps the panel open and the touches as they were, so another entry can still
    // be chosen.
    if (!scene) {
        stage::log("SlidingMenu: %s is not available in this build", what);
        return;
    }
    // Done before the switch, while runningScene() still names the scene whose touches show()
    // turned off.
    UIUtils::setTouchesEnabledForNodeAndChilds(runningScene(), true);
    if (push)
        SceneFlow::pushScene(scene);
    else
        SceneFlow::replaceScene(scene);
}

} // namespace

SlidingMenu* SlidingMenu::sharedInstance()
{
    // Lives for the whole run, as its notification subscription does.
    static SlidingMenu* instance = [] {
        SlidingMenu* menu = stage::create<SlidingMenu>();
        // This reference is not released, which keeps the object alive for the observer that
        // captures it in init().
        menu->retain();
        return menu;
    }();
    return instance;
}

bool SlidingMenu::init()
{
    stage::NotificationCenter::shared().addObserver(this, FB_PROFILE_UPDATED_NOTIFICATION,
                                                    [this](stage::Ref*) { refreshHeader(); });
    return true;
}

stage::Node* SlidingMenu::mainMenu()
{
    // Looked up on each call, so it follows scene changes; null means no scene is running or it
    // has no main menu.
    stage::Scene* scene = runningScene();
    return scene ? scene->getChildByTag(MainMenuTag) : nullptr;
}

void SlidingMenu::enableSceneTouches() { UIUtils::setTouchesEnabledForNodeAndChilds(runningScene(), true); }

void SlidingMenu::show(stage::Node* sideMenuButton)
{
    stage::Scene* scene = runningScene();
    stage::Node* menu = mainMenu();
    if (!scene || !menu) {
        stage::log("SlidingMenu: no main menu on the screen");
        return;
    }
    // m_panel stays set until the slide ends, so a call during closing restarts the closing slide
    // rather than opening again.
    if (m_panel) {
        UIUtils::setTouchesEnabledForNodeAndChilds(scene, false);
        menu->stopActionByTag(SlideActionTag);
        // The panel is dropped after the move, so it stays in view until the menu has covered it.
        auto* slide = stage::Sequence::create(
            {stage::MoveTo::create(SlideDuration, {0, 0}), stage::CallFunc::create([this] { closeAnimationEnd(); })});
        slide->setTag(SlideActionTag);
        menu->runAction(slide);
        return;
    }
    SlidingMenuView* panel = SlidingMenuView::createMenu();
    // Nothing has been changed yet, so a failure leaves the screen usable.
    if (!panel) {
        stage::log("SlidingMenu: no side menu view for this screen class");
        return;
    }
    m_panel = panel;
    panel->setDelegate(this);
    // At the visible left edge: 0, unless the frame cuts the design's sides.
    const float left = std::max(0.0f, stage::Director::sharedDirector()->getVisibleOrigin().x);
    // A visible origin of 30 puts the panel at 30; a negative one gives 0.
    panel->setPositionX(left);
    m_sideMenuButton = sideMenuButton;
    // Must come before addChild(), or the panel would be switched off with the rest of the scene.
    UIUtils::setTouchesEnabledForNodeAndChilds(scene, false, sideMenuButton);
    // One step below the menu: with the menu at 0 the panel is at -1, hidden until the menu moves.
    scene->addChild(panel, menu->getZOrder() - 1);
    menu->stopActionByTag(SlideActionTag);
    // The menu moves by the panel's width even then, so its button stays in sight.
    auto* slide = stage::MoveTo::create(SlideDuration, {panel->getContentSize().width, 0});
    slide->setTag(SlideActionTag);
    menu->runAction(slide);
}

void SlidingMenu::closeAnimationEnd()
{
    enableSceneTouches();
    m_sideMenuButton = nullptr;
    // The local reference keeps the panel alive through its removal. m_panel is cleared first, so
    // a panelLeft() call arriving during removal finds no match and returns.
    if (stage::RefPtr<SlidingMenuView> panel = m_panel) {
        m_panel = nullptr;
        panel->removeFromParent(true);
    }
}

void SlidingMenu::remove(stage::Node* node)
{
    if (node) {
        // Stopping a closing slide also cancels its closeAnimationEnd(), so the panel is dropped
        // below instead. That happens for a null node too.
        node->stopActionByTag(SlideActionTag);
        node->setPosition(0, 0);
        UIUtils::setTouchesEnabledForNodeAndChilds(node, true);
    }
    m_sideMenuButton = nullptr;
    if (stage::RefPtr<SlidingMenuView> panel = m_panel) {
        m_panel = nullptr;
        panel->removeFromParent(true);
    }
}

void SlidingMenu::panelLeft(SlidingMenuView* panel)
{
    // A late call from an earlier panel must not forget one opened since.
    if (m_panel != panel)
        return;
    // The scene went away with the main menu on it: nothing to slide back.
    m_panel = nullptr;
    m_sideMenuButton = nullptr;
}

void SlidingMenu::refreshHeader()
{
    // Account updates can arrive while the menu is closed; there is no header to change then.
    if (!m_panel)
        return;
    Navigator& navigator = Navigator::current();
    if (!navigator.facebookAuthorised()) {
        m_panel->showLoginPrompt();
        return;
    }
    DAO* dao = DAO::sharedObject();
    const std::optional<std::string> name = dao ? dao->getFbName() : std::nullopt;
    // A missing name is shown as an empty string.
    m_panel->showProfile(name.value_or(""), navigator.facebookAvatar());
}

// With the panel open, show() takes its closing branch and ignores the argument.
void SlidingMenu::toMainMenuButtonPressed() { show(m_sideMenuButton); }

void SlidingMenu::toTrainingLogsPressed() { openFrom(Navigator::current().historyScene(), "the history", true); }

void SlidingMenu::toTipsButtonPressed()
{
    enableSceneTouches();
    SceneFlow::replaceScene(Navigator::current().tipsScene());
}

void SlidingMenu::toSettingsButtonPressed()
{
    enableSceneTouches();
    SceneFlow::replaceScene(Navigator::current().settingsScene());
}

void SlidingMenu::toConnectPressed() { openFrom(Navigator::current().connectScene(), "connecting services", false); }

void SlidingMenu::toRewardsButtonPressed() { TrackingSystems::showMPointsCenter(); }

void SlidingMenu::inviteButtonPressed() { TrackingSystems::inviteFriend(); }

void SlidingMenu::ratePressed() { TrackingSystems::rateApp(); }

void SlidingMenu::toMorePressed()
{
    Analytics::logEvent("OPEN_MORE_APPS_EVENT");
    TrackingSystems::showMoreApps();
}

void SlidingMenu::toSupportPressed()
{
    Analytics::logEvent("OPEN_SUPPORT_EVENT");
    TrackingSystems::showAppboySupport();
}

// The header is not refreshed here; it changes when the profile notification reaches the observer
// set in init().
void SlidingMenu::toFacebookButtonPressed() { Navigator::current().facebookLogin(); }
