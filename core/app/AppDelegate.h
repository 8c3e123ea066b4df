#pragma once

// AppDelegate: the application object. The engine calls it at launch and on the
// trips to the background and back; the start-up then runs its own steps in order:
//
//   launch               screen class, design resolution, search paths, loader scene
//   postProcess          arms a 3-second wait (a QUtils observer of
//                        POST_PROCESSFINISHED_NOTIFICATION)
//   postProcessFinished  provisions the three database files, then
//   proceedToMainMenu    replaces the loader with the main menu, and on the very
//                        first start adds the welcome popup (tag 10) over it;
//                        a workout the last run left unfinished in its journal
//                        is stored then, and a notice (tag 11) says so; a damaged
//                        log found while provisioning gets a notice too (tag 12)
//
// The three steps are virtual so a host or a test can watch or change them. The
// renderer-initialisation callback (AppStart) makes the object and runs it.

#include "app/MainMenuTags.h"
#include "app/StartupReport.h"
#include "stage/Application.h"

#include <string>

class DAO;
namespace stage {
class Scene;
}

class AppDelegate : public stage::Application {
public:
    static constexpr double PostProcessDelay = 3.0;
    static constexpr double ForegroundDelay = 0.2;
    static constexpr int WelcomePopupTag = MainMenuTags::WelcomePopup;
    static constexpr int RecoveredWorkoutPopupTag = MainMenuTags::RecoveredWorkoutNotice;
    static constexpr int RepairedLogPopupTag = MainMenuTags::RepairedLogNotice;

    AppDelegate() = default;
    ~AppDelegate() override;

    // The application object when it is an AppDelegate.
    static AppDelegate* sharedAppDelegate();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    virtual void postProcess();
    virtual void postProcessFinished();
    virtual void proceedToMainMenu();

    const StartupReport& getStartupReport() const { return m_report; }
    // False once the post-start sequence found the store missing or unreadable;
    // true before it ran (the store decides then whether it exists).
    bool isStoreUsable() const;

private:
    void provisionDatabases();
    void storeInterruptedWorkout(DAO& dao, const std::string& folder);
    void addNotice(stage::Scene* scene, int tag, const char* headKey, const char* head, const char* textKey,
                   const char* text, int number);

    StartupReport m_report;
};
