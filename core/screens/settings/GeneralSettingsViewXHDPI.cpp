/*
 * Supplies the layout table and the volume picker for the XHDPI variant of the settings view.
 */
#include "screens/settings/GeneralSettingsViewXHDPI.h"

#include "screens/settings/QVolumePickControllerXHDPI.h"

// 720 x 1230: the HDPI rows at one and a half across and 1.61 up, the pictures
// and fonts at one and a half.
const GeneralSettingsView::Layout& GeneralSettingsViewXHDPI::layout()
{
    // Worked from the HDPI track start {86, 620}: 86 x 1.5 is 129, and 620 x 1230 / 762 is about
    // 1001. Using the rounded 1.61 would give 998, so take the full ratio when adding a row.
    static const Layout rows{
        .closeButton = {72, 1178},
        .closeFont = 27,
        .closeMax = {120, 68},
        .header = {360, 1175},
        .headerFont = 46,
        .headerMax = {420, 75},
        .volumeLabel = {45, 1049},
        .gpsLabel = {45, 859},
        .facebookLabel = {45, 546},
        .labelFont = 39,
        .labelMaxWidth = 390,
        .lowerButton = {63, 1001},
        .higherButton = {660, 1001},
        .trackStart = {129, 1001},
        .trackLength = 450,
        .picker = {0, 927},
        .delimiterX = 360,
        .delimiterY = {925, 793, 612, 479},
        .gpsSwitch = {447, 859},
        .facebookSwitch = {447, 546},
        .unitsSelector = {360, 702},
        .deleteButton = {360, 97},
        .deleteFont = 39,
        .deleteTitleMax = 495,
    };
    return rows;
}

// The base init calls this and fails if it returns null.
QVolumePickController* GeneralSettingsViewXHDPI::createVolumePicker() { return QVolumePickControllerXHDPI::create(); }
