#include "TourScreens.h"

#include "ScriptPlayer.h"
#include "ScriptSteps.h"
#include "TourSeed.h"

#include "app/Navigator.h"
#include "app/UIUtils.h"
#include "data/DAO.h"
#include "data/QTip.h"
#include "engine/QEngine.h"
#include "engine/SoundsOnPlatform.h"
#include "screens/connect/ConnectController.h"
#include "screens/controls/SelectControl.h"
#include "screens/history/TrainingLogsController.h"
#include "screens/history/TrainingLogsView.h"
#include "screens/mainmenu/MainMenu.h"
#include "screens/mainmenu/MainMenuView.h"
#include "screens/mainmenu/SlidingMenuCell.h"
#include "screens/music/MusicAlbumController.h"
#include "screens/music/MusicAlbumView.h"
#include "screens/music/MusikPlayerController.h"
#include "screens/music/MusikSelectorController.h"
#include "screens/music/MusikSelectorView.h"
#include "screens/music/QMusicSelectButton.h"
#include "screens/results/ResultsController.h"
#include "screens/results/ResultsControllerView.h"
#include "screens/run/TrainingController.h"
#include "screens/run/TrainingView.h"
#include "screens/runsettings/RunSettingsController.h"
#include "screens/share/ShareController.h"
#include "screens/runsettings/RunSettingsView.h"
#include "screens/settings/GeneralSettingsController.h"
#include "screens/sidemenu/SlidingMenu.h"
#include "screens/sidemenu/SlidingMenuView.h"
#include "screens/tips/TipView.h"
#include "screens/tips/TipViewController.h"
#include "screens/tips/TipsListController.h"
#include "screens/tips/TipsListView.h"
#include "stage/Director.h"
#include "stage/Scene.h"
#include "stage/SimulationClock.h"
#include "ui/PopupController.h"
#include "ui/PopupView.h"

#include <functional>

namespace {

constexpr double MainMenuTimeout = 10;
// Long enough for a scene's slide and a panel's to end.
constexpr double Settle = 1.0;

template<typename T> T* findIn(stage::Node* node)
{
    if (!node)
        return nullptr;
    if (auto* found = dynamic_cast<T*>(node))
        return found;
    // The newest child is the one on top.
    const auto& children = node->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (T* found = findIn<T>(it->get()))
            return found;
    return nullptr;
}

template<typename T> T* shown(const char* what)
{
    T* found = findIn<T>(stage::Director::sharedDirector()->getRunningScene());
    if (!found)
        throw ScriptFailure(std::string("the ") + what + " did not show");
    return found;
}

stage::Point centreOf(const stage::Node* node)
{
    if (!node)
        throw ScriptFailure("a button to press is not on the screen");
    return UIUtils::worldCentre(node);
}

// The running scene's top layer, for the panels that slide over a screen.
stage::Node* screenLayer()
{
    stage::Scene* scene = stage::Director::sharedDirector()->getRunningScene();
    if (!scene || scene->getChildren().empty())
        throw ScriptFailure("no screen is shown");
    return scene->getChildren().front().get();
}

} // namespace

const std::vector<TourClass>& tourClasses()
{
    static const std::vector<TourClass> classes = {
        {"small", "Small (320x480)", 320, 480},
        {"hdpi", "HDPI (480x800)", 480, 800},
        {"xhdpi", "XHDPI (720x1280)", 720, 1280},
    };
    return classes;
}

const std::vector<TourScreen>& tourScreens()
{
    static const std::vector<TourScreen> screens = {
        {"loader", "Loader"},
        {"welcome", "Welcome popup of the first start"},
        {"main-menu", "Main menu"},
        {"main-menu-medal", "Main menu: a day with its medal"},
        {"skip-ahead", "Main menu: skipping ahead of the plan"},
        {"tip-locked", "Main menu: a locked tip"},
        {"pressed", "Main menu: a pressed button"},
        {"side-menu", "Side menu"},
        {"side-menu-signed-out", "Side menu: signed out"},
        {"run-settings-outdoor", "Run settings: outdoor"},
        {"run-settings-indoor", "Run settings: indoor"},
        {"run-countdown", "Run screen: countdown", true},
        {"run-stage", "Run screen: running stage", true},
        {"run-locked", "Run screen: locked", true},
        {"run-finish-question", "Run screen: finish question", true},
        {"run-settings-panel", "Run screen: settings panel"},
        {"run-music-panel", "Run screen: music player"},
        {"results-outdoor", "Results: outdoor with the map"},
        {"achievement", "Achievement popup"},
        {"results-indoor", "Results: indoor"},
        {"share", "Share"},
        {"share-autopost", "Share: the auto-post question"},
        {"sharing", "Share: posting"},
        {"history", "History"},
        {"history-edit", "History: edit mode"},
        {"tips", "Tips list"},
        {"tip", "A tip"},
        {"settings", "General settings"},
        {"connect", "Connect services"},
        {"music-selector", "Music selector"},
        {"music-artists", "Music: artists"},
        {"music-albums", "Music: albums"},
        {"music-playlists", "Music: playlists"},
        {"music-player", "Music player"},
    };
    return screens;
}

