/*
 * Supplies the segment places and title size that init() passes to applyMetrics() after
 * SelectControl::init().
 */
#include "screens/controls/SelectControlHDPI.h"

const SelectControl::Metrics& SelectControlHDPI::metrics()
{
    static const Metrics m{
        .leftX = 140,
        .rightX = 338,
        .chosenY = 68,
        .otherY = 62,
        .titleFont = 27,
        .titleWidth = 200,
    };
    return m;
}
