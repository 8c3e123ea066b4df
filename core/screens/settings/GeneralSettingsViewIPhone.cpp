/*
 * Supplies the layout table and the volume picker for the IPhone variant of the settings view.
 */
#include "screens/settings/GeneralSettingsViewIPhone.h"

#include "screens/settings/QVolumePickControllerIPhone.h"

// 320 x 465: the HDPI rows at two thirds across and 0.61 up, the pictures and
// fonts at two thirds.
const GeneralSettingsView::Layout& GeneralSettingsViewIPhone::layout()
{
    // Worked from the HDPI track start {86, 620}: 86 x 2/3 is about 57 and 620 x 0.61 about 378.
    // The length 300 becomes 200, so a level covers two thirds of the HDPI distance.
    static const Layout rows{
        .closeButton = {32, 445},
        .closeFont = 12,
        .closeMax = {53, 30},
        .header = {160, 444},
        .headerFont = 21,
        .headerMax = {187, 33},
        .volumeLabel = {20, 397},
        .gpsLabel = {20, 325},
        .facebookLabel = {20, 206},
        .labelFont = 17,
        .labelMaxWidth = 173,
        .lowerButton = {28, 378},
        .higherButton = {293, 378},
        .trackStart = {57, 378},
        .trackLength = 200,
        .picker = {0, 350},
        .delimiterX = 160,
        .delimiterY = {350, 300, 231, 181},
        .gpsSwitch = {199, 325},
        .facebookSwitch = {199, 206},
        .unitsSelector = {160, 265},
        .deleteButton = {160, 37},
        .deleteFont = 17,
        .deleteTitleMax = 220,
    };
    return rows;
}

// Called from the base init, before applyLayout gives the picker its track.
QVolumePickController* GeneralSettingsViewIPhone::createVolumePicker() { return QVolumePickControllerIPhone::create(); }
