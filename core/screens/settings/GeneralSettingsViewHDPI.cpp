#include "screens/settings/GeneralSettingsViewHDPI.h"

#include "screens/settings/QVolumePickControllerHDPI.h"

// The rows of the HDPI class, the one the others are drawn after (480 x 762). The
// switches sit level with their labels, between the dividing lines.
const GeneralSettingsView::Layout& GeneralSettingsViewHDPI::layout()
{
    static const Layout rows{
        .closeButton = {48, 730},
        .closeFont = 18,
        .closeMax = {80, 45},
        .header = {240, 728},
        .headerFont = 31,
        .headerMax = {280, 50},
        .volumeLabel = {30, 650},
        .gpsLabel = {30, 532},
        .facebookLabel = {30, 338},
        .labelFont = 26,
        .labelMaxWidth = 260,
        .lowerButton = {42, 620},
        .higherButton = {440, 620},
        .trackStart = {86, 620},
        .trackLength = 300,
        .picker = {0, 574},
        .delimiterX = 240,
        .delimiterY = {573, 491, 379, 297},
        .gpsSwitch = {298, 532},
        .facebookSwitch = {298, 338},
        .unitsSelector = {240, 435},
        .deleteButton = {240, 60},
        .deleteFont = 26,
        .deleteTitleMax = 330,
    };
    return rows;
}

QVolumePickController* GeneralSettingsViewHDPI::createVolumePicker() { return QVolumePickControllerHDPI::create(); }
