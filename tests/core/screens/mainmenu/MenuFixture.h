#pragma once

// The main menu and run settings on a fixture: a copy of the packaged databases
// (the real 27-day plan) in a fresh folder, a registry host that records every
// call, a view of a chosen frame size, and time in frames of 1/60 s. Touches go in
// through the view, in design points.

#include "SceneGeometry.h"
#include "SceneDriver.h"

#include "host/Registry.h"
#include "screens/ScreenNavigator.h"
#include "stage/Geometry.h"
#include "stage/Node.h"
#include "stage/RefPtr.h"
#include "stage/Scene.h"
#include "stage/View.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class MainMenu;
class MainMenuView;
class PopupController;
class RunSettingsController;

namespace menutest {

using testsupport::centreOf;

// The app's navigator without the side menu, the tip screen, the music selector
// and the outside actions: the tests hook in what they watch.
struct MenuNavigator : ScreenNavigator {
    std::function<void(stage::Layer*)> onShowSideMenu;
    std::function<void()> onRateApp;
    std::function<void()> onHandMusicOver;

    stage::Scene* tipScene(QTip*) override { return nullptr; }
    stage::Node* musicSelectorPanel() override { return nullptr; }
    void showSideMenu(stage::Layer* mainMenu) override
    {
        if (onShowSideMenu)
            onShowSideMenu(mainMenu);
        else
            Navigator::showSideMenu(mainMenu);
    }
    void removeSideMenu(stage::Node*) override { }
    void facebookLogin() override { Navigator::facebookLogin(); }
    void rateApp() override
    {
        if (onRateApp)
            onRateApp();
        else
            Navigator::rateApp();
    }
    void handMusicOver() override
    {
        if (onHandMusicOver)
            onHandMusicOver();
    }
};

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The frame decides the screen class (480 wide: HDPI).
    void useFrame(int width, int height);
    // Stores a workout of the plan day at this position (0-based), deleted or not.
    void storeWorkout(int position, bool deleted = false, int achievment = 0);
    // The main menu as the running scene, entered at once.
    void openMenu();
    void frames(double seconds);

    void tap(stage::Point at);
    // The finger moves over `seconds`, then rests `hold` seconds before it lifts
    // (a rest leaves no speed for a glide).
    void drag(stage::Point from, stage::Point to, double seconds, double hold = 0, int steps = 12);
    void press(stage::Point at);
    void move(stage::Point to);
    void release(stage::Point at);

    MainMenu* menu() const;
    MainMenuView* menuView() const;
    RunSettingsController* runSettings() const;
    // The newest dialog over the running scene, or nullptr.
    PopupController* popup() const;
    // The carousel's horizontal offset.
    float offset() const;
    int callCount(const std::string& cls, const std::string& method) const;
    // Reopens the store on the same files, as a new start does.
    void restartStore();

    stage::RefPtr<host::Registry> m_registry;
    stage::RefPtr<stage::View> m_view;
    std::filesystem::path m_dir;
    testsupport::Finger m_finger;
    MenuNavigator m_navigator;
    std::optional<Navigator::Scope> m_navigatorScope;
};

} // namespace menutest
