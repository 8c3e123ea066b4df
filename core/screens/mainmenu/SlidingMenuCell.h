#pragma once

// SlidingMenuCell: one day card of the main menu's carousel: week and day, the
// medal earned on that day, a start button and a tips button. Five cards serve
// every day of the plan; the menu fills them as the carousel turns. A card beside
// the centred one takes a tap (not a swipe) and reports it, which brings its day
// to the centre. The variants (SlidingMenuCellIPhone, SlidingMenuCellHDPI,
// SlidingMenuCellXHDPI, view id 6) place the card for their screen class.
//
//   auto* card = SlidingMenuCell::createCell();
//   card->setAchievment(day->getAchievment(), GoldAchievment);
//   card->setTipCurrentState(TipStateLocked);

#include "data/AchievmentTypes.h"
#include "screens/mainmenu/MainMenuButton.h"
#include "data/TipState.h"
#include "stage/Control.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"
#include "ui/KVLabelTTF.h"

#include <string>

class MainMenu;

class SlidingMenuCell : public stage::Control {
public:
    struct Metrics {
        stage::Size size;
        stage::Point achievment;
        stage::Point dayLabel, weekLabel;
        float dayFont, weekFont;
        stage::Size labelMax;
        stage::Point startButton, tipsButton;
        float startFont;
    };

    static constexpr const char* LockedAchievmentPicture = "achievements/locked.png";
    static constexpr const char* GoldAchievmentPicture = "achievements/%d.png";
    static constexpr const char* SilverAchievmentPicture = "achievements/%dp.png";

    // The card of the current screen class, through the view factory.
    static SlidingMenuCell* createCell();

    // The day's medal picture number and the medal earned (none: the lock).
    virtual void setAchievment(int picture, AchievmentTypes type);
    virtual void setTipCurrentState(TipState state);
    // "achievements/3.png" for gold, "achievements/3p.png" for silver, the lock otherwise.
    static std::string achievmentPicture(int picture, AchievmentTypes type);

    virtual KVLabelTTF* getWeekLabel() const { return m_weekLabel; }
    virtual KVLabelTTF* getDayLabel() const { return m_dayLabel; }
    virtual stage::Sprite* getAchievmentSprite() const { return m_achievmentSprite; }
    virtual MainMenuButton* getStartButton() const { return m_startButton; }
    virtual MainMenuButton* getTipsButton() const { return m_tipsButton; }
    virtual int getAchivement() const { return m_achivement; }
    virtual long getWorkoutId() const { return m_workoutId; }
    virtual void setWorkoutId(long id) { m_workoutId = id; }
    // Not retained: the menu owns the view that holds the cards.
    virtual MainMenu* getDelegate() const { return m_delegate; }
    virtual void setDelegate(MainMenu* delegate) { m_delegate = delegate; }
    virtual AchievmentTypes getAchievmentType() const { return m_achievmentType; }
    virtual TipState getTipStateVar() const { return m_tipStateVar; }

    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;
    void touchCancelled(stage::Touch* touch) override;

protected:
    SlidingMenuCell() = default;
    bool init() override;
    // The variant's init calls it after init().
    bool applyMetrics(const Metrics& metrics);

private:
    static bool buttonTakes(const MainMenuButton* button, const stage::Touch* touch);

    stage::RefPtr<stage::Sprite> m_background;
    stage::RefPtr<KVLabelTTF> m_weekLabel;
    stage::RefPtr<KVLabelTTF> m_dayLabel;
    stage::RefPtr<stage::Sprite> m_achievmentSprite;
    stage::RefPtr<MainMenuButton> m_startButton;
    stage::RefPtr<MainMenuButton> m_tipsButton;
    int m_achivement = 0;
    long m_workoutId = -1;
    MainMenu* m_delegate = nullptr;
    AchievmentTypes m_achievmentType = NoAchievment;
    TipState m_tipStateVar = TipStateLocked;
    float m_dragDistance = 0;
    bool m_moved = false;
};
