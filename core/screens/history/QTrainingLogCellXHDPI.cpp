/*
 * Supplies the positions that an XHDPI cell copies in init. Halves go up, as 25 x 1.5 = 37.5
 * stored as 38, except the date font, where 55.5 becomes 55.
 */
#include "screens/history/QTrainingLogCellXHDPI.h"

// 720 x 195: HDPI at one and a half.
const QTrainingLogCell::Layout& QTrainingLogCellXHDPI::rows()
{
    static const Layout layout{
        .size = {720, 195},
        .shift = 45,
        .roundButton = {38, 93},
        .rotatingImage = {38, 98},
        .deleteRight = {690, 98},
        .deleteFont = 30,
        .dateBack = {107, 98},
        .dateY = 110,
        .monthY = 69,
        .dateFont = 55,
        .monthFont = 32,
        .iconRightX = {300, 459, 642},
        .iconY = 129,
        .valueY = 48,
        .valueFont = 45,
        .tagY = 48,
        .tagFont = 18,
        .arrow = {690, 98},
    };
    return layout;
}
