#include "screens/tips/TipsListViewXHDPI.h"

#include "screens/tips/QTipsCellXHDPI.h"
#include "screens/tips/TipViewXHDPI.h"

// 720 x 1230: the HDPI rows at one and a half.
const TipsScreenView::Bar& TipsListViewXHDPI::bar()
{
    // The tip view's bar, with a narrower title.
    static const Bar rows = [] {
        Bar bar = TipViewXHDPI::bar();
        bar.headerMax = {360, 75};
        return bar;
    }();
    return rows;
}

bool TipsListViewXHDPI::init() { return initWithSizes(bar(), {720, 1140}); }

QTipsCell* TipsListViewXHDPI::createCell() { return QTipsCellXHDPI::create(); }

stage::Size TipsListViewXHDPI::rowSize() const { return QTipsCellXHDPI::layout().size; }
