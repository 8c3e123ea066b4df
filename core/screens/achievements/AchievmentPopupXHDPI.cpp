#include "screens/achievements/AchievmentPopupXHDPI.h"

// 720 x 1230: HDPI at one and a half, the pictures' own scale; the backdrop (750
// high) ends 33 under the top.
const AchievmentPopup::Layout& AchievmentPopupXHDPI::layout() const
{
    static const Layout rows{
        .origin = {0, 447},
        .card = {360, 322},
        .pictureAbove = 202,
        .workoutAbove = 93,
        .completeAbove = 63,
        .labelFont = 33,
        .labelSize = {300, 38},
        .shareY = 300,
        .shareTitleFont = 27,
        .shareTitleMax = {135, 60},
        .startY = 570,
        .endY = 472,
    };
    return rows;
}
