/*
 * Supplies the knob stops, caption places and caption limits that init() passes to applyMetrics()
 * once SwitchControl::init() has succeeded.
 */
#include "screens/controls/SwitchControlHDPI.h"

const SwitchControl::Metrics& SwitchControlHDPI::metrics()
{
    static const Metrics m{
        .knobOffX = 50,
        .knobStep1X = 75,
        .knobStep2X = 105,
        .knobOnX = 130,
        .knobLift = 2,
        .offCaptionX = 135,
        .onCaptionX = 40,
        .captionLift = 1,
        .captionFont = 23,
        .offMaxWidth = 55,
        .onMaxWidth = 50,
    };
    return m;
}
