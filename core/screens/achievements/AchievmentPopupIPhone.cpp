#include "screens/achievements/AchievmentPopupIPhone.h"

// 320 x 465: HDPI at two thirds, the pictures' own scale; the backdrop (333 high)
// ends 15 under the top.
const AchievmentPopup::Layout& AchievmentPopupIPhone::layout() const
{
    static const Layout rows{
        .origin = {0, 117},
        .card = {160, 143},
        .pictureAbove = 90,
        .workoutAbove = 41,
        .completeAbove = 28,
        .labelFont = 15,
        .labelSize = {133, 17},
        .shareY = 133,
        .shareTitleFont = 12,
        .shareTitleMax = {60, 27},
        .startY = 253,
        .endY = 210,
    };
    return rows;
}
