#pragma once

// ActivityIndicatorIPhone: the spinner in the size of its screen class (36 x 36).

#include "ui/ActivityIndicator.h"

class ActivityIndicatorIPhone : public ActivityIndicator {
    STAGE_CREATABLE
public:
    static ActivityIndicatorIPhone* create() { return stage::create<ActivityIndicatorIPhone>(); }

protected:
    ActivityIndicatorIPhone() = default;
    bool init() override
    {
        setContentSize({36, 36});
        return ActivityIndicator::init();
    }
};
