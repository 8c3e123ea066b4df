#include "screens/sidemenu/SlidingMenuHDPI.h"

#include "screens/sidemenu/SlidingMenuButtonHDPI.h"

// The rows of the HDPI class (480 x 762), the one the others are drawn after.
const SlidingMenuView::Layout& SlidingMenuHDPI::layout()
{
    static const Layout rows{
        .header = {0, 694},
        .name = {70, 33},
        .nameFont = 22,
        .nameMax = {270, 25},
        .avatar = {32, 33},
        .listHeight = 694,
        .containerHeight = 936,
        .firstRowY = 858,
        .rowGap = 78,
    };
    return rows;
}

SlidingMenuButton* SlidingMenuHDPI::createMenuButton() { return SlidingMenuButtonHDPI::create(); }
