#include "TourWalk.h"

#include "AppSession.h"
#include "LayoutCheck.h"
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

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <functional>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The run screen's day: the first plan day, five minutes of warm-up walk, then a
// minute's run. The screen is locked in the run and the workout ended after it.
constexpr const char* RunDay = "1";
constexpr const char* RunLock = "340:2";
constexpr const char* RunFinish = "350";
constexpr double MainMenuTimeout = 10;
// Every tour starts at the same moment, so the dates in the pictures never change.
constexpr double TourClock = 1767261600; // 2026-01-01 10:00 UTC
constexpr const char* TourClockText = "1767261600";
// Long enough for a scene's slide and a panel's to end.
constexpr double Settle = 1.0;

// velora run's picture names and the tour's.
const std::pair<const char*, const char*> kRunPictures[] = {
    {"countdown", "run-countdown"},
    {"stage-2", "run-stage"},
    {"locked", "run-locked"},
    {"finish-question", "run-finish-question"},
};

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
        {"run-countdown", "Run screen: countdown"},
        {"run-stage", "Run screen: running stage"},
        {"run-locked", "Run screen: locked"},
        {"run-finish-question", "Run screen: finish question"},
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

void TourWalk::runScreenStates()
{
    const fs::path pictures = m_paths.data / "run-pictures";
    const fs::path log = m_paths.data / "run.log";
    const std::string frame = std::to_string(m_class.width) + "x" + std::to_string(m_class.height);
    const fs::path checked = m_paths.data / "run-check.txt";
    std::vector<std::string> args = {m_paths.program.string(),
                                     "run",
                                     "--day",
                                     RunDay,
                                     "--speed",
                                     "max",
                                     "--headless",
                                     "--frame",
                                     frame,
                                     "--lock",
                                     RunLock,
                                     "--finish",
                                     RunFinish,
                                     "--data",
                                     (m_paths.data / "run").string(),
                                     "--clock",
                                     TourClockText};
    args.push_back(m_paths.check.empty() ? "--shots" : "--layout-check");
    args.push_back(m_paths.check.empty() ? pictures.string() : checked.string());
    if (!m_paths.lang.empty()) {
        args.push_back("--lang");
        args.push_back(m_paths.lang);
    }
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw ScriptFailure("cannot start " + m_paths.program.string() + " for the run screen");
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw ScriptFailure("the run screen's workout failed (see " + log.string() + ")");
    if (!m_paths.check.empty()) {
        // The workout's moments under the tour's names for them.
        std::ifstream in(checked);
        if (!in)
            throw ScriptFailure("the run screen's workout left no layout findings (see " + log.string() + ")");
        for (std::string line; std::getline(in, line);) {
            std::string screen = "run-" + line.substr(0, line.find(':'));
            for (const auto& [from, to] : kRunPictures)
                if (line.compare(0, std::strlen(from), from) == 0 && line[std::strlen(from)] == ':')
                    screen = to;
            m_findings.push_back(screen + line.substr(line.find(':')));
        }
        return;
    }
    for (const auto& [from, to] : kRunPictures) {
        std::error_code ec;
        fs::rename(pictures / (std::string(from) + ".png"),
                   m_paths.shots / (std::string(to) + "-" + m_class.name + ".png"), ec);
        if (ec)
            throw ScriptFailure(std::string("the run screen's workout left no picture ") + from + " (see "
                                + log.string() + ")");
    }
}

void TourWalk::run()
{
    fs::create_directories(m_paths.data);
    runScreenStates();

    SessionOptions options;
    options.data = m_paths.data.string();
    options.frame = std::to_string(m_class.width) + "x" + std::to_string(m_class.height);
    options.lang = m_paths.lang;
    options.headless = true;
    options.music = m_paths.music.string();
    options.confirm = "no";
    options.log = (m_paths.data / "tour.log").string();
    seedTourAccounts(m_paths.data);
    stage::SimulationClock::shared().reset(TourClock);
    AppSession session;
    session.start(options);

    ScriptPlayer player(nullptr, m_paths.shots.string());
    auto* director = stage::Director::sharedDirector();
    auto shot = [&](const char* id) {
        if (m_paths.check.empty()) {
            player.shot(std::string(id) + "-" + m_class.name);
            return;
        }
        LayoutCheck check;
        check.scene(id, director->getRunningScene());
        m_findings.insert(m_findings.end(), check.findings().begin(), check.findings().end());
    };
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

    if (!m_paths.check.empty()) {
        std::ofstream out(m_paths.check, std::ios::binary | std::ios::trunc);
        for (const std::string& line : m_findings)
            out << line << '\n';
        if (!out)
            throw ScriptFailure("cannot write " + m_paths.check.string());
    }
}
