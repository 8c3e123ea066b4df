#pragma once

// SlideUnlockViewHDPI: the lock's slider placed for its screen class.

#include "screens/run/SlideUnlockView.h"

class SlideUnlockViewHDPI : public SlideUnlockView {
    STAGE_CREATABLE
public:
    static SlideUnlockViewHDPI* create() { return stage::create<SlideUnlockViewHDPI>(); }

    float getStartCoordinate() const override { return 48; }
    int getEndCoordinate() const override { return 372; }

protected:
    SlideUnlockViewHDPI() = default;
    bool init() override;
};
