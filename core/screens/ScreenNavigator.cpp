/*
 * Answers the Navigator interface by forwarding to the controllers, popups and engine workers that
 * do the work. The class keeps no state of its own: a call turns its arguments into one controller
 * or engine call and hands back what that returns. Scene methods go through a controller's static
 * scene(), while panels and popups come back as nodes for the caller to place. Callers see stage
 * base types, so the few methods that need a concrete screen class cast down and tolerate a
 * mismatch.
 */
#include "screens/ScreenNavigator.h"

#include "app/ViewFactory.h"
#include "data/LocalizedText.h"
#include "engine/ConnectedSystems.h"
#include "engine/FacebookWorker.h"
#include "engine/SoundsOnPlatform.h"
#include "engine/TrackingSystems.h"
#include "screens/connect/ConnectController.h"
#include "screens/history/TrainingLogsController.h"
#include "screens/mainmenu/MainMenu.h"
#include "screens/mainmenu/MainMenuView.h"
#include "screens/music/MusikPlayerController.h"
#include "screens/music/MusikSelectorController.h"
#include "screens/results/ResultsController.h"
#include "screens/run/TrainingController.h"
#include "screens/runsettings/RunSettingsController.h"
#include "screens/settings/GeneralSettingsController.h"
#include "screens/share/ShareController.h"
#include "screens/controls/SharingPopup.h"
#include "screens/sidemenu/SlidingMenu.h"
#include "screens/tips/TipViewController.h"
#include "screens/tips/TipsListController.h"
#include "screens/welcome/FBPopupController.h"
#include "ui/PopupController.h"

stage::Layer* ScreenNavigator::mainMenu() { return MainMenu::create(); }

stage::Node* ScreenNavigator::welcomePopup(stage::Layer* mainMenu)
{
    return FBPopupController::welcomePopupFor(mainMenu);
}

stage::Node* ScreenNavigator::noticePopup(const std::string& header, const std::string& text)
{
    return PopupController::create(LocalizedText::get("Ok", "Ok"), std::nullopt, header, text);
}

stage::Scene* ScreenNavigator::runSettingsScene(long trainingId) { return RunSettingsController::scene(trainingId); }
stage::Scene* ScreenNavigator::runScene() { return TrainingController::scene(); }

// Shares ResultsController with resultsScene below. The flag is true here, for a workout just
// finished, and the save outcome travels along; a log opened later passes false and no outcome.
stage::Scene* ScreenNavigator::workoutResultsScene(long logId, const SaveOutcome& saved)
{
    return ResultsController::scene(logId, true, saved);
}

stage::Scene* ScreenNavigator::resultsScene(long logId) { return ResultsController::scene(logId, false); }
stage::Scene* ScreenNavigator::historyScene() { return TrainingLogsController::scene(); }
stage::Scene* ScreenNavigator::connectScene() { return ConnectController::scene(); }
stage::Scene* ScreenNavigator::settingsScene() { return GeneralSettingsController::scene(); }
stage::Scene* ScreenNavigator::tipsScene() { return TipsListController::scene(); }
stage::Scene* ScreenNavigator::tipScene(QTip* tip) { return TipViewController::scene(tip); }

stage::Scene* ScreenNavigator::shareScene(long logId, stage::Array<QGPSLog>* points)
{
    return ShareController::scene(logId, points);
}

// The same controller as runSettingsScene, but made with create() so the result is a node to embed
// and not a scene. PanelTrainingId takes the place of a real training id.
stage::Node* ScreenNavigator::runSettingsPanel()
{
    return RunSettingsController::create(RunSettingsController::PanelTrainingId);
}
stage::Node* ScreenNavigator::musicPlayerPanel() { return MusikPlayerController::create(); }
stage::Node* ScreenNavigator::musicSelectorPanel() { return MusikSelectorController::create(); }

// The result may be null when the factory yields no SharingPopup; the title is then skipped and
// the null passed on, so callers must check it.
stage::Node* ScreenNavigator::sharingPopup(const std::string& title)
{
    auto* popup = ViewFactory::createViewAs<SharingPopup>(ViewFactory::SharingPopupId);
    if (popup)
        popup->setTitleText(title);
    return popup;
}

// Takes a plain node so that callers need not know the popup's class. The cast yields null for a
// null node or one of another class, and the call then does nothing.
void ScreenNavigator::setSharingPopupTitle(stage::Node* popup, const std::string& title)
{
    if (auto* sharing = dynamic_cast<SharingPopup*>(popup))
        sharing->setTitleText(title);
}

// The menu is shown in every case. A layer that is not a MainMenu, or a MainMenu without a view
// yet, just means that null is passed in place of its menu button.
void ScreenNavigator::showSideMenu(stage::Layer* mainMenu)
{
    auto* menu = dynamic_cast<MainMenu*>(mainMenu);
    SlidingMenu::sharedInstance()->show(menu && menu->getView() ? menu->getView()->getMenuButton() : nullptr);
}
void ScreenNavigator::removeSideMenu(stage::Node* mainMenu) { SlidingMenu::sharedInstance()->remove(mainMenu); }

bool ScreenNavigator::facebookAuthorised() { return FacebookWorker::isAuthorised(); }
void ScreenNavigator::facebookLogin() { FacebookWorker::makeLogin(); }

// Asks whether a picture has been saved before giving out its path, so an empty optional tells the
// caller to keep its own placeholder.
std::optional<std::string> ScreenNavigator::facebookAvatar()
{
    if (!FacebookWorker::avatarSaved())
        return std::nullopt;
    return FacebookWorker::getFbIconPath();
}

void ScreenNavigator::rateApp() { TrackingSystems::rateApp(); }
void ScreenNavigator::handMusicOver() { SoundsOnPlatform::setiPodMusic(); }
void ScreenNavigator::postTrainingEnd(QTrainingLog* log) { FacebookWorker::postTrainingEnd(log, std::nullopt); }

// No check is made at this level: a repeated call is forwarded as it is, and the rule below is
// left to ConnectedSystems. postTrainingEnd above does not take this route, as it goes straight to
// FacebookWorker.
void ScreenNavigator::publishPreauthorized(SocialNetworksTypes service, QTrainingLog* log)
{
    // Each service gets a workout once; a deleted one never.
    ConnectedSystems::publishFinishedWorkout(service, log);
}

void ScreenNavigator::postAchievment(const std::string& picture, const std::string& title,
                                     const std::string& description)
{
    FacebookWorker::postAchievment(picture, title, description);
}
