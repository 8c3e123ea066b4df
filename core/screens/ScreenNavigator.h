#pragma once

// ScreenNavigator: the app's navigator, the one place that knows which controller
// makes which screen and which engine call does what a screen asks of the app.
// Screens::registerAll installs one for the whole run; tests derive from it to
// change an answer (see Navigator).

#include "app/Navigator.h"

class ScreenNavigator : public Navigator {
public:
    stage::Layer* mainMenu() override;
    stage::Node* welcomePopup(stage::Layer* mainMenu) override;
    stage::Node* noticePopup(const std::string& header, const std::string& text) override;

    stage::Scene* runSettingsScene(long trainingId) override;
    stage::Scene* runScene() override;
    stage::Scene* workoutResultsScene(long logId, const SaveOutcome& saved) override;
    stage::Scene* resultsScene(long logId) override;
    stage::Scene* historyScene() override;
    stage::Scene* connectScene() override;
    stage::Scene* settingsScene() override;
    stage::Scene* tipsScene() override;
    stage::Scene* tipScene(QTip* tip) override;
    stage::Scene* shareScene(long logId, stage::Array<QGPSLog>* points) override;

    stage::Node* runSettingsPanel() override;
    stage::Node* musicPlayerPanel() override;
    stage::Node* musicSelectorPanel() override;
    stage::Node* sharingPopup(const std::string& title) override;
    void setSharingPopupTitle(stage::Node* popup, const std::string& title) override;
    void showSideMenu(stage::Layer* mainMenu) override;
    void removeSideMenu(stage::Node* mainMenu) override;

    bool facebookAuthorised() override;
    void facebookLogin() override;
    std::optional<std::string> facebookAvatar() override;
    void rateApp() override;
    void handMusicOver() override;
    void postTrainingEnd(QTrainingLog* log) override;
    void publishPreauthorized(SocialNetworksTypes service, QTrainingLog* log) override;
    void postAchievment(const std::string& picture, const std::string& title, const std::string& description) override;
};
