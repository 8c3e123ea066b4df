#pragma once

// TrainingLogsViewHDPI: the history screen laid out for its screen class.

#include "screens/history/TrainingLogsView.h"

class TrainingLogsViewHDPI : public TrainingLogsView {
    STAGE_CREATABLE
public:
    static TrainingLogsViewHDPI* create() { return stage::create<TrainingLogsViewHDPI>(); }
    static const Layout& layout();

protected:
    TrainingLogsViewHDPI() = default;
    bool init() override { return TrainingLogsView::init() && applyLayout(layout()); }
    QTrainingLogCell* createCell() override;
};
