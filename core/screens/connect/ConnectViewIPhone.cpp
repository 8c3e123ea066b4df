/*
 * Supplies the numbers from which ConnectView places the iPhone connect screen, centred on x 160.
 */
#include "screens/connect/ConnectViewIPhone.h"

const ConnectView::Layout& ConnectViewIPhone::layout()
{
    // Sizes, fonts and x positions are HDPI's at about two thirds (440 becomes 293), and rows are
    // 100 apart instead of 150; the heights themselves do not scale so (730 becomes 443).
    static const Layout rows{
        .closeButton = {32, 443},
        .closeTitleFont = 12,
        .closeTitleMax = {53, 30},
        .header = {160, 442},
        .headerFont = 21,
        .headerMax = {187, 47},
        .descriptionTop = {160, 418},
        .descriptionFont = 13,
        .descriptionMax = {293, 87},
        .labelX = 20,
        .labelY = {322, 222, 122},
        .labelFont = 17,
        .delimiterDrop = 78,
        .buttonDrop = 47,
        .connectX = 160,
        .reconnectX = 80,
        .disconnectX = 240,
        .hiddenConnectX = 141,
        .titleFont = 16,
        .bigTitleFont = 20,
        .titleWidthInset = 53,
        .titleHeightInset = 40,
        .smallTitleWidthInset = 20,
        .smallTitleHeightInset = 27,
    };
    return rows;
}
