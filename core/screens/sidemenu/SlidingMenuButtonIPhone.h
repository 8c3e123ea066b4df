#pragma once

// SlidingMenuButtonIPhone: a side-menu entry laid out for its screen class.

#include "screens/sidemenu/SlidingMenuButton.h"

class SlidingMenuButtonIPhone : public SlidingMenuButton {
    STAGE_CREATABLE
public:
    static SlidingMenuButtonIPhone* create() { return stage::create<SlidingMenuButtonIPhone>(); }

    static const Layout& layout();

protected:
    SlidingMenuButtonIPhone() = default;
    bool init() { return initWithLayout(layout()); }
};
