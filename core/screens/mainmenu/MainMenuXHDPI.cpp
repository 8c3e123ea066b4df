#include "screens/mainmenu/MainMenuXHDPI.h"

// The HDPI rows at one and a half times, hung from the top of the 1230-point
// design; the taller screen's room goes under the carousel.
const MainMenuView::Layout& MainMenuXHDPI::layout()
{
    static const Layout rows{
        .menuButton = {72, 1182},
        .header = {360, 1179},
        .headerFont = 46,
        .headerMax = {405, 75},
        .progressMask = {360, 1053},
        .progressX = 48,
        .progressY = 1053,
        .barWidth = 625,
        .barHeight = 69,
        .shadowStartX = 35,
        .goalStart = {618, 1053},
        .goalX = 624,
        .goalY = 1051,
        .goalBackOff = 68,
        .goalFont = 36,
        .sliderOffsetX = 55,
        .sliderY = 1042,
        .logo = {360, 90},
        .moreApps = {615, 900},
        .delimiter = {360, 975},
        .carousel = {0, 180},
        .carouselSize = {720, 750},
        .cardSpacing = 472.5f,
        .scaleWidth = 704,
        .badge = {68, 765},
        .badgeLabel = {68, 767},
        .badgeFont = 28,
    };
    return rows;
}
