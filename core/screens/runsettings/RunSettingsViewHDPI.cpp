/*
 * Holds the HDPI places and font sizes that RunSettingsView::applyLayout reads once the controls
 * exist.
 */
#include "screens/runsettings/RunSettingsViewHDPI.h"

// The rows of the HDPI class (480 x 762); the switch is centred on its label's row.
const RunSettingsView::Layout& RunSettingsViewHDPI::layout()
{
    // The selector's row lies midway between the delimiters: (610 + 498) / 2 = 554. Moving one of
    // the three means moving the others. musicLabel, arrow and subLabel count from the cell's
    // corner.
    static const Layout rows{
        .closeButton = {48, 730},
        .closeFont = 18,
        .header = {240, 728},
        .headerFont = 31,
        .headerMax = {280, 70},
        .gpsLabel = {30, 651},
        .gpsFont = 26,
        .labelMax = {250, 40},
        .gpsSwitch = {298, 621},
        .delimiterTop = {240, 610},
        .delimiterBottom = {240, 498},
        .indoorSelector = {240, 554},
        .musicButton = {0, 416},
        .musicLabel = {30, 41},
        .musicFont = 31,
        .arrow = {452, 41},
        .subLabel = {420, 41},
        .subFont = 19,
        .subMax = {160, 50},
        .startButton = {240, 60},
        .startFont = 32,
    };
    return rows;
}
