#include "screens/controls/SwitchControlIPhone.h"

// Two thirds of the HDPI switch, as its pictures are.
const SwitchControl::Metrics& SwitchControlIPhone::metrics()
{
    static const Metrics m{
        .knobOffX = 33,
        .knobStep1X = 50,
        .knobStep2X = 70,
        .knobOnX = 87,
        .knobLift = 1,
        .offCaptionX = 90,
        .onCaptionX = 27,
        .captionLift = 1,
        .captionFont = 15,
        .offMaxWidth = 37,
        .onMaxWidth = 33,
    };
    return m;
}
