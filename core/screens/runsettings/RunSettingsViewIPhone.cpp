/*
 * Supplies the positions, font sizes and text limits that init hands to applyLayout once the base
 * class has created its elements.
 */
#include "screens/runsettings/RunSettingsViewIPhone.h"

// The HDPI rows at two thirds, hung from the top of the 465-point design.
const RunSettingsView::Layout& RunSettingsViewIPhone::layout()
{
    // A function-local static, built on the first call, so the returned reference stays valid
    // after the function ends.
    static const Layout rows{
        .closeButton = {32, 444},
        .closeFont = 12,
        .header = {160, 442},
        .headerFont = 21,
        .headerMax = {187, 47},
        .gpsLabel = {20, 391},
        .gpsFont = 17,
        .labelMax = {167, 27},
        .gpsSwitch = {190, 371},
        .delimiterTop = {160, 364},
        .delimiterBottom = {160, 289},
        .indoorSelector = {160, 326},
        .musicButton = {0, 234},
        .musicLabel = {20, 27},
        .musicFont = 21,
        .arrow = {301, 27},
        .subLabel = {280, 27},
        .subFont = 13,
        .subMax = {107, 33},
        .startButton = {160, 40},
        .startFont = 21,
    };
    return rows;
}
