#pragma once

// TipsListViewXHDPI: the tips list laid out for its screen class.

#include "screens/tips/TipsListView.h"

class TipsListViewXHDPI : public TipsListView {
    STAGE_CREATABLE
public:
    static TipsListViewXHDPI* create() { return stage::create<TipsListViewXHDPI>(); }

    static const Bar& bar();

protected:
    TipsListViewXHDPI() = default;
    bool init() override;
    QTipsCell* createCell() override;
    stage::Size rowSize() const override;
};
