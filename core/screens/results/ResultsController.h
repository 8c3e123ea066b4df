#pragma once

// ResultsController: the results screen of one stored workout. It fills the view's
// table once, places the host's map (or the "no GPS data" picture) when the screen
// is fully shown, covers the map around popups, awards the day's achievement and
// posts on leaving when it follows a just-finished workout, and pops itself on close.
// After a workout it tells the runner first when the save kept only part of it.
//
//   SceneFlow::replaceScene(ResultsController::scene(logId, true, saved));  // after a run
//   SceneFlow::pushScene(ResultsController::scene(logId, false));           // from the history
//
// Sharing and publishing belong to other screens and services; it asks the
// navigator for them. Without them the share button opens nothing and leaving
// posts nothing.

#include "data/QGPSLog.h"
#include "data/QTrainingLog.h"
#include "data/SaveOutcome.h"
#include "data/SocialNetworksTypes.h"
#include "screens/achievements/AchievmentPopupDelegate.h"
#include "screens/results/ResultsControllerView.h"
#include "screens/results/ResultsViewDelegate.h"
#include "stage/Array.h"
#include "stage/LayerColor.h"
#include "stage/RefPtr.h"
#include "stage/Scene.h"
#include "ui/PopupControllerDelegate.h"

#include <optional>
#include <string>

class AchievmentPopup;

class ResultsController : public stage::LayerColor,
                          public ResultsViewDelegate,
                          public AchievmentPopupDelegate,
                          public PopupControllerDelegate {
    STAGE_CREATABLE
public:
    static constexpr int RewardsPopupTag = 31;
    static constexpr int PartialSavePopupTag = 32;

    static ResultsController* create(long logId) { return stage::create<ResultsController>(logId); }
    // saved: what the store kept of the workout just finished; a save that kept
    // only part of it is told to the runner before anything else.
    static stage::Scene* scene(long logId, bool fromWorkout, std::optional<SaveOutcome> saved = std::nullopt);

    virtual bool getFromWorkout() const { return m_fromWorkout; }
    virtual void setFromWorkout(bool fromWorkout) { m_fromWorkout = fromWorkout; }
    virtual ResultsControllerView* getView() const { return m_view; }
    virtual long getTrainingId() const { return m_trainingId; }
    virtual AchievmentPopup* getAchPopup() const { return m_achPopup; }
    virtual stage::Node* getSharingPopup() const { return m_sharingPopup; }
    virtual QTrainingLog* getTrainingLog() const { return m_trainingLog; }
    virtual stage::Array<QGPSLog>* getGpsPoints() const { return m_gpsPoints; }

    void backPressed() override;
    void sharePressed() override;
    void showAchPressed() override;
    bool isSharedTo(SocialNetworksTypes network) override;
    void shareAchievmentPressed() override;
    void achievmentPopupDissappeared() override;
    void okButtonPressed(PopupController* popup) override;
    void cancelButtonPressed(PopupController* popup) override;

    // Cover the host's map with its still picture before a popup, and uncover it.
    void hideMap();
    void showMap();
    void showAchievmentPopup();
    void mPointsDismissedSuccess();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

protected:
    ResultsController() = default;
    using stage::LayerColor::init;
    bool init(long logId);

private:
    void fillStatistics();
    void achievmentShared(bool success);
    void removePopup();
    // True when the partial-save notice went up.
    bool tellPartialSave();

    bool m_fromWorkout = false;
    bool m_awarded = false;
    std::optional<SaveOutcome> m_saved;
    // The achievement waits for the partial-save notice to be read.
    bool m_achievmentDue = false;
    stage::RefPtr<ResultsControllerView> m_view;
    long m_trainingId = -1;
    AchievmentPopup* m_achPopup = nullptr; // a child while shown
    stage::Node* m_sharingPopup = nullptr; // a child while shown
    stage::RefPtr<QTrainingLog> m_trainingLog;
    stage::RefPtr<stage::Array<QGPSLog>> m_gpsPoints;
};
