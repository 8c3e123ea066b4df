/*
 * Wires the screens into the app shell in a single pass. Toolkit views go in first, then a trio of
 * view classes for each screen, control or cell, filed under a ViewFactory id; the engine,
 * settings and social handlers are hooked up along the way, and the navigator is installed last.
 * Nothing is displayed here: the registrations name types, and views are made later when code asks
 * ViewFactory for an id. A new screen therefore needs its three variants included above and one
 * registration in the function below.
 */
#include "screens/Screens.h"
#include "screens/ScreenNavigator.h"

#include "app/SocialCallbacks.h"
#include "app/ViewFactory.h"
#include "engine/ConnectedSystems.h"
#include "engine/FacebookWorker.h"
#include "screens/connect/ConnectController.h"
#include "screens/share/ShareController.h"
#include "screens/connect/ConnectViewHDPI.h"
#include "screens/connect/ConnectViewIPhone.h"
#include "screens/connect/ConnectViewXHDPI.h"
#include "data/LocalizedText.h"
#include "engine/SoundsOnPlatform.h"
#include "engine/TrackingSystems.h"
#include "screens/achievements/AchievmentPopupHDPI.h"
#include "screens/achievements/AchievmentPopupIPhone.h"
#include "screens/achievements/AchievmentPopupXHDPI.h"
#include "screens/controls/SelectControlHDPI.h"
#include "screens/controls/SelectControlIPhone.h"
#include "screens/controls/SelectControlXHDPI.h"
#include "screens/controls/SwitchControlHDPI.h"
#include "screens/controls/SwitchControlIPhone.h"
#include "screens/controls/SwitchControlXHDPI.h"
#include "screens/history/TrainingLogsController.h"
#include "screens/history/TrainingLogsViewHDPI.h"
#include "screens/history/TrainingLogsViewIPhone.h"
#include "screens/history/TrainingLogsViewXHDPI.h"
#include "screens/mainmenu/MainMenu.h"
#include "screens/mainmenu/MainMenuHDPI.h"
#include "screens/mainmenu/MainMenuView.h"
#include "screens/mainmenu/MainMenuXHDPI.h"
#include "screens/mainmenu/MainMenuiPhone.h"
#include "screens/mainmenu/SlidingMenuCellHDPI.h"
#include "screens/mainmenu/SlidingMenuCellIPhone.h"
#include "screens/mainmenu/SlidingMenuCellXHDPI.h"
#include "screens/music/MusicAlbumViewHDPI.h"
#include "screens/music/MusicAlbumViewIPhone.h"
#include "screens/music/MusicAlbumViewXHDPI.h"
#include "screens/music/MusicPlayerHDPI.h"
#include "screens/music/MusicPlayerIPhone.h"
#include "screens/music/MusicPlayerXHDPI.h"
#include "screens/music/MusikPlayerController.h"
#include "screens/music/MusikSelectorController.h"
#include "screens/music/MusikSelectorHDPI.h"
#include "screens/music/MusikSelectorIPhone.h"
#include "screens/music/MusikSelectorXHDPI.h"
#include "screens/music/QMusicSelectButtonHDPI.h"
#include "screens/music/QMusicSelectButtonIPhone.h"
#include "screens/music/QMusicSelectButtonXHDPI.h"
#include "screens/results/ResultsController.h"
#include "screens/results/ResultsControllerViewHDPI.h"
#include "screens/results/ResultsControllerViewIPhone.h"
#include "screens/results/ResultsControllerViewXHDPI.h"
#include "screens/run/TrainingController.h"
#include "screens/run/TrainingViewHDPI.h"
#include "screens/run/TrainingViewIPhone.h"
#include "screens/run/TrainingController.h"
#include "screens/run/TrainingViewXHDPI.h"
#include "screens/share/ShareViewHDPI.h"
#include "screens/share/ShareViewIPhone.h"
#include "screens/share/ShareViewXHDPI.h"
#include "screens/controls/SharingPopupHDPI.h"
#include "screens/controls/SharingPopupIPhone.h"
#include "screens/controls/SharingPopupXHDPI.h"
#include "screens/welcome/FBPopupController.h"
#include "screens/welcome/FBPopupViewHDPI.h"
#include "screens/welcome/FBPopupViewIPhone.h"
#include "screens/welcome/FBPopupViewXHDPI.h"
#include "ui/PopupController.h"
#include "screens/runsettings/RunSettingsController.h"
#include "screens/runsettings/RunSettingsViewHDPI.h"
#include "screens/runsettings/RunSettingsViewIPhone.h"
#include "screens/runsettings/RunSettingsViewXHDPI.h"
#include "screens/settings/GeneralSettingsController.h"
#include "screens/settings/GeneralSettingsViewHDPI.h"
#include "screens/settings/GeneralSettingsViewIPhone.h"
#include "screens/settings/GeneralSettingsViewXHDPI.h"
#include "screens/sidemenu/SlidingMenu.h"
#include "screens/sidemenu/SlidingMenuHDPI.h"
#include "screens/sidemenu/SlidingMenuXHDPI.h"
#include "screens/sidemenu/SlidingMenuiPhone.h"
#include "screens/tips/TipViewController.h"
#include "screens/tips/TipViewHDPI.h"
#include "screens/tips/TipViewIPhone.h"
#include "screens/tips/TipViewXHDPI.h"
#include "screens/tips/TipsListViewHDPI.h"
#include "screens/tips/TipsListViewIPhone.h"
#include "screens/tips/TipsListViewXHDPI.h"
#include "ui/ToolkitViews.h"

