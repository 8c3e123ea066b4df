#include "screens/runsettings/RunSettingsViewXHDPI.h"

// The HDPI rows at one and a half times, hung from the top of the 1230-point design.
const RunSettingsView::Layout& RunSettingsViewXHDPI::layout()
{
    static const Layout rows{
        .closeButton = {72, 1182},
        .closeFont = 27,
        .header = {360, 1179},
        .headerFont = 46,
        .headerMax = {420, 105},
        .gpsLabel = {45, 1063},
        .gpsFont = 39,
        .labelMax = {375, 60},
        .gpsSwitch = {447, 1018},
        .delimiterTop = {360, 1002},
        .delimiterBottom = {360, 834},
        .indoorSelector = {360, 918},
        .musicButton = {0, 711},
        .musicLabel = {45, 61},
        .musicFont = 46,
        .arrow = {678, 61},
        .subLabel = {630, 61},
        .subFont = 28,
        .subMax = {240, 75},
        .startButton = {360, 90},
        .startFont = 48,
    };
    return rows;
}
