/*
 * Supplies the 720-wide class with its panel measures and with row buttons drawn to the same
 * scale.
 */
#include "screens/sidemenu/SlidingMenuXHDPI.h"

#include "screens/sidemenu/SlidingMenuButtonXHDPI.h"

// 720 x 1230: the HDPI rows at one and a half.
const SlidingMenuView::Layout& SlidingMenuXHDPI::layout()
{
    // firstRowY is containerHeight less one rowGap: 1404 - 117 = 1287. A tenth row lands at 234.
    static const Layout rows{
        .header = {0, 1140},
        .name = {105, 50},
        .nameFont = 33,
        .nameMax = {405, 38},
        .avatar = {48, 50},
        .listHeight = 1140,
        .containerHeight = 1404,
        .firstRowY = 1287,
        .rowGap = 117,
    };
    return rows;
}

SlidingMenuButton* SlidingMenuXHDPI::createMenuButton() { return SlidingMenuButtonXHDPI::create(); }