// May run while the shared library is still being loaded, from the constructor of a
// namespace-scope object. Code added here must not count on namespace-scope objects of other
// source files, since C++ does not fix the order in which those are constructed across files.
void Screens::registerAll()
{
    // One line a view id, as each screen lands, e.g.
    //   ViewFactory::registerViews<TipViewIPhone, TipViewHDPI, TipViewXHDPI>(ViewFactory::TipViewId);
    // The loader (id 5) is the shell's own and always there.
    // The spinner and the popup views (ids 21, 23, 24) come from the toolkit.
    ToolkitViews::registerAll(&ViewFactory::registerView);

    // The position of a type is all that tells registerViews which variant it is, and the order is
    // iPhone, HDPI, XHDPI in each call of this function. Keep it when adding a trio.
    ViewFactory::registerViews<TrainingViewIPhone, TrainingViewHDPI, TrainingViewXHDPI>(ViewFactory::TrainingViewId);
    ViewFactory::registerViews<ResultsControllerViewIPhone, ResultsControllerViewHDPI, ResultsControllerViewXHDPI>(
        ViewFactory::ResultsControllerViewId);
    ViewFactory::registerViews<TrainingLogsViewIPhone, TrainingLogsViewHDPI, TrainingLogsViewXHDPI>(
        ViewFactory::TrainingLogsViewId);
    // The base class AchievmentPopup cannot be registered itself: its constructor is protected and
    // layout() is pure virtual. The variants supply that layout, and callers ask for the base type
    // with createViewAs<AchievmentPopup>.
    ViewFactory::registerViews<AchievmentPopupIPhone, AchievmentPopupHDPI, AchievmentPopupXHDPI>(
        ViewFactory::AchievmentPopupId);
    // The selector, the album view and the select button have separate ids, so each can be
    // requested from the factory by itself and varies by screen class independently of the others.
    ViewFactory::registerViews<MusikSelectorIPhone, MusikSelectorHDPI, MusikSelectorXHDPI>(
        ViewFactory::MusikSelectorId);
    ViewFactory::registerViews<MusicAlbumViewIPhone, MusicAlbumViewHDPI, MusicAlbumViewXHDPI>(
        ViewFactory::MusicAlbumViewId);
    ViewFactory::registerViews<QMusicSelectButtonIPhone, QMusicSelectButtonHDPI, QMusicSelectButtonXHDPI>(
        ViewFactory::QMusicSelectButtonId);
    ViewFactory::registerViews<MusicPlayerIPhone, MusicPlayerHDPI, MusicPlayerXHDPI>(ViewFactory::MusicPlayerId);

    // Not a view: this hooks up the engine's music handler in the same pass as the music screens,
    // so a program that calls registerAll needs no extra step for it.
    SoundsOnPlatform::installMusicChangedHandler();

    ViewFactory::registerViews<GeneralSettingsViewIPhone, GeneralSettingsViewHDPI, GeneralSettingsViewXHDPI>(
        ViewFactory::GeneralSettingsViewId);
    // Also a handler hook and not a view, kept beside the registration of the settings view it
    // belongs with.
    GeneralSettingsController::installHostHandlers();
    ViewFactory::registerViews<TipsListViewIPhone, TipsListViewHDPI, TipsListViewXHDPI>(ViewFactory::TipsListViewId);
    ViewFactory::registerViews<TipViewIPhone, TipViewHDPI, TipViewXHDPI>(ViewFactory::TipViewId);
    ViewFactory::registerViews<SlidingMenuiPhone, SlidingMenuHDPI, SlidingMenuXHDPI>(ViewFactory::SlidingMenuId);
    ViewFactory::registerViews<MainMenuiPhone, MainMenuHDPI, MainMenuXHDPI>(ViewFactory::MainMenuViewId);
    // The cells of the side menu are filed apart from the menu itself, registered two lines up,
    // because they too come in three variants. Leaving this out would leave the factory without a
    // class for the cell id.
    ViewFactory::registerViews<SlidingMenuCellIPhone, SlidingMenuCellHDPI, SlidingMenuCellXHDPI>(
        ViewFactory::SlidingMenuCellId);
    // Small controls are registered just like whole screens. What earns a class an id is having a
    // variant for each screen class, not its size.
    ViewFactory::registerViews<SwitchControlIPhone, SwitchControlHDPI, SwitchControlXHDPI>(
        ViewFactory::SwitchControlId);
    ViewFactory::registerViews<SelectControlIPhone, SelectControlHDPI, SelectControlXHDPI>(
        ViewFactory::SelectControlId);
    ViewFactory::registerViews<RunSettingsViewIPhone, RunSettingsViewHDPI, RunSettingsViewXHDPI>(
        ViewFactory::RunSettingsViewId);

    ViewFactory::registerViews<ShareViewIPhone, ShareViewHDPI, ShareViewXHDPI>(ViewFactory::ShareViewId);
    // ScreenNavigator::sharingPopup asks the factory for this id and expects a SharingPopup back,
    // so the three variants must stay derived from that class.
    ViewFactory::registerViews<SharingPopupIPhone, SharingPopupHDPI, SharingPopupXHDPI>(ViewFactory::SharingPopupId);
    ViewFactory::registerViews<ConnectViewIPhone, ConnectViewHDPI, ConnectViewXHDPI>(ViewFactory::ConnectViewId);
    ViewFactory::registerViews<FBPopupViewIPhone, FBPopupViewHDPI, FBPopupViewXHDPI>(ViewFactory::FBPopupViewId);
    // Comes before the navigator is installed, so the social handlers are in place by the time
    // screens can be reached through it.
    SocialCallbacks::install();
    // Lives for the whole run; tests put their own in front of it.
    static ScreenNavigator navigator;
    // The installed pointer outlives this call, which is why the object is static; an ordinary
    // local would be gone on return. Being local to the function, it is built on the first call,
    // even one made during library load, and a second call installs the same object again.
    Navigator::install(&navigator);
}
