#include "screens/controls/SwitchControlXHDPI.h"

// One and a half times the HDPI switch, as its pictures are.
const SwitchControl::Metrics& SwitchControlXHDPI::metrics()
{
    static const Metrics m{
        .knobOffX = 75,
        .knobStep1X = 112.5f,
        .knobStep2X = 157.5f,
        .knobOnX = 195,
        .knobLift = 3,
        .offCaptionX = 202.5f,
        .onCaptionX = 60,
        .captionLift = 1.5f,
        .captionFont = 34,
        .offMaxWidth = 82,
        .onMaxWidth = 75,
    };
    return m;
}
