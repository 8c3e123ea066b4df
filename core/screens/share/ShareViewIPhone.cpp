/*
 * Supplies the table of positions, fonts and size limits that ShareViewIPhone::init() hands to
 * applyLayout() after ShareView::init() succeeds.
 */
#include "screens/share/ShareViewIPhone.h"

const ShareView::Layout& ShareViewIPhone::layout()
{
    // One constant table serves all callers. Move related entries together: noMapCentre.x 72 is
    // the map square's middle, 23 + 98 / 2, and the dividers at 278 and 228 lie 25 above and below
    // the label's 253.
    static const Layout rows{
        .closeButton = {32, 443},
        .publishButton = {288, 443},
        .navTitleFont = 12,
        .closeTitleMax = {53, 30},
        .publishTitleMax = {53, 33},
        .header = {160, 442},
        .headerFont = 21,
        .headerMax = {187, 47},
        .networksBack = {160, 177},
        .fbButton = {113, 177},
        .twitterButton = {207, 177},
        .loneButtonX = 160,
        .messageBackBottom = {160, 24},
        .messageBottom = {160, 27},
        .messageFont = 17,
        .messageSize = {267, 104},
        .shareLabel = {135, 353},
        .shareFont = 17,
        .shareLabelMax = {165, 55},
        .programNameSize = {165, 25},
        .shareMapLabel = {20, 253},
        .shareMapFont = 17,
        .shareMapMax = {133, 25},
        .delimiters = {{160, 278}, {160, 228}},
        .mapSwitch = {192, 233},
        .mapRectangle = {{23, 63}, {98, 98}},
        .noMapCentre = {72, 353},
        .keyboardLift = 200,
    };
    return rows;
}
