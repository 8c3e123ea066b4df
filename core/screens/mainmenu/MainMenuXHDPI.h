#pragma once

// MainMenuXHDPI: the main menu's view laid out for its screen class.

#include "screens/mainmenu/MainMenuView.h"

class MainMenuXHDPI : public MainMenuView {
    STAGE_CREATABLE
public:
    static MainMenuXHDPI* create() { return stage::create<MainMenuXHDPI>(); }
    static const Layout& layout();

protected:
    MainMenuXHDPI() = default;
    bool init() override { return MainMenuView::init() && applyLayout(layout()); }
};
