#include "screens/mainmenu/SlidingMenuCellIPhone.h"

// Two thirds of the HDPI card, as its pictures are.
const SlidingMenuCell::Metrics& SlidingMenuCellIPhone::metrics()
{
    static const Metrics m{
        .size = {263, 333},
        .achievment = {132, 293},
        .dayLabel = {132, 207},
        .weekLabel = {132, 187},
        .dayFont = 21,
        .weekFont = 16,
        .labelMax = {227, 27},
        .startButton = {132, 140},
        .tipsButton = {132, 80},
        .startFont = 21,
    };
    return m;
}
