#pragma once

// ResultsControllerViewIPhone: the results screen laid out for its screen class.

#include "screens/results/ResultsControllerView.h"

class ResultsControllerViewIPhone : public ResultsControllerView {
    STAGE_CREATABLE
public:
    static ResultsControllerViewIPhone* create() { return stage::create<ResultsControllerViewIPhone>(); }
    static const Layout& layout();

protected:
    ResultsControllerViewIPhone() = default;
    bool init() override { return ResultsControllerView::init() && applyLayout(layout()); }
};
