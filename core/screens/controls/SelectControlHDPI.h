#pragma once

// SelectControlHDPI: the selector's pictures and places for its screen class.

#include "screens/controls/SelectControl.h"

class SelectControlHDPI : public SelectControl {
    STAGE_CREATABLE
public:
    static SelectControlHDPI* create() { return stage::create<SelectControlHDPI>(); }
    static const Metrics& metrics();

    bool init() override { return SelectControl::init() && applyMetrics(metrics()); }

protected:
    SelectControlHDPI() = default;
};
