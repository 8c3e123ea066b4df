#pragma once

// SelectControlXHDPI: the selector's pictures and places for its screen class.

#include "screens/controls/SelectControl.h"

class SelectControlXHDPI : public SelectControl {
    STAGE_CREATABLE
public:
    static SelectControlXHDPI* create() { return stage::create<SelectControlXHDPI>(); }
    static const Metrics& metrics();

    bool init() override { return SelectControl::init() && applyMetrics(metrics()); }

protected:
    SelectControlXHDPI() = default;
};
