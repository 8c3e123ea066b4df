#include "screens/controls/SelectControlXHDPI.h"

// One and a half times the HDPI selector, as its pictures are.
const SelectControl::Metrics& SelectControlXHDPI::metrics()
{
    static const Metrics m{
        .leftX = 210,
        .rightX = 507,
        .chosenY = 102,
        .otherY = 93,
        .titleFont = 40,
        .titleWidth = 300,
    };
    return m;
}
