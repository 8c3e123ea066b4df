#pragma once

// MainMenuHDPI: the main menu's view laid out for its screen class.

#include "screens/mainmenu/MainMenuView.h"

class MainMenuHDPI : public MainMenuView {
    STAGE_CREATABLE
public:
    static MainMenuHDPI* create() { return stage::create<MainMenuHDPI>(); }
    static const Layout& layout();

protected:
    MainMenuHDPI() = default;
    bool init() override { return MainMenuView::init() && applyLayout(layout()); }
};
