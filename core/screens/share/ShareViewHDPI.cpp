/*
 * Supplies the coordinates, font sizes and size limits that ShareViewHDPI::init() passes to
 * applyLayout() once the base view is set up.
 */
#include "screens/share/ShareViewHDPI.h"

const ShareView::Layout& ShareViewHDPI::layout()
{
    // Built on the first call and shared by reference afterwards. Values depend on each other: the
    // buttons at x 170 and 310 sit 70 either side of loneButtonX 240, and the dividers at 455 and
    // 373 centre on the label's 414.
    static const Layout rows{
        .closeButton = {48, 730},
        .publishButton = {432, 730},
        .navTitleFont = 18,
        .closeTitleMax = {80, 45},
        .publishTitleMax = {80, 50},
        .header = {240, 728},
        .headerFont = 31,
        .headerMax = {280, 70},
        .networksBack = {240, 290},
        .fbButton = {170, 290},
        .twitterButton = {310, 290},
        .loneButtonX = 240,
        .messageBackBottom = {240, 40},
        .messageBottom = {240, 45},
        .messageFont = 28,
        .messageSize = {400, 170},
        .shareLabel = {250, 555},
        .shareFont = 28,
        .shareLabelMax = {220, 90},
        .programNameSize = {220, 40},
        .shareMapLabel = {30, 414},
        .shareMapFont = 26,
        .shareMapMax = {200, 40},
        .delimiters = {{240, 455}, {240, 373}},
        .mapSwitch = {298, 384},
        .mapRectangle = {{37, 105}, {172, 172}},
        .noMapCentre = {123, 572},
        .keyboardLift = 300,
    };
    return rows;
}
