#include "screens/music/MusicPlayerHDPI.h"

// The rows of the HDPI class, the one the others are drawn after (480 x 762).
const MusicPlayerView::Layout& MusicPlayerHDPI::rows()
{
    static const Layout rows{
        .artwork = {240, 460},
        .albumImage = {350, 350},
        .closeButton = {58, 730},
        .chooseButton = {422, 730},
        .navFont = 18,
        .closeMax = {80, 45},
        .chooseMax = {80, 45},
        .playPause = {240, 150},
        .previous = {75, 150},
        .next = {415, 150},
        .artistLabel = {240, 245},
        .songLabel = {240, 215},
        .labelFont = 27,
        .labelMax = {440, 36},
    };
    return rows;
}
