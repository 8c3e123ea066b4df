/*
 * Supplies the coordinates, font sizes and text limits that init() in the header passes to
 * applyLayout() once the base ConnectView has been initialised.
 */
#include "screens/connect/ConnectViewXHDPI.h"

const ConnectView::Layout& ConnectViewXHDPI::layout()
{
    // Built on the first call and shared by every later one, so the returned reference stays valid
    // after the view is gone.
    static const Layout rows{
        .closeButton = {72, 1178},
        .closeTitleFont = 27,
        .closeTitleMax = {120, 68},
        .header = {360, 1175},
        .headerFont = 46,
        .headerMax = {420, 105},
        .descriptionTop = {360, 1114},
        .descriptionFont = 30,
        .descriptionMax = {660, 195},
        .labelX = 45,
        .labelY = {855, 613, 371},
        .labelFont = 39,
        .delimiterDrop = 189,
        .buttonDrop = 113,
        .connectX = 360,
        .reconnectX = 180,
        .disconnectX = 540,
        .hiddenConnectX = 318,
        .titleFont = 36,
        .bigTitleFont = 45,
        .titleWidthInset = 120,
        .titleHeightInset = 90,
        .smallTitleWidthInset = 40,
        .smallTitleHeightInset = 50,
    };
    return rows;
}
