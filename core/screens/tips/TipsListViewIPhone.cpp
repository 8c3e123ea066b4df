#include "screens/tips/TipsListViewIPhone.h"

#include "screens/tips/QTipsCellIPhone.h"
#include "screens/tips/TipViewIPhone.h"

// 320 x 465: the HDPI rows at two thirds.
const TipsScreenView::Bar& TipsListViewIPhone::bar()
{
    // The tip view's bar, with a narrower title.
    static const Bar rows = [] {
        Bar bar = TipViewIPhone::bar();
        bar.headerMax = {160, 33};
        return bar;
    }();
    return rows;
}

bool TipsListViewIPhone::init() { return initWithSizes(bar(), {320, 414}); }

QTipsCell* TipsListViewIPhone::createCell() { return QTipsCellIPhone::create(); }

stage::Size TipsListViewIPhone::rowSize() const { return QTipsCellIPhone::layout().size; }
