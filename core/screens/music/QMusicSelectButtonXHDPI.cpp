#include "screens/music/QMusicSelectButtonXHDPI.h"

// 720 x 1230: the HDPI rows at one and a half across and 1.61 up, pictures at one and a half.
const QMusicSelectButton::Layout& QMusicSelectButtonXHDPI::layout()
{
    static const Layout rows{
        .mainLabel = {45, 62},
        .mainFont = 39,
        .subLabel = {630, 62},
        .subFont = 28,
        .subMax = {240, 75},
        .mark = {660, 62},
    };
    return rows;
}
