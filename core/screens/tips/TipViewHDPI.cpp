#include "screens/tips/TipViewHDPI.h"

// The rows of the HDPI class, the one the others are drawn after (480 x 762).
const TipsScreenView::Bar& TipViewHDPI::bar()
{
    static const Bar rows{
        .closeButton = {48, 730},
        .closeFont = 18,
        .closeMax = {80, 45},
        .header = {240, 728},
        .headerFont = 31,
        .headerMax = {280, 70},
        .height = 68,
    };
    return rows;
}
