#pragma once

// AchievmentPopup: a plan day's medal shown over the screen. It fades and slides in,
// the medal pops, the share button appears, and 3 seconds later (or on a tap once
// it is in) it leaves the same way and removes itself. While it is up it takes
// every touch ahead of all other handlers, except those on its share button.
//
// The variants (AchievmentPopupIPhone, ...HDPI, ...XHDPI, view id 19) hold the
// positions of their screen class.
//
//   auto* popup = ViewFactory::createViewAs<AchievmentPopup>(ViewFactory::AchievmentPopupId);
//   popup->init(dayId);
//   popup->setDelegate(this);
//   addChild(popup);

#include "data/AchievmentTypes.h"
#include "screens/achievements/AchievmentPopupDelegate.h"
#include "stage/Button.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"
#include "ui/KVLabelTTF.h"

#include <climits>
#include <string>

class AchievmentPopup : public stage::Layer {
public:
    static constexpr int TouchPriority = INT_MIN + 1;
    static constexpr float StayDuration = 3.0f;
    static constexpr const char* LockedPicture = "achievements/locked.png";

    struct Layout {
        stage::Point origin; // tall
        stage::Point card; // before the entrance
        float pictureAbove; // picture centre above the card's bottom
        float workoutAbove, completeAbove;
        float labelFont;
        stage::Size labelSize;
        float shareY; // tall, in the popup
        float shareTitleFont;
        stage::Size shareTitleMax;
        float startY, endY; // the card's entrance
    };

    virtual stage::Sprite* getDarkSprite() const { return m_darkSprite; }
    virtual stage::Sprite* getAchBackSprite() const { return m_achBackSprite; }
    virtual stage::Sprite* getAchSprite() const { return m_achSprite; }
    virtual long long getTrainingId() const { return m_trainingId; }
    virtual AchievmentTypes getAchievmentType() const { return m_achievmentType; }
    virtual int getAchievmentId() const { return m_achievmentId; }
    virtual KVLabelTTF* getWorkoutLabel() const { return m_workoutLabel; }
    virtual KVLabelTTF* getCompleteLabel() const { return m_completeLabel; }
    virtual stage::Button* getShareAchievmentButton() const { return m_shareButton; }
    virtual bool getAppearanceEnded() const { return m_appearanceEnded; }
    // Not retained.
    virtual AchievmentPopupDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(AchievmentPopupDelegate* delegate) { m_delegate = delegate; }

    // Builds the popup for a plan day; false when its pictures cannot be made.
    virtual bool init(long long trainingId);
    virtual void shareButtonPressed();
    virtual float getAchStartAnimPosition() const { return m_layout.startY; }
    virtual float getAchEndAnimPosition() const { return m_layout.endY; }
    bool touchBegan(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;

    void onEnter() override;
    void onExit() override;
    void appiarenceAnimationEnd();
    void startDisappearenceAnimation(float dt);
    void disAppiarenceAnimationEnd();
    // The share button's title once the day's achievement is posted.
    void markShared();

    // "achievements/%d.png" for gold, "%dp.png" for silver, else the locked one.
    static std::string pictureFor(AchievmentTypes type, int pictureNumber);

protected:
    AchievmentPopup() = default;
    bool init() override { return stage::Layer::init(); }
    virtual const Layout& layout() const = 0;

private:
    void fadeAll(uint8_t opacity);

    Layout m_layout{};
    stage::RefPtr<stage::Sprite> m_darkSprite, m_achBackSprite, m_achSprite;
    long long m_trainingId = 0;
    AchievmentTypes m_achievmentType = NoAchievment;
    int m_achievmentId = 0;
    stage::RefPtr<KVLabelTTF> m_workoutLabel, m_completeLabel;
    stage::RefPtr<stage::Button> m_shareButton;
    bool m_appearanceEnded = false;
    AchievmentPopupDelegate* m_delegate = nullptr;
};
