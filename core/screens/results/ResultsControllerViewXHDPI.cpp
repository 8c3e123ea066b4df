#include "screens/results/ResultsControllerViewXHDPI.h"

// 720 x 1230: HDPI at one and a half across; the bar at 1.61 up, and the table
// under the map at 1.67, the share of HDPI's height the taller map leaves it.
const ResultsControllerView::Layout& ResultsControllerViewXHDPI::layout()
{
    static const Layout rows{
        .closeButton = {72, 1178},
        .showAchButton = {648, 1178},
        .header = {360, 1175},
        .navTitleFont = 27,
        .navTitleMax = {120, 68},
        .headerFont = 46,
        .headerMax = {420, 105},
        .statisticLabel = {45, 644},
        .runningLabel = {105, 542},
        .walkingLabel = {105, 435},
        .totalLabel = {45, 217},
        .sectionFont = 39,
        .rowNameFont = 33,
        .columnX = {378, 507, 645},
        .rowY = {552, 441, 224},
        .valueFont = 39,
        .tagFont = 18,
        .tagDrop = 30,
        .shareButton = {360, 68},
        .shareTitleFont = 45,
        .shareTitleMax = {204, 60},
        .iconLeftX = {113, 188},
        .iconRightX = {533, 608},
        .iconLeftDrop = 3,
        .mapRect = {0, 90, 720, 436},
        .noMapPicture = {360, 922},
        .noMapLabel = {360, 806},
        .noMapFont = 33,
        .designHeight = 1230,
    };
    return rows;
}
