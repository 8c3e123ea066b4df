#pragma once

// SlidingMenuXHDPI: the side menu's panel laid out for its screen class.

#include "screens/sidemenu/SlidingMenuView.h"

class SlidingMenuXHDPI : public SlidingMenuView {
    STAGE_CREATABLE
public:
    static SlidingMenuXHDPI* create() { return stage::create<SlidingMenuXHDPI>(); }

    static const Layout& layout();

protected:
    SlidingMenuXHDPI() = default;
    bool init() { return initWithLayout(layout()); }
    SlidingMenuButton* createMenuButton() override;
};
