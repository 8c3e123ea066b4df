#pragma once

// MainMenu: the app's home screen. FIXME: a stand-in so start-up has its target;
// the plan carousel, the side menu and the welcome popup's delegate come with the
// real screen, which replaces this class under the same name.
//
//   director->replaceScene(MainMenu::scene());

#include "stage/Layer.h"
#include "stage/Scene.h"

class MainMenu : public stage::Layer {
    STAGE_CREATABLE
public:
    static MainMenu* create() { return stage::create<MainMenu>(); }
    static stage::Scene* scene();

protected:
    MainMenu() = default;
    bool init() override { return stage::Layer::init(); }
};
