#include "screens/music/MusicPlayerIPhone.h"

// 320 x 465: the HDPI rows at two thirds across and 0.61 up, pictures at two thirds.
const MusicPlayerView::Layout& MusicPlayerIPhone::rows()
{
    static const Layout rows{
        .artwork = {160, 282},
        .albumImage = {205, 205},
        .closeButton = {39, 444},
        .chooseButton = {281, 445},
        .navFont = 12,
        .closeMax = {53, 30},
        .chooseMax = {53, 30},
        .playPause = {160, 86},
        .previous = {50, 86},
        .next = {270, 86},
        .artistLabel = {160, 150},
        .songLabel = {160, 131},
        .labelFont = 18,
        .labelMax = {290, 24},
    };
    return rows;
}
