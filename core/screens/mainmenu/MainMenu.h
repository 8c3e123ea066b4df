#pragma once

// MainMenu: the home screen. It shows the plan as a carousel of day cards (the
// MainMenuView), opens on the day after the last one completed, starts a day
// through the run settings screen (asking first when the day lies beyond the
// next due one), opens a day's tip once it is unlocked, and right after a workout
// may ask for a rating and congratulates once at the end of the plan. Its data is
// read again on every entry, so coming back from a workout shows fresh state.
//
//   director->replaceScene(MainMenu::scene());
//
// Screens and services defined elsewhere come in through the static setters
// below (the side menu, the tip screen, the Facebook login, the store
// page); without them their buttons do nothing but log.

#include "app/MainMenuTags.h"
#include "screens/mainmenu/MainMenuView.h"
#include "data/TipState.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Scene.h"
#include "ui/PopupControllerDelegate.h"

#include <functional>
#include <vector>

class QTip;

class MainMenu : public stage::Layer, public PopupControllerDelegate {
    STAGE_CREATABLE
public:
    static constexpr int MenuTag = MainMenuTags::MainMenuLayer;
    static constexpr int WelcomePopupTag = MainMenuTags::WelcomePopup;
    static constexpr int MissedWorkoutTag = MainMenuTags::MissedWorkoutPopup;
    static constexpr int RatePopupTag = MainMenuTags::RatePopup;
    static constexpr int CongratsPopupTag = MainMenuTags::CongratsPopup;
    static constexpr int TipsLockedTag = MainMenuTags::TipsLockedPopup;
    static constexpr float DefaultDayDelay = 0.5f;

    static MainMenu* create() { return stage::create<MainMenu>(); }
    static stage::Scene* scene();

    virtual int getCurrentPage() const { return m_currentPage; }
    virtual void setCurrentPage(int page) { m_currentPage = page; }
    virtual int getMaxPages() const { return m_maxPages; }
    virtual void setMaxPages(int pages) { m_maxPages = pages; }
    virtual bool getMoreAppsVisible() const { return m_moreAppsVisible; }
    virtual void setMoreAppsVisible(bool visible) { m_moreAppsVisible = visible; }
    virtual long long getChoosedTrainingId() const { return m_choosedTrainingId; }
    virtual void setChoosedTrainingId(long long id) { m_choosedTrainingId = id; }
    virtual int getDefaultTraining() const { return m_defaultTraining; }
    virtual void setDefaultTraining(int index) { m_defaultTraining = index; }
    virtual const std::vector<int>& getCompletedExercises() const { return m_completedExercises; }
    virtual const std::vector<int>& getNextExercisesAfterCompleted() const { return m_nextExercisesAfterCompleted; }
    virtual MainMenuView* getView() const { return m_view; }
    // Plan days with a stored workout: the progress bar's length.
    int completedCount() const { return static_cast<int>(m_completedExercises.size()); }

    // The centre card's start button, with its plan-day id.
    virtual void cellPressed(long trainingId);
    virtual void tipsPressed(TipState state, long trainingId);
    // A tap on the card beside the centred one brings its day to the centre.
    virtual void slidingCellTouched(SlidingMenuCell* card);
    virtual bool cellShouldProcessTouch(SlidingMenuCell* card, stage::Touch* touch);
    // The carousel landed on the previous (-1) or the next (+1) day.
    virtual void scrollMenuDidChanged(int step);
    // Fills cards 1 to 3 around the current page and sets the carousel's ends.
    virtual void reArangeMenu();
    virtual void scrollToDefault(float dt);
    virtual void showMenu();

    void okButtonPressed(PopupController* popup) override;
    void cancelButtonPressed(PopupController* popup) override;

    void onEnter() override;
    void onExit() override;

protected:
    MainMenu() = default;
    bool init() override;

private:
    void loadDays();
    void chooseDefaultDay(int lastCompleted);
    void afterWorkoutPrompts(int lastCompleted);
    void fillCard(SlidingMenuCell* card, int index);
    void openRunSettings(long trainingId);
    PopupController* addPopup(const std::string& cancel, const std::optional<std::string>& ok,
                              const std::string& header, const std::string& text, int tag, stage::Node* parent);

    int m_currentPage = 0;
    int m_maxPages = 0;
    bool m_moreAppsVisible = false;
    long long m_choosedTrainingId = -1;
    int m_defaultTraining = 0;
    std::vector<int> m_completedExercises;
    std::vector<int> m_nextExercisesAfterCompleted;
    stage::RefPtr<MainMenuView> m_view;
};
