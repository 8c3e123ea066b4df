#pragma once

// SwitchControlXHDPI: the switch's pictures and stops for its screen class.

#include "screens/controls/SwitchControl.h"

class SwitchControlXHDPI : public SwitchControl {
    STAGE_CREATABLE
public:
    static SwitchControlXHDPI* create() { return stage::create<SwitchControlXHDPI>(); }
    static const Metrics& metrics();

protected:
    SwitchControlXHDPI() = default;
    bool init() override { return SwitchControl::init() && applyMetrics(metrics()); }
};
