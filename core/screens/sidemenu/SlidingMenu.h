#pragma once

// SlidingMenu: opens and closes the side menu. Opening slides the main menu layer
// (the running scene's child with tag 13) to the right, uncovering the panel
// below it; while it is open only the panel and the main menu's side-menu button
// take touches. The panel lives only while open and only over the main menu:
// when the main menu leaves the screen, the panel goes with it at once.
//
//   SlidingMenu::sharedInstance()->show(menuButton); // the side-menu button
//   SlidingMenu::sharedInstance()->remove(menu);    // the main menu leaving
//
// The screens other parts of the app define (the history, the connections) and
// the Facebook account come in through the setters below; until they are set
// those entries only log, and the header offers the login.

#include "app/MainMenuTags.h"
#include "screens/sidemenu/SlidingMenuView.h"
#include "stage/Create.h"
#include "stage/Ref.h"
#include "stage/RefPtr.h"
#include "stage/Scene.h"

#include <functional>
#include <optional>
#include <string>

class SlidingMenu : public stage::Ref {
    STAGE_CREATABLE
public:
    static constexpr int MainMenuTag = MainMenuTags::MainMenuLayer;
    static constexpr float SlideDuration = 0.2f;

    static SlidingMenu* sharedInstance();

    // Opens when closed, closes when open. While open, touches reach only the
    // panel and the given button (the main menu's side-menu button).
    void show(stage::Node* sideMenuButton = nullptr);
    // Closes at once, with no animation: the node (the main menu) goes back to the
    // origin and takes touches again.
    void remove(stage::Node* node);
    bool isOpen() const { return m_panel != nullptr; }
    SlidingMenuView* getPanel() const { return m_panel; }

    // Entry handlers.
    void toMainMenuButtonPressed();
    void toTrainingLogsPressed();
    void toTipsButtonPressed();
    void toSettingsButtonPressed();
    void toConnectPressed();
    void toRewardsButtonPressed();
    void inviteButtonPressed();
    void ratePressed();
    void toMorePressed();
    void toSupportPressed();
    void toFacebookButtonPressed();

    // The header as the Facebook account is now.
    void refreshHeader();
    // The panel left the tree (its scene went away): forget it.
    void panelLeft(SlidingMenuView* panel);

protected:
    SlidingMenu() = default;
    bool init();

private:
    static stage::Node* mainMenu();
    void closeAnimationEnd();
    // Touches back on for the whole running scene, before leaving for another screen.
    static void enableSceneTouches();

    stage::RefPtr<SlidingMenuView> m_panel;
    // Not retained: a child of the main menu, which the panel never outlives.
    stage::Node* m_sideMenuButton = nullptr;
};
