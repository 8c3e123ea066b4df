#pragma once

// SlidingMenuHDPI: the side menu's panel laid out for its screen class.

#include "screens/sidemenu/SlidingMenuView.h"

class SlidingMenuHDPI : public SlidingMenuView {
    STAGE_CREATABLE
public:
    static SlidingMenuHDPI* create() { return stage::create<SlidingMenuHDPI>(); }

    static const Layout& layout();

protected:
    SlidingMenuHDPI() = default;
    bool init() { return initWithLayout(layout()); }
    SlidingMenuButton* createMenuButton() override;
};
