#include "screens/mainmenu/SlidingMenuCellXHDPI.h"

// One and a half times the HDPI card, as its pictures are.
const SlidingMenuCell::Metrics& SlidingMenuCellXHDPI::metrics()
{
    static const Metrics m{
        .size = {593, 750},
        .achievment = {297, 660},
        .dayLabel = {297, 465},
        .weekLabel = {297, 420},
        .dayFont = 48,
        .weekFont = 36,
        .labelMax = {510, 60},
        .startButton = {297, 315},
        .tipsButton = {297, 180},
        .startFont = 48,
    };
    return m;
}
