#pragma once

// TrainingLogsViewXHDPI: the history screen laid out for its screen class.

#include "screens/history/TrainingLogsView.h"

class TrainingLogsViewXHDPI : public TrainingLogsView {
    STAGE_CREATABLE
public:
    static TrainingLogsViewXHDPI* create() { return stage::create<TrainingLogsViewXHDPI>(); }
    static const Layout& layout();

protected:
    TrainingLogsViewXHDPI() = default;
    bool init() override { return TrainingLogsView::init() && applyLayout(layout()); }
    QTrainingLogCell* createCell() override;
};
