#pragma once

// MainMenuiPhone: the main menu's view laid out for its screen class.

#include "screens/mainmenu/MainMenuView.h"

class MainMenuiPhone : public MainMenuView {
    STAGE_CREATABLE
public:
    static MainMenuiPhone* create() { return stage::create<MainMenuiPhone>(); }
    static const Layout& layout();

protected:
    MainMenuiPhone() = default;
    bool init() override { return MainMenuView::init() && applyLayout(layout()); }
};
