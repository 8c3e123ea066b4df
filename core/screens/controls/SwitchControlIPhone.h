#pragma once

// SwitchControlIPhone: the switch's pictures and stops for its screen class.

#include "screens/controls/SwitchControl.h"

class SwitchControlIPhone : public SwitchControl {
    STAGE_CREATABLE
public:
    static SwitchControlIPhone* create() { return stage::create<SwitchControlIPhone>(); }
    static const Metrics& metrics();

protected:
    SwitchControlIPhone() = default;
    bool init() override { return SwitchControl::init() && applyMetrics(metrics()); }
};
