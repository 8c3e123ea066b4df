#pragma once

// TipViewXHDPI: the tip view laid out for its screen class.

#include "screens/tips/TipView.h"

class TipViewXHDPI : public TipView {
    STAGE_CREATABLE
public:
    static TipViewXHDPI* create() { return stage::create<TipViewXHDPI>(); }

    static const Bar& bar();

protected:
    TipViewXHDPI() = default;
    bool init() override { return initWithBar(bar()); }
};
