#pragma once

// ActivityIndicatorHDPI: the spinner in the size of its screen class (60 x 60); the
// XHDPI class uses it too.

#include "ui/ActivityIndicator.h"

class ActivityIndicatorHDPI : public ActivityIndicator {
    STAGE_CREATABLE
public:
    static ActivityIndicatorHDPI* create() { return stage::create<ActivityIndicatorHDPI>(); }

protected:
    ActivityIndicatorHDPI() = default;
    bool init() override
    {
        setContentSize({60, 60});
        return ActivityIndicator::init();
    }
};
