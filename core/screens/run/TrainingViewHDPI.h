#pragma once

// TrainingViewHDPI: the run screen laid out for its screen class.

#include "screens/run/TrainingView.h"

class TrainingViewHDPI : public TrainingView {
    STAGE_CREATABLE
public:
    static TrainingViewHDPI* create() { return stage::create<TrainingViewHDPI>(); }

    static const Layout& layout();

protected:
    TrainingViewHDPI() = default;
    bool init() override { return TrainingView::init() && applyLayout(layout()); }
    SlideUnlockView* createSlideUnlockView() override;
};
