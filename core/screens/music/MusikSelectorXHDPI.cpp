#include "screens/music/MusikSelectorXHDPI.h"

// 720 x 1230: the HDPI rows at one and a half across and 1.61 up, pictures at one and a half.
const MusikSelectorView::Layout& MusikSelectorXHDPI::layout()
{
    static const Layout rows{
        .top = {
            .header = {360, 1175},
            .headerFont = 46,
            .headerMax = {420, 105},
            .closeButton = {72, 1178},
            .closeFont = 27,
            .closeMax = {120, 68},
        },
        .rowsX = 360,
        .rowsY = {{1062, 939, 816, 693, 570}},
    };
    return rows;
}
