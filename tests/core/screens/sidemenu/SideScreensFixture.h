#pragma once

// The side menu, tips and settings screens on a fixture: the plan and tips
// databases the build makes, a fresh log database, a registry host that records
// every call, a frame of a chosen size, and a stand-in main menu (tag 13) with its
// side-menu button at the top left and a carousel button in the middle. Touches
// go in through the view, in design points; time runs in frames of 1/60 s.

#include "SceneGeometry.h"
#include "host/Registry.h"
#include "screens/ScreenNavigator.h"
#include "SceneDriver.h"
#include "stage/Button.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Scene.h"
#include "stage/View.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace sidetest {

using testsupport::centreOf;

class StandInMainMenu : public stage::Layer {
    STAGE_CREATABLE
public:
    static StandInMainMenu* create() { return stage::create<StandInMainMenu>(); }
    stage::Button* getMenuButton() const { return m_menuButton; }
    stage::Button* getCarouselButton() const { return m_carousel; }
    int carouselPresses = 0;
    void onExit() override;

protected:
    StandInMainMenu() = default;
    bool init() override;

private:
    stage::RefPtr<stage::Button> m_menuButton;
    stage::RefPtr<stage::Button> m_carousel;
};

// The app's navigator with no connect screen and no Facebook account; a test hands
// in the history and the account it wants.
struct SideNavigator : ScreenNavigator {
    std::function<stage::Scene*()> history = [this] { return ScreenNavigator::historyScene(); };
    std::function<bool()> authorised;
    std::function<void()> login;
    std::function<std::optional<std::string>()> avatar;

    stage::Scene* historyScene() override { return history ? history() : nullptr; }
    stage::Scene* connectScene() override { return nullptr; }
    bool facebookAuthorised() override { return authorised && authorised(); }
    void facebookLogin() override
    {
        if (login)
            login();
    }
    std::optional<std::string> facebookAvatar() override { return avatar ? avatar() : std::nullopt; }
};

class SideScreensFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void useFrame(int width, int height);
    // A scene holding the stand-in main menu, running at once.
    StandInMainMenu* openMainMenu();
    // A scene run at once, with no transition.
    void runScene(stage::Scene* scene);
    void frames(double seconds);
    void tap(stage::Point at);
    void press(stage::Point at);
    void move(stage::Point to);
    void release(stage::Point at);

    // Workouts of plan type 1 at sequence numbers 0..count-1, with an achievement each.
    void completeDays(int count);
    int callCount(const std::string& cls, const std::string& method) const;
    host::Registry::Call lastCall(const std::string& cls, const std::string& method) const;
    int logRows(const std::string& table) const;
    std::string fileBytes(const std::string& name) const;

    stage::RefPtr<host::Registry> m_registry;
    stage::RefPtr<stage::View> m_view;
    testsupport::Finger m_finger;
    std::filesystem::path m_dir;
    SideNavigator m_navigator;
    std::optional<Navigator::Scope> m_navigatorScope;
};

stage::Scene* runningScene();

// A layer of the running scene of type T, or nullptr.
template<class T> T* runningLayer()
{
    stage::Scene* scene = runningScene();
    if (!scene)
        return nullptr;
    for (auto& child : scene->getChildren())
        if (auto* found = dynamic_cast<T*>(child.get()))
            return found;
    return nullptr;
}

} // namespace sidetest
