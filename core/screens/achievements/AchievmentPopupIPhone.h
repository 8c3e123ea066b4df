#pragma once

// AchievmentPopupIPhone: the achievement popup placed for its screen class.

#include "screens/achievements/AchievmentPopup.h"

class AchievmentPopupIPhone : public AchievmentPopup {
    STAGE_CREATABLE
public:
    static AchievmentPopupIPhone* create() { return stage::create<AchievmentPopupIPhone>(); }

protected:
    AchievmentPopupIPhone() = default;
    const Layout& layout() const override;
};
