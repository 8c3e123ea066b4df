#include "screens/tips/QTipsCellHDPI.h"

// The rows of the HDPI class, the one the others are drawn after (480 x 762).
const QTipsCell::Layout& QTipsCellHDPI::layout()
{
    static const Layout rows{
        .size = {480, 130},
        .icon = {45, 65},
        .arrow = {450, 65},
        .mainLabel = {90, 61},
        .centredLabel = {90, 35},
        .mainBox = {320, 60},
        .mainFont = 26,
        .subLabel = {90, 58},
        .subBox = {320, 50},
        .subFont = 20,
    };
    return rows;
}
