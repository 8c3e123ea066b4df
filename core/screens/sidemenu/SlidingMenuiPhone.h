#pragma once

// SlidingMenuiPhone: the side menu's panel laid out for its screen class.

#include "screens/sidemenu/SlidingMenuView.h"

class SlidingMenuiPhone : public SlidingMenuView {
    STAGE_CREATABLE
public:
    static SlidingMenuiPhone* create() { return stage::create<SlidingMenuiPhone>(); }

    static const Layout& layout();

protected:
    SlidingMenuiPhone() = default;
    bool init() { return initWithLayout(layout()); }
    SlidingMenuButton* createMenuButton() override;
};
