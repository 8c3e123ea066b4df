/*
 * Gives the run screen its HDPI form: one table of places, font sizes and size limits, and the
 * slide-to-unlock view that goes with it. The variant's init runs the base class's init first and
 * passes this table to applyLayout only if that succeeded.
 */
#include "screens/run/TrainingViewHDPI.h"

#include "screens/run/SlideUnlockViewHDPI.h"

// The rows of the HDPI class, the one the others are drawn after (480 x 762).
const TrainingView::Layout& TrainingViewHDPI::layout()
{
    // Built on the first call and then shared by reference. The names must stay in the order in
    // which Layout declares them, and a member left out takes its default. The other classes hold
    // their own numbers, so a change here doesn't reach them: the header's x is 240 here, 160 on
    // iPhone and 360 on XHDPI.
    static const Layout rows{
        .firstProgress = {36, 571},
        .lastProgress = {442, 571},
        .musicButton = {48, 730},
        .settingsButton = {432, 730},
        .header = {240, 728},
        .headerFont = 31,
        .headerMax = {280, 70},
        .timeLeftIcon = {40, 645},
        .timeLeftTitle = {65, 642},
        .timeLeftValue = {65, 630},
        .timeLeftTitleFont = 24,
        .timeLeftValueFont = 32,
        .gpsTag = {400, 640},
        .gpsTagFont = 32,
        .gpsIcon = {435, 645},
        .distanceIcon = {40, 514},
        .distanceValue = {85, 501},
        .distanceTag = {85, 481},
        .speedIcon = {440, 514},
        .paceValue = {400, 501},
        .paceTag = {400, 481},
        .valueFont = 32,
        .tagFont = 24,
        .stageName = {240, 400},
        .stageNameFont = 34,
        .stageNameMax = {200, 40},
        .time = {240, 345},
        .timeFont = 68,
        .dial = {240, 322},
        .startButton = {240, 318},
        .modeIcon = {255, 280},
        .stateIcon = {250, 280},
        .previousButton = {0, 245},
        .nextButton = {480, 245},
        .of = {240, 210},
        .ofFont = 30,
        .numberGapLeft = 5,
        .numberGapRight = 10,
        .lockButton = {100, 125},
        .endButton = {380, 125},
        .startButtonLift = 5,
        .sliderY = 50,
    };
    return rows;
}

SlideUnlockView* TrainingViewHDPI::createSlideUnlockView() { return SlideUnlockViewHDPI::create(); }
