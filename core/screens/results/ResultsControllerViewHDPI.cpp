/*
 * Supplies one fixed table of coordinates and sizes, built on the first call and returned by
 * reference; init hands it to applyLayout, which copies it.
 */
#include "screens/results/ResultsControllerViewHDPI.h"

// The rows of the HDPI class (480 x 762), the one the others are drawn after.
const ResultsControllerView::Layout& ResultsControllerViewHDPI::layout()
{
    // Fields must stand in Layout's declaration order, and one left out becomes zero. The
    // noMapPicture y of 558 is about the middle of the map area, which runs from 694 down to 421.
    static const Layout rows{
        .closeButton = {48, 730},
        .showAchButton = {432, 730},
        .header = {240, 728},
        .navTitleFont = 18,
        .navTitleMax = {80, 45},
        .headerFont = 31,
        .headerMax = {280, 70},
        .statisticLabel = {30, 385},
        .runningLabel = {70, 324},
        .walkingLabel = {70, 260},
        .totalLabel = {30, 130},
        .sectionFont = 26,
        .rowNameFont = 22,
        .columnX = {252, 338, 430},
        .rowY = {330, 264, 134},
        .valueFont = 26,
        .tagFont = 12,
        .tagDrop = 18,
        .shareButton = {240, 45},
        .shareTitleFont = 30,
        .shareTitleMax = {136, 40},
        .iconLeftX = {75, 125},
        .iconRightX = {355, 405},
        .iconLeftDrop = 2,
        .mapRect = {0, 68, 480, 273},
        .noMapPicture = {240, 558},
        .noMapLabel = {240, 485},
        .noMapFont = 22,
        .designHeight = 762,
    };
    return rows;
}
