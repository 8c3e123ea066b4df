#pragma once

// SlidingMenuButtonHDPI: a side-menu entry laid out for its screen class.

#include "screens/sidemenu/SlidingMenuButton.h"

class SlidingMenuButtonHDPI : public SlidingMenuButton {
    STAGE_CREATABLE
public:
    static SlidingMenuButtonHDPI* create() { return stage::create<SlidingMenuButtonHDPI>(); }

    static const Layout& layout();

protected:
    SlidingMenuButtonHDPI() = default;
    bool init() { return initWithLayout(layout()); }
};
