/*
 * Supplies the positions that an HDPI cell copies in init. The date picture and the date and month
 * labels share x 71, and the three value columns are measured by their right edges.
 */
#include "screens/history/QTrainingLogCellHDPI.h"

// 480 x 130, the rows the others are drawn after.
const QTrainingLogCell::Layout& QTrainingLogCellHDPI::rows()
{
    static const Layout layout{
        .size = {480, 130},
        .shift = 30,
        .roundButton = {25, 62},
        .rotatingImage = {25, 65},
        .deleteRight = {460, 65},
        .deleteFont = 20,
        .dateBack = {71, 65},
        .dateY = 73,
        .monthY = 46,
        .dateFont = 37,
        .monthFont = 21,
        .iconRightX = {200, 306, 428},
        .iconY = 86,
        .valueY = 32,
        .valueFont = 30,
        .tagY = 32,
        .tagFont = 12,
        .arrow = {460, 65},
    };
    return layout;
}
