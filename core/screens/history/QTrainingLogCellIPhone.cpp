/*
 * Supplies the positions that an iPhone cell copies in init. They are rounded to whole points: the
 * Delete picture's right edge, 460 x 2/3 = 306.7, is stored as 307.
 */
#include "screens/history/QTrainingLogCellIPhone.h"

// 320 x 87: HDPI at two thirds.
const QTrainingLogCell::Layout& QTrainingLogCellIPhone::rows()
{
    static const Layout layout{
        .size = {320, 87},
        .shift = 20,
        .roundButton = {17, 41},
        .rotatingImage = {17, 43},
        .deleteRight = {307, 43},
        .deleteFont = 13,
        .dateBack = {47, 43},
        .dateY = 49,
        .monthY = 31,
        .dateFont = 25,
        .monthFont = 14,
        .iconRightX = {133, 204, 285},
        .iconY = 57,
        .valueY = 21,
        .valueFont = 20,
        .tagY = 21,
        .tagFont = 8,
        .arrow = {307, 43},
    };
    return layout;
}
