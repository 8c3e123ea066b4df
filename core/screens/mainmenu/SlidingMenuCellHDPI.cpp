/*
 * Supplies the fixed positions, sizes and font sizes of this class's day card, built on the first
 * call and shared by reference afterwards.
 */
#include "screens/mainmenu/SlidingMenuCellHDPI.h"

const SlidingMenuCell::Metrics& SlidingMenuCellHDPI::metrics()
{
    static const Metrics m{
        .size = {395, 500},
        .achievment = {198, 440},
        .dayLabel = {198, 310},
        .weekLabel = {198, 280},
        .dayFont = 32,
        .weekFont = 24,
        .labelMax = {340, 40},
        .startButton = {198, 210},
        .tipsButton = {198, 120},
        .startFont = 32,
    };
    return m;
}
