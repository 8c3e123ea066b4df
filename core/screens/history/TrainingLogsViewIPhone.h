#pragma once

// TrainingLogsViewIPhone: the history screen laid out for its screen class.

#include "screens/history/TrainingLogsView.h"

class TrainingLogsViewIPhone : public TrainingLogsView {
    STAGE_CREATABLE
public:
    static TrainingLogsViewIPhone* create() { return stage::create<TrainingLogsViewIPhone>(); }
    static const Layout& layout();

protected:
    TrainingLogsViewIPhone() = default;
    bool init() override { return TrainingLogsView::init() && applyLayout(layout()); }
    QTrainingLogCell* createCell() override;
};
