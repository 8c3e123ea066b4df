#pragma once

// AchievmentPopupHDPI: the achievement popup placed for its screen class.

#include "screens/achievements/AchievmentPopup.h"

class AchievmentPopupHDPI : public AchievmentPopup {
    STAGE_CREATABLE
public:
    static AchievmentPopupHDPI* create() { return stage::create<AchievmentPopupHDPI>(); }

protected:
    AchievmentPopupHDPI() = default;
    const Layout& layout() const override;
};
