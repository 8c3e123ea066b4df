#pragma once

// ResultsControllerViewXHDPI: the results screen laid out for its screen class.

#include "screens/results/ResultsControllerView.h"

class ResultsControllerViewXHDPI : public ResultsControllerView {
    STAGE_CREATABLE
public:
    static ResultsControllerViewXHDPI* create() { return stage::create<ResultsControllerViewXHDPI>(); }
    static const Layout& layout();

protected:
    ResultsControllerViewXHDPI() = default;
    bool init() override { return ResultsControllerView::init() && applyLayout(layout()); }
};
