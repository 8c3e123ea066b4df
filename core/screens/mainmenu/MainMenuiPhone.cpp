#include "screens/mainmenu/MainMenuiPhone.h"

// The HDPI rows at two thirds, hung from the top of the 465-point design; the
// carousel and the logo share the shorter space below.
const MainMenuView::Layout& MainMenuiPhone::layout()
{
    static const Layout rows{
        .menuButton = {32, 444},
        .header = {160, 442},
        .headerFont = 21,
        .headerMax = {180, 33},
        .progressMask = {160, 398},
        .progressX = 23,
        .progressY = 398,
        .barWidth = 272,
        .barHeight = 31,
        .shadowStartX = 15,
        .goalStart = {275, 398},
        .goalX = 277,
        .goalY = 397,
        .goalBackOff = 30,
        .goalFont = 16,
        .sliderOffsetX = 27,
        .sliderY = 393,
        .logo = {160, 20},
        .moreApps = {273, 330},
        .delimiter = {160, 376},
        .carousel = {0, 39},
        .carouselSize = {320, 333},
        .cardSpacing = 210,
        .scaleWidth = 402,
        .badge = {30, 290},
        .badgeLabel = {30, 291},
        .badgeFont = 13,
    };
    return rows;
}
