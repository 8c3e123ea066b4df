#include "screens/tips/TipViewIPhone.h"

// 320 x 465: the HDPI rows at two thirds.
const TipsScreenView::Bar& TipViewIPhone::bar()
{
    static const Bar rows{
        .closeButton = {32, 445},
        .closeFont = 12,
        .closeMax = {53, 30},
        .header = {160, 444},
        .headerFont = 21,
        .headerMax = {187, 47},
        .height = 51,
    };
    return rows;
}
