#include "screens/Screens.h"

#include "app/AppScreens.h"
#include "app/ViewFactory.h"
#include "engine/SoundsOnPlatform.h"
#include "screens/mainmenu/MainMenu.h"
#include "screens/music/MusicAlbumViewHDPI.h"
#include "screens/music/MusicAlbumViewIPhone.h"
#include "screens/music/MusicAlbumViewXHDPI.h"
#include "screens/music/MusicPlayerHDPI.h"
#include "screens/music/MusicPlayerIPhone.h"
#include "screens/music/MusicPlayerXHDPI.h"
#include "screens/music/MusikPlayerController.h"
#include "screens/music/MusikSelectorHDPI.h"
#include "screens/music/MusikSelectorIPhone.h"
#include "screens/music/MusikSelectorXHDPI.h"
#include "screens/music/QMusicSelectButtonHDPI.h"
#include "screens/music/QMusicSelectButtonIPhone.h"
#include "screens/music/QMusicSelectButtonXHDPI.h"
#include "screens/run/TrainingViewHDPI.h"
#include "screens/run/TrainingViewIPhone.h"
#include "screens/run/TrainingController.h"
#include "screens/run/TrainingViewXHDPI.h"
#include "ui/ToolkitViews.h"

void Screens::registerAll()
{
    // One line a view id, as each screen lands, e.g.
    //   ViewFactory::registerViews<TipViewIPhone, TipViewHDPI, TipViewXHDPI>(ViewFactory::TipViewId);
    // The loader (id 5) is the shell's own and always there.
    // The spinner and the popup views (ids 21, 23, 24) come from the toolkit.
    ToolkitViews::registerAll(&ViewFactory::registerView);

    ViewFactory::registerViews<TrainingViewIPhone, TrainingViewHDPI, TrainingViewXHDPI>(ViewFactory::TrainingViewId);
    ViewFactory::registerViews<MusikSelectorIPhone, MusikSelectorHDPI, MusikSelectorXHDPI>(ViewFactory::MusikSelectorId);
    ViewFactory::registerViews<MusicAlbumViewIPhone, MusicAlbumViewHDPI, MusicAlbumViewXHDPI>(ViewFactory::MusicAlbumViewId);
    ViewFactory::registerViews<QMusicSelectButtonIPhone, QMusicSelectButtonHDPI, QMusicSelectButtonXHDPI>(
        ViewFactory::QMusicSelectButtonId);
    ViewFactory::registerViews<MusicPlayerIPhone, MusicPlayerHDPI, MusicPlayerXHDPI>(ViewFactory::MusicPlayerId);

    TrainingController::setMusicPlayerPanelFactory([]() -> stage::Node* { return MusikPlayerController::create(); });
    SoundsOnPlatform::installMusicChangedHandler();

    AppScreens::setMainMenuFactory([]() -> stage::Layer* { return MainMenu::create(); });
    // The welcome popup of the first start lands with the Facebook login:
    //   AppScreens::setWelcomePopupFactory([](stage::Layer* menu) -> stage::Node* { ... });
}
