#pragma once

// Navigator: how a screen reaches another screen, a panel, or what the app does
// for it outside the screens (logins, posting, the store page). Screens never
// include one another; they ask the current navigator. core/screens installs the
// app's own at start-up (Screens::registerAll); a test or a desktop driver puts its
// own in place for a while with a Navigator::Scope, usually derived from the app's
// to change one answer:
//
//   struct NoResults : ScreenNavigator {
//       stage::Scene* workoutResultsScene(long, const SaveOutcome&) override { return nullptr; }
//   } navigator;
//   Navigator::Scope scope(navigator);
//   Navigator::current().historyScene();
//
// Every method of this base answers "not there": nullptr, false, nothing, with a
// log line for the actions. It is what runs before anything is installed. Only the
// frame loop's thread calls it.

#include "data/SaveOutcome.h"
#include "data/SocialNetworksTypes.h"
#include "stage/Array.h"

#include <optional>
#include <string>

namespace stage {
class Layer;
class Node;
class Scene;
} // namespace stage

class QGPSLog;
class QTip;
class QTrainingLog;

class Navigator {
public:
    Navigator() = default;
    Navigator(const Navigator&) = delete;
    Navigator& operator=(const Navigator&) = delete;
    virtual ~Navigator() = default;

    // The newest scoped navigator, else the app's, else a base one that answers
    // "not there".
    static Navigator& current();
    // The app's navigator, kept for the whole run (not owned); nullptr forgets it.
    // A scoped navigator stays in front of it.
    static void install(Navigator* navigator);

    // Puts a navigator in front for its lifetime and restores the one before.
    // Scopes nest; they end in the reverse order of their start.
    class Scope {
    public:
        explicit Scope(Navigator& navigator);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Navigator* m_navigator;
        Navigator* m_previous;
    };

    // The shell's entry screens. The main menu layer becomes the welcome popup's
    // delegate; the notice is a one-button popup over the main menu.
    virtual stage::Layer* mainMenu() { return nullptr; }
    virtual stage::Node* welcomePopup(stage::Layer* mainMenu);
    virtual stage::Node* noticePopup(const std::string& header, const std::string& text);
    // A new scene holding a new main menu (empty without one).
    stage::Scene* mainMenuScene();

    // Scenes, autoreleased; nullptr when that screen is not there or failed.
    virtual stage::Scene* runSettingsScene(long trainingId);
    virtual stage::Scene* runScene() { return nullptr; }
    // The results of the workout just finished, with what its save kept.
    virtual stage::Scene* workoutResultsScene(long logId, const SaveOutcome& saved);
    // The results of a stored workout, from the history.
    virtual stage::Scene* resultsScene(long logId);
    virtual stage::Scene* historyScene() { return nullptr; }
    virtual stage::Scene* connectScene() { return nullptr; }
    virtual stage::Scene* settingsScene() { return nullptr; }
    virtual stage::Scene* tipsScene() { return nullptr; }
    virtual stage::Scene* tipScene(QTip* tip);
    virtual stage::Scene* shareScene(long logId, stage::Array<QGPSLog>* points);

    // Panels a screen slides over itself, autoreleased; nullptr when not there.
    virtual stage::Node* runSettingsPanel() { return nullptr; }
    virtual stage::Node* musicPlayerPanel() { return nullptr; }
    virtual stage::Node* musicSelectorPanel() { return nullptr; }
    // The popup shown while an achievement is posted, and a new title for it.
    virtual stage::Node* sharingPopup(const std::string& title);
    virtual void setSharingPopupTitle(stage::Node* popup, const std::string& title);
    // The side menu over the main menu layer, and away from it.
    virtual void showSideMenu(stage::Layer* mainMenu);
    virtual void removeSideMenu(stage::Node* mainMenu);

    // What the app does for a screen outside the screens.
    virtual bool facebookAuthorised() { return false; }
    virtual void facebookLogin();
    // The saved profile picture's file, when there is one.
    virtual std::optional<std::string> facebookAvatar() { return std::nullopt; }
    virtual void rateApp();
    // Hands the stored music choice to the device player as a workout begins.
    virtual void handMusicOver() { }
    // Reads which fitness services are connected.
    virtual void readConnectedSystems() { }
    // Auto-posting of a just-finished workout (no message).
    virtual void postTrainingEnd(QTrainingLog* log);
    // Publishing to a connected fitness service (Runkeeper, Fitbit, MapMyRun).
    virtual void publishPreauthorized(SocialNetworksTypes service, QTrainingLog* log);
    virtual void postAchievment(const std::string& picture, const std::string& title, const std::string& description);

protected:
    // One log line for a request nobody answers.
    static void unavailable(const char* what);
};
