/*
 * Holds the functions that build the main menu and the two popups, so this code can open screens
 * it does not define. The setters fill one shared record, and the create calls read it each time,
 * so a factory must be installed before its screen is asked for. Without one, they log and return
 * null, which mainMenuScene turns into an empty scene.
 */
#include "app/AppScreens.h"

#include "stage/Log.h"

namespace {

struct Factories {
    AppScreens::MainMenuFactory mainMenu;
    AppScreens::WelcomePopupFactory welcomePopup;
    AppScreens::NoticePopupFactory noticePopup;
};

// Built on first use, so a setter called during another file's static initialisation still finds a
// constructed record.
Factories& factories()
{
    static Factories f;
    return f;
}

} // namespace

void AppScreens::setMainMenuFactory(MainMenuFactory factory) { factories().mainMenu = std::move(factory); }
void AppScreens::setWelcomePopupFactory(WelcomePopupFactory factory) { factories().welcomePopup = std::move(factory); }
void AppScreens::setNoticePopupFactory(NoticePopupFactory factory) { factories().noticePopup = std::move(factory); }
bool AppScreens::hasMainMenu() { return static_cast<bool>(factories().mainMenu); }
bool AppScreens::hasWelcomePopup() { return static_cast<bool>(factories().welcomePopup); }

stage::Layer* AppScreens::createMainMenu()
{
    // Called through a copy, so a factory that replaces or resets the factories while running does
    // not destroy the function being executed.
    auto factory = factories().mainMenu;
    if (!factory) {
        stage::log("AppScreens: no main menu is installed; showing an empty scene in its place");
        return nullptr;
    }
    stage::Layer* layer = factory();
    if (!layer)
        stage::log("AppScreens: the main menu could not be built");
    return layer;
}

stage::Scene* AppScreens::mainMenuScene()
{
    auto* scene = stage::Scene::create();
    if (stage::Layer* menu = createMainMenu())
        scene->addChild(menu);
    return scene;
}

stage::Node* AppScreens::createWelcomePopup(stage::Layer* mainMenu)
{
    auto factory = factories().welcomePopup;
    if (!factory) {
        stage::log("AppScreens: no welcome popup is installed");
        return nullptr;
    }
    return factory(mainMenu);
}

stage::Node* AppScreens::createNoticePopup(const std::string& header, const std::string& text)
{
    auto factory = factories().noticePopup;
    if (!factory) {
        stage::log("AppScreens: no notice popup is installed");
        return nullptr;
    }
    return factory(header, text);
}

void AppScreens::reset() { factories() = Factories(); }
