#pragma once

// SwitchControlHDPI: the switch's pictures and stops for its screen class.

#include "screens/controls/SwitchControl.h"

class SwitchControlHDPI : public SwitchControl {
    STAGE_CREATABLE
public:
    static SwitchControlHDPI* create() { return stage::create<SwitchControlHDPI>(); }
    static const Metrics& metrics();

protected:
    SwitchControlHDPI() = default;
    bool init() override { return SwitchControl::init() && applyMetrics(metrics()); }
};
