/*
 * Supplies the 320-wide class with its panel measures and with row buttons drawn to the same
 * scale.
 */
#include "screens/sidemenu/SlidingMenuiPhone.h"

#include "screens/sidemenu/SlidingMenuButtonIPhone.h"

// 320 x 465: the HDPI rows at two thirds.
const SlidingMenuView::Layout& SlidingMenuiPhone::layout()
{
    // firstRowY is containerHeight less one rowGap: 624 - 52 = 572. A tenth row lands at 104.
    static const Layout rows{
        .header = {0, 414},
        .name = {47, 22},
        .nameFont = 15,
        .nameMax = {180, 17},
        .avatar = {21, 22},
        .listHeight = 414,
        .containerHeight = 624,
        .firstRowY = 572,
        .rowGap = 52,
    };
    return rows;
}

SlidingMenuButton* SlidingMenuiPhone::createMenuButton() { return SlidingMenuButtonIPhone::create(); }
