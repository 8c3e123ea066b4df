#pragma once

// AppScreens: the screens the shell opens but does not define. The main menu and
// the first-start welcome popup live in layers above the shell, so they are handed
// in at start-up (core/screens does it in Screens::registerAll):
//
//   AppScreens::setMainMenuFactory([] { return MainMenu::create(); });
//   AppScreens::setWelcomePopupFactory([](stage::Layer* mainMenu) {
//       auto* popup = FBPopupController::create();
//       popup->setDelegate(dynamic_cast<PopupDelegate*>(mainMenu));
//       return popup;
//   });
//
// Without a main menu factory the main menu's place is an empty scene; without a
// welcome popup factory the first start shows none.

#include "stage/Layer.h"
#include "stage/Scene.h"

#include <functional>
#include <string>

class AppScreens {
public:
    AppScreens() = delete;

    using MainMenuFactory = std::function<stage::Layer*()>;
    // Gets the main menu layer, which becomes the popup's delegate.
    using WelcomePopupFactory = std::function<stage::Node*(stage::Layer* mainMenu)>;

    // A one-button notice over the main menu (what the start-up did for the user).
    using NoticePopupFactory = std::function<stage::Node*(const std::string& header, const std::string& text)>;

    static void setMainMenuFactory(MainMenuFactory factory);
    static void setWelcomePopupFactory(WelcomePopupFactory factory);
    static void setNoticePopupFactory(NoticePopupFactory factory);
    static bool hasMainMenu();
    static bool hasWelcomePopup();

    // A new main menu layer, autoreleased; nullptr without a factory or when it fails.
    static stage::Layer* createMainMenu();
    // A new scene holding a new main menu layer (empty without one).
    static stage::Scene* mainMenuScene();
    static stage::Node* createWelcomePopup(stage::Layer* mainMenu);
    // nullptr without a factory.
    static stage::Node* createNoticePopup(const std::string& header, const std::string& text);

    // Forgets the factories (tests).
    static void reset();
};
