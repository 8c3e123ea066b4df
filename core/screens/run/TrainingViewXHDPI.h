#pragma once

// TrainingViewXHDPI: the run screen laid out for its screen class.

#include "screens/run/TrainingView.h"

class TrainingViewXHDPI : public TrainingView {
    STAGE_CREATABLE
public:
    static TrainingViewXHDPI* create() { return stage::create<TrainingViewXHDPI>(); }

    static const Layout& layout();

protected:
    TrainingViewXHDPI() = default;
    bool init() override { return TrainingView::init() && applyLayout(layout()); }
    SlideUnlockView* createSlideUnlockView() override;
};
