/*
 * Resolves the current navigator from two plain pointers, the scoped one before the installed one,
 * with a base object when both are null. Each Scope saves the pointer it displaces, so nested
 * scopes form a chain that unwinds only in reverse order. The other methods are the base answers
 * that a derived navigator overrides, while mainMenuScene is not virtual and builds its scene
 * around whatever mainMenu returns.
 */
#include "app/Navigator.h"

#include "host/exports/FrameThread.h"
#include "stage/Layer.h"
#include "stage/Log.h"
#include "stage/Scene.h"

#include <cassert>

namespace {

// The app's navigator, and the newest one a Scope put in front of it.
Navigator* appNavigator = nullptr;
Navigator* scopedNavigator = nullptr;

} // namespace

Navigator& Navigator::current()
{
    // The two pointers are read and written without a lock, so lookups stay on the frame thread.
    assert(exports::FrameThread::isCurrent());
    // Being static, this object outlives the call, so the returned reference stays valid with
    // nothing installed.
    static Navigator nothing;
    if (scopedNavigator)
        return *scopedNavigator;
    return appNavigator ? *appNavigator : nothing;
}

void Navigator::install(Navigator* navigator) { appNavigator = navigator; }

Navigator::Scope::Scope(Navigator& navigator)
    : m_navigator(&navigator)
    , m_previous(scopedNavigator)
{
    scopedNavigator = &navigator;
}

Navigator::Scope::~Scope()
{
    // An inner scope outliving this one would be dropped with it.
    assert(scopedNavigator == m_navigator);
    // For the outermost scope this restores null, and current() falls back to the installed
    // navigator.
    scopedNavigator = m_previous;
}

void Navigator::unavailable(const char* what) { stage::log("Navigator: %s is not available in this build", what); }

stage::Scene* Navigator::mainMenuScene()
{
    auto* scene = stage::Scene::create();
    stage::Layer* menu = mainMenu();
    // Without a menu the scene is still returned, so backToMainMenu needs no branch for a missing
    // menu.
    if (menu)
        scene->addChild(menu);
    else
        stage::log("Navigator: no main menu; showing an empty scene in its place");
    return scene;
}

stage::Node* Navigator::welcomePopup(stage::Layer*)
{
    unavailable("the welcome popup");
    return nullptr;
}

stage::Node* Navigator::noticePopup(const std::string&, const std::string&)
{
    unavailable("the notice popup");
    return nullptr;
}

stage::Scene* Navigator::runSettingsScene(long) { return nullptr; }
stage::Scene* Navigator::workoutResultsScene(long, const SaveOutcome&) { return nullptr; }
stage::Scene* Navigator::resultsScene(long) { return nullptr; }
stage::Scene* Navigator::tipScene(QTip*) { return nullptr; }
stage::Scene* Navigator::shareScene(long, stage::Array<QGPSLog>*) { return nullptr; }
stage::Node* Navigator::sharingPopup(const std::string&) { return nullptr; }
void Navigator::setSharingPopupTitle(stage::Node*, const std::string&) { }
void Navigator::showSideMenu(stage::Layer*) { unavailable("the side menu"); }
void Navigator::removeSideMenu(stage::Node*) { }
void Navigator::facebookLogin() { unavailable("the Facebook login"); }
void Navigator::rateApp() { unavailable("the store page"); }
void Navigator::postTrainingEnd(QTrainingLog*) { }
void Navigator::publishPreauthorized(SocialNetworksTypes, QTrainingLog*) { }
void Navigator::postAchievment(const std::string&, const std::string&, const std::string&) { }
