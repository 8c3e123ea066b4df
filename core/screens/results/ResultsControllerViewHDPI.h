#pragma once

// ResultsControllerViewHDPI: the results screen laid out for its screen class.

#include "screens/results/ResultsControllerView.h"

class ResultsControllerViewHDPI : public ResultsControllerView {
    STAGE_CREATABLE
public:
    static ResultsControllerViewHDPI* create() { return stage::create<ResultsControllerViewHDPI>(); }
    static const Layout& layout();

protected:
    ResultsControllerViewHDPI() = default;
    bool init() override { return ResultsControllerView::init() && applyLayout(layout()); }
};
