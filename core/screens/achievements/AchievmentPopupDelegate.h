#pragma once

// AchievmentPopupDelegate: told when the achievement popup's share button is
// pressed and when the popup has gone.

class AchievmentPopupDelegate {
public:
    virtual ~AchievmentPopupDelegate() = default;
    virtual void shareAchievmentPressed() = 0;
    virtual void achievmentPopupDissappeared() { }

protected:
    AchievmentPopupDelegate() = default;
};
