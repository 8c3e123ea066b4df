#pragma once

// FBPopupController: the welcome popup of the very first start, inviting the user
// to log in to Facebook. Start-up adds it over the main menu with tag 10 and the
// main menu as its delegate, whose OK handler calls FacebookWorker::makeLogin.
//
//   auto* popup = FBPopupController::create();
//   popup->setTag(10);
//   popup->setDelegate(mainMenuAsDelegate);
//   scene->addChild(popup);

#include "ui/PopupController.h"

class FBPopupController : public PopupController {
    STAGE_CREATABLE
public:
    static FBPopupController* create() { return stage::create<FBPopupController>(); }

    // What start-up installs: the popup with the main menu as its delegate when the
    // menu is one.
    static stage::Node* welcomePopupFor(stage::Layer* mainMenu);

protected:
    FBPopupController() = default;
    using PopupController::init;
    bool init();
};
