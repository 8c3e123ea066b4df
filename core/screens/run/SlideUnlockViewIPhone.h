#pragma once

// SlideUnlockViewIPhone: the lock's slider placed for its screen class.

#include "screens/run/SlideUnlockView.h"

class SlideUnlockViewIPhone : public SlideUnlockView {
    STAGE_CREATABLE
public:
    static SlideUnlockViewIPhone* create() { return stage::create<SlideUnlockViewIPhone>(); }

    float getStartCoordinate() const override { return 32; }
    int getEndCoordinate() const override { return 248; }

protected:
    SlideUnlockViewIPhone() = default;
    bool init() override;
};
