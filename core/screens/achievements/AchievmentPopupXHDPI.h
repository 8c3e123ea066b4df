#pragma once

// AchievmentPopupXHDPI: the achievement popup placed for its screen class.

#include "screens/achievements/AchievmentPopup.h"

class AchievmentPopupXHDPI : public AchievmentPopup {
    STAGE_CREATABLE
public:
    static AchievmentPopupXHDPI* create() { return stage::create<AchievmentPopupXHDPI>(); }

protected:
    AchievmentPopupXHDPI() = default;
    const Layout& layout() const override;
};
