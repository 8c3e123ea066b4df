#include "screens/music/MusikSelectorIPhone.h"

// 320 x 465: the HDPI rows at two thirds across and 0.61 up, pictures at two thirds.
const MusikSelectorView::Layout& MusikSelectorIPhone::layout()
{
    static const Layout rows{
        .top = {
            .header = {160, 444},
            .headerFont = 21,
            .headerMax = {187, 47},
            .closeButton = {36, 445},
            .closeFont = 12,
            .closeMax = {53, 30},
        },
        .rowsX = 160,
        .rowsY = {{398, 343, 288, 233, 178}},
    };
    return rows;
}
