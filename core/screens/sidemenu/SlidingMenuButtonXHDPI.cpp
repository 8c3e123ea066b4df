#include "screens/sidemenu/SlidingMenuButtonXHDPI.h"

// The HDPI rows at one and a half.
const SlidingMenuButton::Layout& SlidingMenuButtonXHDPI::layout()
{
    static const Layout rows{
        .icon = {50, 59},
        .title = {105, 59},
        .titleFont = 33,
        .titleMaxWidth = 435,
    };
    return rows;
}
