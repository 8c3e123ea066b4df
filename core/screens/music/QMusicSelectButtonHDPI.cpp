#include "screens/music/QMusicSelectButtonHDPI.h"

// The rows of the HDPI class, the one the others are drawn after (480 x 762).
const QMusicSelectButton::Layout& QMusicSelectButtonHDPI::layout()
{
    static const Layout rows{
        .mainLabel = {30, 41},
        .mainFont = 26,
        .subLabel = {420, 41},
        .subFont = 19,
        .subMax = {160, 50},
        .mark = {440, 41},
    };
    return rows;
}
