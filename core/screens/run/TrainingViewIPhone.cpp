#include "screens/run/TrainingViewIPhone.h"

#include "screens/run/SlideUnlockViewIPhone.h"

// 320 x 465: the HDPI rows at two thirds across and 0.61 up (the class is shorter
// than two thirds of HDPI), the pictures at two thirds. What sits inside the dial
// (cut at 220, two thirds of HDPI's 331) keeps HDPI's offsets from its centre at
// two thirds, so it stays clear of the rim and of each other.
const TrainingView::Layout& TrainingViewIPhone::layout()
{
    static const Layout rows{
        .raiseOnTallFrame = true,
        .firstProgress = {24, 348},
        .lastProgress = {295, 348},
        .musicButton = {34, 443},
        .settingsButton = {286, 443},
        .header = {160, 443},
        .headerFont = 21,
        .headerMax = {180, 45},
        .timeLeftIcon = {27, 394},
        .timeLeftTitle = {43, 390},
        .timeLeftValue = {43, 384},
        .timeLeftTitleFont = 16,
        .timeLeftValueFont = 21,
        .gpsTag = {267, 391},
        .gpsTagFont = 21,
        .gpsIcon = {290, 394},
        .distanceIcon = {27, 314},
        .distanceValue = {57, 306},
        .distanceTag = {57, 294},
        .speedIcon = {293, 314},
        .paceValue = {267, 306},
        .paceTag = {267, 294},
        .valueFont = 21,
        .tagFont = 16,
        .stageName = {160, 248},
        .stageNameFont = 23,
        .stageNameMax = {133, 27},
        .time = {160, 211},
        .timeFont = 45,
        .dial = {160, 196},
        .startButton = {160, 193},
        .modeIcon = {170, 168},
        .stateIcon = {167, 168},
        .previousButton = {0, 150},
        .nextButton = {320, 150},
        .of = {160, 122},
        .ofFont = 20,
        .numberGapLeft = 3,
        .numberGapRight = 7,
        .lockButton = {67, 76},
        .endButton = {253, 76},
        .startButtonLift = 3,
        .sliderY = 31,
    };
    return rows;
}

SlideUnlockView* TrainingViewIPhone::createSlideUnlockView() { return SlideUnlockViewIPhone::create(); }
