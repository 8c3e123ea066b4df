#pragma once

// TipViewHDPI: the tip view laid out for its screen class.

#include "screens/tips/TipView.h"

class TipViewHDPI : public TipView {
    STAGE_CREATABLE
public:
    static TipViewHDPI* create() { return stage::create<TipViewHDPI>(); }

    static const Bar& bar();

protected:
    TipViewHDPI() = default;
    bool init() override { return initWithBar(bar()); }
};
