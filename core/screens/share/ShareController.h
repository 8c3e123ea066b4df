#pragma once

// ShareController: the share screen of one stored workout. The user picks Facebook,
// Twitter or both, may type a message and publishes; each network gets the workout
// at most once (the store keeps the "shared" marks). Facebook receives the finish
// story, Twitter a fixed sentence with the week, the day and the app's link. While
// a post runs a sharing popup blocks the screen; once both networks have it, the
// screen closes by itself.
//
//   SceneFlow::pushScene(ShareController::scene(logId, points));   // from the results

#include "data/QGPSLog.h"
#include "screens/share/ShareView.h"
#include "screens/controls/SharingPopup.h"
#include "stage/Array.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Scene.h"
#include "ui/PopupControllerDelegate.h"

class ShareController : public stage::Layer, public PopupControllerDelegate {
    STAGE_CREATABLE
public:
    static constexpr int AutopostQuestionTag = 14;
    static constexpr int NoNetworkTag = 15;
    static constexpr int PopupZOrder = 100;

    static ShareController* create(long workoutId) { return stage::create<ShareController>(workoutId); }
    static stage::Scene* scene(long workoutId, stage::Array<QGPSLog>* gpsPoints);

    virtual ShareView* getView() const { return m_view; }
    virtual void setView(ShareView* view) { m_view = view; }
    virtual long getWorkoutId() const { return m_workoutId; }
    virtual void setWorkoutId(long id) { m_workoutId = id; }
    virtual stage::Array<QGPSLog>* getGpsPoints() const { return m_gpsPoints; }
    virtual void setGpsPoints(stage::Array<QGPSLog>* points) { m_gpsPoints = points; }
    virtual bool getPostToFB() const { return m_postToFB; }
    virtual void setPostToFB(bool on) { m_postToFB = on; }
    virtual bool getPostToTwitter() const { return m_postToTwitter; }
    virtual void setPostToTwitter(bool on) { m_postToTwitter = on; }
    virtual int getWorkoutDay() const { return m_workoutDay; }
    virtual int getWorkoutWeek() const { return m_workoutWeek; }
    virtual SharingPopup* getSharingPopup() const { return m_sharingPopup; }
    virtual void setSharingPopup(SharingPopup* popup) { m_sharingPopup = popup; }

    virtual void switchControlStateChanged(bool on);
    virtual void successShareToFB();
    virtual void failedShareToFB();
    virtual void startShareToTwitter();
    virtual void prepareShareToTwitter();
    virtual void successShareToTW();
    virtual void failedShareToTW();
    void cancelButtonPressed(PopupController* popup) override;
    void okButtonPressed(PopupController* popup) override;

    // The view's buttons.
    using PopupControllerDelegate::closeButtonPressed;
    void closeButtonPressed();
    void publishButtonPressed();
    void fbPressed();
    void twitterPressed();
    // The keyboard came up or went: the native map moves with the view.
    void keyboardShown(float lift);
    void keyboardHidden(float lift);

    void fbStatusChanged();
    void twitterStatusChanged();
    void twitterNotLogged();
    void removePopup();

    // The sentence Twitter gets.
    std::string twitterMessage() const;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

protected:
    ShareController() = default;
    using stage::Layer::init;
    bool init(long workoutId);

private:
    bool isShared(int network) const;
    void layoutButtons();
    void startSharingToFacebook();
    void showSharingPopup(const std::string& title);
    void setPopupTitle(const std::string& title);
    void coverNativeMap();
    void uncoverNativeMap();
    void afterFacebook();

    stage::RefPtr<ShareView> m_view;
    long m_workoutId = 0;
    stage::RefPtr<stage::Array<QGPSLog>> m_gpsPoints;
    bool m_postToFB = false;
    bool m_postToTwitter = false;
    int m_workoutDay = 0;
    int m_workoutWeek = 0;
    stage::RefPtr<SharingPopup> m_sharingPopup;
};
