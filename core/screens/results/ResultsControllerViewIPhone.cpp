#include "screens/results/ResultsControllerViewIPhone.h"

// 320 x 465: HDPI at two thirds across; the bar at 0.61 up, and the table under
// the map at 0.665, the share of HDPI's height the shorter map leaves it.
const ResultsControllerView::Layout& ResultsControllerViewIPhone::layout()
{
    static const Layout rows{
        .closeButton = {32, 443},
        .showAchButton = {288, 443},
        .header = {160, 443},
        .navTitleFont = 12,
        .navTitleMax = {53, 30},
        .headerFont = 21,
        .headerMax = {187, 47},
        .statisticLabel = {20, 256},
        .runningLabel = {47, 215},
        .walkingLabel = {47, 173},
        .totalLabel = {20, 86},
        .sectionFont = 17,
        .rowNameFont = 15,
        .columnX = {168, 225, 287},
        .rowY = {219, 176, 89},
        .valueFont = 17,
        .tagFont = 8,
        .tagDrop = 12,
        .shareButton = {160, 30},
        .shareTitleFont = 20,
        .shareTitleMax = {90, 27},
        .iconLeftX = {50, 83},
        .iconRightX = {237, 270},
        .iconLeftDrop = 1,
        .mapRect = {0, 50, 320, 135},
        .noMapPicture = {160, 347},
        .noMapLabel = {160, 300},
        .noMapFont = 15,
        .designHeight = 465,
    };
    return rows;
}
