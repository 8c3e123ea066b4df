#pragma once

// SlidingMenuCellIPhone: the day card laid out for its screen class.

#include "screens/mainmenu/SlidingMenuCell.h"

class SlidingMenuCellIPhone : public SlidingMenuCell {
    STAGE_CREATABLE
public:
    static SlidingMenuCellIPhone* create() { return stage::create<SlidingMenuCellIPhone>(); }
    static const Metrics& metrics();

protected:
    SlidingMenuCellIPhone() = default;
    bool init() override { return SlidingMenuCell::init() && applyMetrics(metrics()); }
};
