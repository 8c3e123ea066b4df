#include "screens/music/MusicPlayerXHDPI.h"

// 720 x 1230: the HDPI rows at one and a half across and 1.61 up, pictures at one and a half.
const MusicPlayerView::Layout& MusicPlayerXHDPI::rows()
{
    static const Layout rows{
        .artwork = {360, 742},
        .albumImage = {410, 410},
        .closeButton = {87, 1178},
        .chooseButton = {633, 1178},
        .navFont = 27,
        .closeMax = {120, 68},
        .chooseMax = {120, 68},
        .playPause = {360, 241},
        .previous = {112, 241},
        .next = {622, 241},
        .artistLabel = {360, 394},
        .songLabel = {360, 346},
        .labelFont = 40,
        .labelMax = {660, 54},
    };
    return rows;
}
