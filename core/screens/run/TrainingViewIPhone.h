#pragma once

// TrainingViewIPhone: the run screen laid out for its screen class.

#include "screens/run/TrainingView.h"

class TrainingViewIPhone : public TrainingView {
    STAGE_CREATABLE
public:
    static TrainingViewIPhone* create() { return stage::create<TrainingViewIPhone>(); }

    static const Layout& layout();

protected:
    TrainingViewIPhone() = default;
    bool init() override { return TrainingView::init() && applyLayout(layout()); }
    SlideUnlockView* createSlideUnlockView() override;
};
