#include "screens/sidemenu/SlidingMenuButtonIPhone.h"

// 320 x 465: the HDPI rows at two thirds.
const SlidingMenuButton::Layout& SlidingMenuButtonIPhone::layout()
{
    static const Layout rows{
        .icon = {22, 26},
        .title = {47, 26},
        .titleFont = 15,
        .titleMaxWidth = 193,
    };
    return rows;
}
