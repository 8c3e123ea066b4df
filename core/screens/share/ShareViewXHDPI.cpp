/*
 * Supplies the measurements that ShareViewXHDPI::init() gives to applyLayout() when the base
 * initialisation has succeeded.
 */
#include "screens/share/ShareViewXHDPI.h"

const ShareView::Layout& ShareViewXHDPI::layout()
{
    // Created once, on first use. The message text must stay within its picture: the picture spans
    // y 187 to 187 + 265 = 452, and the text 195 to 195 + 250 = 445. The buttons at 255 and 465
    // are 105 either side of loneButtonX 360.
    static const Layout rows{
        // Rows placed against this class's pictures: the panel of the background
        // ends at y 860, the message picture is 265 high.
        .closeButton = {72, 1182},
        .publishButton = {648, 1182},
        .navTitleFont = 27,
        .closeTitleMax = {120, 68},
        .publishTitleMax = {120, 75},
        .header = {360, 1179},
        .headerFont = 46,
        .headerMax = {420, 105},
        .networksBack = {360, 587},
        .fbButton = {255, 587},
        .twitterButton = {465, 587},
        .loneButtonX = 360,
        .messageBackBottom = {360, 187},
        .messageBottom = {360, 195},
        .messageFont = 42,
        .messageSize = {600, 250},
        .shareLabel = {300, 960},
        .shareFont = 40,
        .shareLabelMax = {380, 135},
        .programNameSize = {380, 60},
        .shareMapLabel = {45, 773},
        .shareMapFont = 39,
        .shareMapMax = {300, 60},
        .delimiters = {{360, 835}, {360, 712}},
        .mapSwitch = {447, 728},
        .mapRectangle = {{58, 141}, {205, 205}},
        .noMapCentre = {160, 986},
        .keyboardLift = 370,
    };
    return rows;
}
