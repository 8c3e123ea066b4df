#include "screens/Screens.h"

#include "app/AppScreens.h"
#include "app/SocialCallbacks.h"
#include "app/ViewFactory.h"
#include "screens/connect/ConnectViewHDPI.h"
#include "screens/connect/ConnectViewIPhone.h"
#include "screens/connect/ConnectViewXHDPI.h"
#include "screens/mainmenu/MainMenu.h"
#include "screens/run/TrainingViewHDPI.h"
#include "screens/run/TrainingViewIPhone.h"
#include "screens/run/TrainingViewXHDPI.h"
#include "screens/share/ShareViewHDPI.h"
#include "screens/share/ShareViewIPhone.h"
#include "screens/share/ShareViewXHDPI.h"
#include "screens/share/SharingPopupHDPI.h"
#include "screens/share/SharingPopupIPhone.h"
#include "screens/share/SharingPopupXHDPI.h"
#include "screens/welcome/FBPopupController.h"
#include "screens/welcome/FBPopupViewHDPI.h"
#include "screens/welcome/FBPopupViewIPhone.h"
#include "screens/welcome/FBPopupViewXHDPI.h"
#include "ui/ToolkitViews.h"

void Screens::registerAll()
{
    // One line a view id, as each screen lands, e.g.
    //   ViewFactory::registerViews<TipViewIPhone, TipViewHDPI, TipViewXHDPI>(ViewFactory::TipViewId);
    // The loader (id 5) is the shell's own and always there.
    // The spinner and the popup views (ids 21, 23, 24) come from the toolkit.
    ToolkitViews::registerAll(&ViewFactory::registerView);

    ViewFactory::registerViews<TrainingViewIPhone, TrainingViewHDPI, TrainingViewXHDPI>(ViewFactory::TrainingViewId);

    AppScreens::setMainMenuFactory([]() -> stage::Layer* { return MainMenu::create(); });
    ViewFactory::registerViews<ShareViewIPhone, ShareViewHDPI, ShareViewXHDPI>(ViewFactory::ShareViewId);
    ViewFactory::registerViews<SharingPopupIPhone, SharingPopupHDPI, SharingPopupXHDPI>(ViewFactory::SharingPopupId);
    ViewFactory::registerViews<ConnectViewIPhone, ConnectViewHDPI, ConnectViewXHDPI>(ViewFactory::ConnectViewId);
    ViewFactory::registerViews<FBPopupViewIPhone, FBPopupViewHDPI, FBPopupViewXHDPI>(ViewFactory::FBPopupViewId);
    AppScreens::setWelcomePopupFactory(&FBPopupController::welcomePopupFor);
    SocialCallbacks::install();
}
