#pragma once

// SelectControlIPhone: the selector's pictures and places for its screen class.

#include "screens/controls/SelectControl.h"

class SelectControlIPhone : public SelectControl {
    STAGE_CREATABLE
public:
    static SelectControlIPhone* create() { return stage::create<SelectControlIPhone>(); }
    static const Metrics& metrics();

    bool init() override { return SelectControl::init() && applyMetrics(metrics()); }

protected:
    SelectControlIPhone() = default;
};
