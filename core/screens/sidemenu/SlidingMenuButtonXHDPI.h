#pragma once

// SlidingMenuButtonXHDPI: a side-menu entry laid out for its screen class.

#include "screens/sidemenu/SlidingMenuButton.h"

class SlidingMenuButtonXHDPI : public SlidingMenuButton {
    STAGE_CREATABLE
public:
    static SlidingMenuButtonXHDPI* create() { return stage::create<SlidingMenuButtonXHDPI>(); }

    static const Layout& layout();

protected:
    SlidingMenuButtonXHDPI() = default;
    bool init() { return initWithLayout(layout()); }
};
