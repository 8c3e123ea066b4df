#include "screens/tips/TipsListViewHDPI.h"

#include "screens/tips/QTipsCellHDPI.h"
#include "screens/tips/TipViewHDPI.h"

// The rows of the HDPI class, the one the others are drawn after (480 x 762).
const TipsScreenView::Bar& TipsListViewHDPI::bar()
{
    // The tip view's bar, with a narrower title.
    static const Bar rows = [] {
        Bar bar = TipViewHDPI::bar();
        bar.headerMax = {240, 50};
        return bar;
    }();
    return rows;
}

bool TipsListViewHDPI::init() { return initWithSizes(bar(), {480, 694}); }

QTipsCell* TipsListViewHDPI::createCell() { return QTipsCellHDPI::create(); }

stage::Size TipsListViewHDPI::rowSize() const { return QTipsCellHDPI::layout().size; }
