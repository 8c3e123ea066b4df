/*
 * Supplies the fixed table of places, sizes and fonts that init hands to applyLayout once the base
 * view has built its nodes.
 */
#include "screens/mainmenu/MainMenuHDPI.h"

// The rows of the HDPI class (480 x 762).
const MainMenuView::Layout& MainMenuHDPI::layout()
{
    // Built on the first call and kept, so the returned reference stays valid. A spacing of 315
    // makes the content 480 + 2 * 315 = 1110 wide and puts the three snap offsets at 0, -315 and
    // -630.
    static const Layout rows{
        .menuButton = {48, 730},
        .header = {240, 728},
        .headerFont = 31,
        .headerMax = {270, 50},
        .progressMask = {240, 644},
        .progressX = 35,
        .progressY = 644,
        .barWidth = 410,
        .barHeight = 46,
        .shadowStartX = 23,
        .goalStart = {412, 644},
        .goalX = 416,
        .goalY = 643,
        .goalBackOff = 45,
        .goalFont = 24,
        .sliderOffsetX = 40,
        .sliderY = 637,
        .logo = {240, 45},
        .moreApps = {410, 540},
        .delimiter = {240, 592},
        .carousel = {0, 70},
        .carouselSize = {480, 500},
        .cardSpacing = 315,
        .scaleWidth = 603,
        .badge = {45, 450},
        .badgeLabel = {45, 451.5f},
        .badgeFont = 19,
    };
    return rows;
}
