#include "screens/music/QArtistCellXHDPI.h"

// 720 x 1230: the HDPI rows at one and a half across and 1.61 up, pictures at one and a half.
const QArtistCell::Layout& QArtistCellXHDPI::layout()
{
    static const Layout rows{
        .label = {30, 62},
        .labelFont = 27,
        .labelMax = {630, 75},
        .arrow = {660, 62},
    };
    return rows;
}
