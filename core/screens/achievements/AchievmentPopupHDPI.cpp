#include "screens/achievements/AchievmentPopupHDPI.h"

// HDPI: the backdrop is 480 x 500, so the popup ends 22 under the top of 762.
const AchievmentPopup::Layout& AchievmentPopupHDPI::layout() const
{
    static const Layout rows{
        .origin = {0, 240},
        .card = {240, 215},
        .pictureAbove = 135,
        .workoutAbove = 62,
        .completeAbove = 42,
        .labelFont = 22,
        .labelSize = {200, 25},
        .shareY = 200,
        .shareTitleFont = 18,
        .shareTitleMax = {90, 40},
        .startY = 380,
        .endY = 315,
    };
    return rows;
}
