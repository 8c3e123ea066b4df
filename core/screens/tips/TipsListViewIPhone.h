#pragma once

// TipsListViewIPhone: the tips list laid out for its screen class.

#include "screens/tips/TipsListView.h"

class TipsListViewIPhone : public TipsListView {
    STAGE_CREATABLE
public:
    static TipsListViewIPhone* create() { return stage::create<TipsListViewIPhone>(); }

    static const Bar& bar();

protected:
    TipsListViewIPhone() = default;
    bool init() override;
    QTipsCell* createCell() override;
    stage::Size rowSize() const override;
};
