#include "screens/sidemenu/SlidingMenuButtonHDPI.h"

// The rows of the HDPI class, the one the others are drawn after.
const SlidingMenuButton::Layout& SlidingMenuButtonHDPI::layout()
{
    static const Layout rows{
        .icon = {33, 39},
        .title = {70, 39},
        .titleFont = 22,
        .titleMaxWidth = 290,
    };
    return rows;
}
