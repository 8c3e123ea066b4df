#include "screens/run/TrainingViewXHDPI.h"

#include "screens/run/SlideUnlockViewXHDPI.h"

// 720 x 1230: the HDPI rows at one and a half across and 1.61 up, the pictures
// at one and a half. The dial is cut at 440 (4/3 of HDPI's 331), so what sits
// inside it (stage name, time, icons, stage numbers) keeps HDPI's offsets from its
// centre and its font sizes at that 4/3; at 1.61 the stage name crossed the rim.
const TrainingView::Layout& TrainingViewXHDPI::layout()
{
    static const Layout rows{
        .firstProgress = {54, 922},
        .lastProgress = {663, 922},
        .musicButton = {72, 1178},
        .settingsButton = {648, 1178},
        .header = {360, 1175},
        .headerFont = 46,
        .headerMax = {420, 105},
        .timeLeftIcon = {60, 1041},
        .timeLeftTitle = {98, 1026},
        .timeLeftValue = {98, 1017},
        .timeLeftTitleFont = 36,
        .timeLeftValueFont = 48,
        .gpsTag = {600, 1033},
        .gpsTagFont = 48,
        .gpsIcon = {653, 1041},
        .distanceIcon = {60, 830},
        .distanceValue = {128, 809},
        .distanceTag = {128, 776},
        .speedIcon = {660, 830},
        .paceValue = {600, 809},
        .paceTag = {600, 776},
        .valueFont = 48,
        .tagFont = 36,
        .stageName = {360, 624},
        .stageNameFont = 45,
        .stageNameMax = {266, 53},
        .time = {360, 551},
        .timeFont = 90,
        .dial = {360, 520},
        .startButton = {360, 515},
        .modeIcon = {380, 464},
        .stateIcon = {373, 464},
        .previousButton = {0, 395},
        .nextButton = {720, 395},
        .of = {360, 371},
        .ofFont = 40,
        .numberGapLeft = 7,
        .numberGapRight = 13,
        .lockButton = {150, 202},
        .endButton = {570, 202},
        .startButtonLift = 7,
        .sliderY = 81,
    };
    return rows;
}

SlideUnlockView* TrainingViewXHDPI::createSlideUnlockView() { return SlideUnlockViewXHDPI::create(); }
