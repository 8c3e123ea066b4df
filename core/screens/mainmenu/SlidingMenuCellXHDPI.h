#pragma once

// SlidingMenuCellXHDPI: the day card laid out for its screen class.

#include "screens/mainmenu/SlidingMenuCell.h"

class SlidingMenuCellXHDPI : public SlidingMenuCell {
    STAGE_CREATABLE
public:
    static SlidingMenuCellXHDPI* create() { return stage::create<SlidingMenuCellXHDPI>(); }
    static const Metrics& metrics();

protected:
    SlidingMenuCellXHDPI() = default;
    bool init() override { return SlidingMenuCell::init() && applyMetrics(metrics()); }
};
