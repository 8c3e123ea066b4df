#pragma once

// TipViewIPhone: the tip view laid out for its screen class.

#include "screens/tips/TipView.h"

class TipViewIPhone : public TipView {
    STAGE_CREATABLE
public:
    static TipViewIPhone* create() { return stage::create<TipViewIPhone>(); }

    static const Bar& bar();

protected:
    TipViewIPhone() = default;
    bool init() override { return initWithBar(bar()); }
};
