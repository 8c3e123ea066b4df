#include "screens/music/QMusicSelectButtonIPhone.h"

// 320 x 465: the HDPI rows at two thirds across and 0.61 up, pictures at two thirds.
const QMusicSelectButton::Layout& QMusicSelectButtonIPhone::layout()
{
    static const Layout rows{
        .mainLabel = {20, 27},
        .mainFont = 17,
        .subLabel = {280, 27},
        .subFont = 13,
        .subMax = {107, 33},
        .mark = {293, 27},
    };
    return rows;
}
