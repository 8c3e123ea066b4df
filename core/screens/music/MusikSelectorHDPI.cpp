#include "screens/music/MusikSelectorHDPI.h"

// The rows of the HDPI class, the one the others are drawn after (480 x 762).
const MusikSelectorView::Layout& MusikSelectorHDPI::layout()
{
    static const Layout rows{
        .top = {
            .header = {240, 728},
            .headerFont = 31,
            .headerMax = {280, 70},
            .closeButton = {48, 730},
            .closeFont = 18,
            .closeMax = {80, 45},
        },
        .rowsX = 240,
        .rowsY = {{653, 571, 489, 407, 325}},
    };
    return rows;
}
