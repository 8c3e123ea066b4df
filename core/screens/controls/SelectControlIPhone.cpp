#include "screens/controls/SelectControlIPhone.h"

// Two thirds of the HDPI selector, as its pictures are.
const SelectControl::Metrics& SelectControlIPhone::metrics()
{
    static const Metrics m{
        .leftX = 93,
        .rightX = 225,
        .chosenY = 45,
        .otherY = 41,
        .titleFont = 18,
        .titleWidth = 133,
    };
    return m;
}
