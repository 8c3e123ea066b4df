#include "screens/tips/QTipsCellXHDPI.h"

// 720 x 1230: the HDPI rows at one and a half.
const QTipsCell::Layout& QTipsCellXHDPI::layout()
{
    static const Layout rows{
        .size = {720, 195},
        .icon = {68, 98},
        .arrow = {675, 98},
        .mainLabel = {135, 92},
        .centredLabel = {135, 53},
        .mainBox = {480, 90},
        .mainFont = 39,
        .subLabel = {135, 87},
        .subBox = {480, 75},
        .subFont = 30,
    };
    return rows;
}
