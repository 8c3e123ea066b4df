#pragma once

// TipsListViewHDPI: the tips list laid out for its screen class.

#include "screens/tips/TipsListView.h"

class TipsListViewHDPI : public TipsListView {
    STAGE_CREATABLE
public:
    static TipsListViewHDPI* create() { return stage::create<TipsListViewHDPI>(); }

    static const Bar& bar();

protected:
    TipsListViewHDPI() = default;
    bool init() override;
    QTipsCell* createCell() override;
    stage::Size rowSize() const override;
};