std::string tourShotName(const TourScreen& screen, const TourClass& screenClass)
{
    return std::string(screen.id) + "-" + screenClass.name;
}

void TourScreens::prepare(const std::filesystem::path& dataFolder)
{
    seedTourAccounts(dataFolder);
    stage::SimulationClock::shared().reset(Clock);
}

void TourScreens::walk(ScriptPlayer& player, const Shot& shot)
{
    auto* director = stage::Director::sharedDirector();
    auto open = [&](stage::Scene* scene) {
        if (!scene)
            throw ScriptFailure("a screen could not be made");
        director->replaceScene(scene);
        player.wait(Settle);
    };

    player.wait(0.5);
    shot("loader");
    if (!player.waitForMainMenu(MainMenuTimeout))
        throw ScriptFailure("the app did not reach the main menu");
    player.wait(Settle);
    shot("welcome");
    const TourWorkouts sample = seedTourStore();

    // The menu again, now over the sample store: the due day in the middle.
    open(Navigator::current().mainMenuScene());
    shot("main-menu");
    MainMenuView* menuView = shown<MainMenu>("main menu")->getView();
    // A swipe back to a day done, with its medal.
    const stage::Point from = centreOf(menuView->cellAt(2));
    player.drag(from, {from.x + menuView->getLayout().cardSpacing * 0.8f, from.y}, 0.5);
    player.wait(1.5);
    shot("main-menu-medal");
    // The day after the due one asks before skipping ahead; a later day's tip is locked.
    open(Navigator::current().mainMenuScene());
    MainMenu* menu = shown<MainMenu>("main menu");
    if (SlidingMenuCell* later = menu->getView()->cellAt(3)) {
        // The card goes with its scene; its day stays.
        const long laterDay = later->getWorkoutId();
        menu->cellPressed(laterDay);
        player.wait(Settle);
        shot("skip-ahead");
        open(Navigator::current().mainMenuScene());
        menu = shown<MainMenu>("main menu");
        menu->tipsPressed(TipStateLocked, laterDay);
        player.wait(Settle);
        shot("tip-locked");
    }
    // A finger held on the day's start button, then slid off it so nothing starts.
    open(Navigator::current().mainMenuScene());
    menuView = shown<MainMenu>("main menu")->getView();
    const stage::Point start = centreOf(menuView->cellAt(2)->getStartButton());
    player.press(start);
    player.wait(0.2);
    shot("pressed");
    player.lift({start.x, start.y + 400});
    player.wait(Settle);
    open(Navigator::current().mainMenuScene());
    menuView = shown<MainMenu>("main menu")->getView();

    player.tap(centreOf(menuView->getMenuButton()));
    player.wait(Settle);
    shot("side-menu");
    // The history from the side menu's entry, and back with its close button.
    SlidingMenuView* panel = SlidingMenu::sharedInstance()->getPanel();
    if (!panel)
        throw ScriptFailure("the side menu did not show");
    // Its header as a runner who never signed in sees it, then the runner again.
    panel->showLoginPrompt();
    player.wait(0.1);
    shot("side-menu-signed-out");
    SlidingMenu::sharedInstance()->refreshHeader();
    player.tap(centreOf(panel->getToTrainingLogsButton()));
    player.wait(Settle);
    shot("history");
    TrainingLogsView* history = shown<TrainingLogsController>("history")->getView();
    player.tap(centreOf(history->getEditButton()));
    player.wait(0.5);
    shot("history-edit");
    player.tap(centreOf(history->getDoneButton()));
    player.tap(centreOf(history->getCloseButton()));
    player.wait(Settle);

    open(RunSettingsController::scene(sample.nextTrainingId));
    shot("run-settings-outdoor");
    player.tap(centreOf(shown<RunSettingsController>("run settings")->getView()->getIndoorSelector()->getOffButton()));
    player.wait(0.5);
    shot("run-settings-indoor");
    player.tap(centreOf(shown<RunSettingsController>("run settings")->getView()->getIndoorSelector()->getOnButton()));
    player.wait(0.5);

    // The music row of the run settings opens the selector.
    player.tap(centreOf(shown<RunSettingsController>("run settings")->getView()->getToMusicButton()));
    player.wait(Settle);
    shot("music-selector");
    player.tap(centreOf(shown<MusikSelectorController>("music selector")->getView()->getArtistsButton()));
    player.wait(Settle);
    shot("music-artists");
    player.tap(centreOf(shown<MusicAlbumController>("artist list")->getView()->getTableView()->cellAtIndex(0)));
    player.wait(Settle);
    shot("music-albums");
    open(Navigator::current().mainMenuScene());
    MusikSelectorController::showOver(screenLayer());
    player.wait(Settle);
    player.tap(centreOf(shown<MusikSelectorController>("music selector")->getView()->getPlaylistButton()));
    player.wait(Settle);
    shot("music-playlists");
    // The playlist chosen, as a runner would, then the player over the menu.
    player.tap(centreOf(shown<MusicAlbumController>("playlist list")->getView()->getTableView()->cellAtIndex(0)));
    player.wait(Settle);
    open(Navigator::current().mainMenuScene());
    SoundsOnPlatform::setiPodMusic();
    MusikPlayerController::showOver(screenLayer());
    player.wait(Settle);
    shot("music-player");

    // The run screen's panels, before its countdown is started; the music chosen above.
    QEngine::sharedObject()->initializeWorkout(sample.nextTrainingId);
    open(TrainingController::scene());
    player.tap(centreOf(shown<TrainingController>("run screen")->getView()->getSettingsButton()));
    player.wait(Settle);
    shot("run-settings-panel");
    QEngine::sharedObject()->initializeWorkout(sample.nextTrainingId);
    open(TrainingController::scene());
    player.tap(centreOf(shown<TrainingController>("run screen")->getView()->getMusikButton()));
    player.wait(Settle);
    shot("run-music-panel");

    open(ResultsController::scene(sample.outdoorLogId, false));
    shot("results-outdoor");
    shown<ResultsController>("results screen")->showAchPressed();
    player.wait(1.3);
    shot("achievement");
    open(ResultsController::scene(sample.indoorLogId, false));
    shot("results-indoor");
    player.tap(centreOf(shown<ResultsController>("results screen")->getView()->getShareButton()));
    player.wait(Settle);
    shot("share");
    // Publishing asks once about posting every workout; then the spinner while the
    // services answer.
    shown<ShareController>("share screen")->publishButtonPressed();
    player.wait(0.5);
    shot("share-autopost");
    if (auto* question = findIn<PopupController>(director->getRunningScene()); question && question->getView())
        player.tap(centreOf(question->getView()->getCancelButton()));
    player.wait(0.1);
    shot("sharing");

    open(TipsListController::scene());
    shot("tips");
    // A tip of a plan day, not one of the pages above them, pressed in the list.
    size_t tipRow = 0;
    stage::Array<QTip>* tips = DAO::sharedObject()->getAvailableTipsHeaders(1);
    while (
        tips && tipRow < tips->count()
        && (tips->at(tipRow)->getId() == QTip::PrivacyPolicyId || tips->at(tipRow)->getId() == QTip::ProgramDetailsId))
        ++tipRow;
    if (!tips || tipRow >= tips->count())
        throw ScriptFailure("the plan has no tip to open");
    player.tap(centreOf(shown<TipsListController>("tips list")->getView()->getTableView()->cellAtIndex(tipRow)));
    player.wait(Settle);
    shot("tip");
    // Closed as a runner closes it, which takes the host's web view away too.
    player.tap(centreOf(shown<TipViewController>("tip")->getView()->getCloseButton()));
    player.wait(Settle);

    open(GeneralSettingsController::scene());
    shot("settings");

    open(ConnectController::scene());
    shot("connect");
}
