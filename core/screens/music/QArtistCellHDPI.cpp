#include "screens/music/QArtistCellHDPI.h"

// The rows of the HDPI class, the one the others are drawn after (480 x 762).
const QArtistCell::Layout& QArtistCellHDPI::layout()
{
    static const Layout rows{
        .label = {20, 41},
        .labelFont = 18,
        .labelMax = {420, 50},
        .arrow = {440, 41},
    };
    return rows;
}
