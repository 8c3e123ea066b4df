#include "screens/tips/TipViewXHDPI.h"

// 720 x 1230: the HDPI rows at one and a half.
const TipsScreenView::Bar& TipViewXHDPI::bar()
{
    static const Bar rows{
        .closeButton = {72, 1178},
        .closeFont = 27,
        .closeMax = {120, 68},
        .header = {360, 1175},
        .headerFont = 46,
        .headerMax = {420, 105},
        .height = 90,
    };
    return rows;
}
