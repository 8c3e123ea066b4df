/*
 * Supplies the numbers from which ConnectView places the HDPI connect screen, centred on x 240.
 */
#include "screens/connect/ConnectViewHDPI.h"

const ConnectView::Layout& ConnectViewHDPI::layout()
{
    // Before the tall adjustment, the first label at 530 puts its line at 530 - 117 = 413, which
    // is 33 above the next label at 380.
    static const Layout rows{
        .closeButton = {48, 730},
        .closeTitleFont = 18,
        .closeTitleMax = {80, 45},
        .header = {240, 728},
        .headerFont = 31,
        .headerMax = {280, 70},
        .descriptionTop = {240, 690},
        .descriptionFont = 20,
        .descriptionMax = {440, 130},
        .labelX = 30,
        .labelY = {530, 380, 230},
        .labelFont = 26,
        .delimiterDrop = 117,
        .buttonDrop = 70,
        .connectX = 240,
        .reconnectX = 120,
        .disconnectX = 360,
        .hiddenConnectX = 212,
        .titleFont = 24,
        .bigTitleFont = 30,
        .titleWidthInset = 80,
        .titleHeightInset = 60,
        .smallTitleWidthInset = 30,
        .smallTitleHeightInset = 40,
    };
    return rows;
}
