/*
 * Holds the tips row's measures for the 320-wide class.
 */
#include "screens/tips/QTipsCellIPhone.h"

// 320 x 465: the HDPI rows at two thirds.
const QTipsCell::Layout& QTipsCellIPhone::layout()
{
    // Two thirds are rounded to whole points: a height of 130 becomes 87, and a middle of 65
    // becomes 43.
    static const Layout rows{
        .size = {320, 87},
        .icon = {30, 43},
        .arrow = {300, 43},
        .mainLabel = {60, 41},
        .centredLabel = {60, 23},
        .mainBox = {213, 40},
        .mainFont = 17,
        .subLabel = {60, 39},
        .subBox = {213, 33},
        .subFont = 13,
    };
    return rows;
}
