#pragma once

// SlidingMenuCellHDPI: the day card laid out for its screen class.

#include "screens/mainmenu/SlidingMenuCell.h"

class SlidingMenuCellHDPI : public SlidingMenuCell {
    STAGE_CREATABLE
public:
    static SlidingMenuCellHDPI* create() { return stage::create<SlidingMenuCellHDPI>(); }
    static const Metrics& metrics();

protected:
    SlidingMenuCellHDPI() = default;
    bool init() override { return SlidingMenuCell::init() && applyMetrics(metrics()); }
};
