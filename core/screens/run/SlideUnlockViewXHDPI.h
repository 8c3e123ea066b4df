#pragma once

// SlideUnlockViewXHDPI: the lock's slider placed for its screen class.

#include "screens/run/SlideUnlockView.h"

class SlideUnlockViewXHDPI : public SlideUnlockView {
    STAGE_CREATABLE
public:
    static SlideUnlockViewXHDPI* create() { return stage::create<SlideUnlockViewXHDPI>(); }

    float getStartCoordinate() const override { return 72; }
    int getEndCoordinate() const override { return 558; }

protected:
    SlideUnlockViewXHDPI() = default;
    bool init() override;
};
