/*
 * Fills the screen class's popup view with the welcome texts and ties the popup to the main menu.
 * Without a view init fails, and welcomePopupFor returns null whenever create does.
 */
#include "screens/welcome/FBPopupController.h"

#include "app/ViewFactory.h"
#include "data/LocalizedText.h"
#include "data/QUtils.h"
#include "stage/Log.h"

bool FBPopupController::init()
{
    auto* view = ViewFactory::createViewAs<PopupView>(ViewFactory::FBPopupViewId);
    if (!view) {
        stage::log("FBPopupController: no welcome popup view for this screen class");
        return false;
    }
    const std::string head = LocalizedText::get(QUtils::getStringKeyIdForProgram("FACEBOOK_POPUP_HEAD"), "Welcome!");
    return initWithView(view, LocalizedText::get("FACEBOOL_POPUP_SKIP", "Skip"),
                        LocalizedText::get("FACEBOOK_POPUP_LOGIN", "Login with Facebook"), head,
                        LocalizedText::get("FACEBOOK_POPUP_TEXT", "To track your progress & share achievements we "
                                                                  "recommend you to login into the system."));
}

stage::Node* FBPopupController::welcomePopupFor(stage::Layer* mainMenu)
{
    FBPopupController* popup = create();
    // The cast yields null when the menu is null or is no PopupControllerDelegate; the popup is
    // still returned, with a null delegate.
    if (popup)
        popup->setDelegate(dynamic_cast<PopupControllerDelegate*>(mainMenu));
    return popup;
}
