#include "screens/music/QArtistCellIPhone.h"

// 320 x 465: the HDPI rows at two thirds across and 0.61 up, pictures at two thirds.
const QArtistCell::Layout& QArtistCellIPhone::layout()
{
    static const Layout rows{
        .label = {13, 27},
        .labelFont = 12,
        .labelMax = {280, 33},
        .arrow = {293, 27},
    };
    return rows;
}
