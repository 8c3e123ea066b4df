#include "screens/share/ShareViewXHDPI.h"

const ShareView::Layout& ShareViewXHDPI::layout()
{
    static const Layout rows{
        .closeButton = {72, 1178}, .publishButton = {648, 1178}, .navTitleFont = 27, .closeTitleMax = {120, 68},
        .publishTitleMax = {120, 75}, .header = {360, 1175}, .headerFont = 46, .headerMax = {420, 105},
        .networksBack = {360, 468}, .fbButton = {255, 468}, .twitterButton = {465, 468}, .loneButtonX = 360,
        .messageBackBottom = {360, 65}, .messageBottom = {360, 73}, .messageFont = 42, .messageSize = {600, 274},
        .shareLabel = {300, 987}, .shareFont = 40, .shareLabelMax = {380, 145}, .programNameSize = {380, 65},
        .shareMapLabel = {45, 668}, .shareMapFont = 39, .shareMapMax = {300, 65},
        .delimiters = {{360, 734}, {360, 602}}, .mapSwitch = {447, 584},
        .mapRectangle = {{58, 141}, {205, 205}}, .noMapCentre = {160, 987}, .keyboardLift = 370,
    };
    return rows;
}
