#include "screens/Screens.h"

#include "app/AppScreens.h"
#include "app/ViewFactory.h"
#include "screens/mainmenu/MainMenu.h"
#include "screens/run/TrainingViewHDPI.h"
#include "screens/run/TrainingViewIPhone.h"
#include "screens/run/TrainingViewXHDPI.h"
#include "screens/settings/GeneralSettingsController.h"
#include "screens/settings/GeneralSettingsViewHDPI.h"
#include "screens/settings/GeneralSettingsViewIPhone.h"
#include "screens/settings/GeneralSettingsViewXHDPI.h"
#include "screens/sidemenu/SlidingMenuHDPI.h"
#include "screens/sidemenu/SlidingMenuXHDPI.h"
#include "screens/sidemenu/SlidingMenuiPhone.h"
#include "screens/tips/TipViewHDPI.h"
#include "screens/tips/TipViewIPhone.h"
#include "screens/tips/TipViewXHDPI.h"
#include "screens/tips/TipsListViewHDPI.h"
#include "screens/tips/TipsListViewIPhone.h"
#include "screens/tips/TipsListViewXHDPI.h"
#include "ui/ToolkitViews.h"

void Screens::registerAll()
{
    // One line a view id, as each screen lands, e.g.
    //   ViewFactory::registerViews<TipViewIPhone, TipViewHDPI, TipViewXHDPI>(ViewFactory::TipViewId);
    // The loader (id 5) is the shell's own and always there.
    // The spinner and the popup views (ids 21, 23, 24) come from the toolkit.
    ToolkitViews::registerAll(&ViewFactory::registerView);

    ViewFactory::registerViews<TrainingViewIPhone, TrainingViewHDPI, TrainingViewXHDPI>(ViewFactory::TrainingViewId);
    ViewFactory::registerViews<GeneralSettingsViewIPhone, GeneralSettingsViewHDPI, GeneralSettingsViewXHDPI>(
        ViewFactory::GeneralSettingsViewId);
    GeneralSettingsController::installHostHandlers();
    ViewFactory::registerViews<TipsListViewIPhone, TipsListViewHDPI, TipsListViewXHDPI>(ViewFactory::TipsListViewId);
    ViewFactory::registerViews<TipViewIPhone, TipViewHDPI, TipViewXHDPI>(ViewFactory::TipViewId);
    ViewFactory::registerViews<SlidingMenuiPhone, SlidingMenuHDPI, SlidingMenuXHDPI>(ViewFactory::SlidingMenuId);

    AppScreens::setMainMenuFactory([]() -> stage::Layer* { return MainMenu::create(); });
    // The welcome popup of the first start lands with the Facebook login:
    //   AppScreens::setWelcomePopupFactory([](stage::Layer* menu) -> stage::Node* { ... });
}
