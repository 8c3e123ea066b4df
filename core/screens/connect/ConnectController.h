#pragma once

// ConnectController: the connect screen. Connecting a service shows a sharing
// popup while the host logs in (within a time limit); once connected, every stored
// workout that service has not got yet is sent, one after the other, each after
// the previous one succeeded. Disconnecting forgets the login but keeps the marks
// of what was published. Leaving the screen ends a chain in progress; the rest go
// on the next connect.
//
//   SceneFlow::replaceScene(ConnectController::scene());   // from the side menu

#include "data/SocialNetworksTypes.h"
#include "screens/connect/ConnectView.h"
#include "screens/controls/SharingPopup.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Scene.h"

#include <string>

class ConnectController : public stage::Layer {
    STAGE_CREATABLE
public:
    static constexpr int PopupZOrder = 100;

    static ConnectController* create() { return stage::create<ConnectController>(); }
    // A new scene holding a new controller.
    static stage::Scene* scene();

    virtual ConnectView* getView() const { return m_view; }
    virtual void setView(ConnectView* view) { m_view = view; }
    virtual SharingPopup* getSharingPopup() const { return m_sharingPopup; }
    virtual void setSharingPopup(SharingPopup* popup) { m_sharingPopup = popup; }

    bool isConnected(SocialNetworksTypes network) const;

    // The view's buttons.
    void connectPressed(SocialNetworksTypes network);
    void disconnectPressed(SocialNetworksTypes network);
    void closeButtonPressed();
    void connectRunkeeperPressed() { connectPressed(SocialNetworkRunkeeper); }
    void connectFitbitPressed() { connectPressed(SocialNetworkFitbit); }
    void connectMMRPressed() { connectPressed(SocialNetworkMapMyRun); }
    void disConnectRunkeeperPressed() { disconnectPressed(SocialNetworkRunkeeper); }
    void disConnectFitbitPressed() { disconnectPressed(SocialNetworkFitbit); }
    void disConnectMMRPressed() { disconnectPressed(SocialNetworkMapMyRun); }

    // The host's answers.
    void serviceConnected(SocialNetworksTypes network);
    void serviceConnectFailed(SocialNetworksTypes network);
    void startPosting(SocialNetworksTypes network);
    void postNextIfExists(SocialNetworksTypes network);
    void postFailed(SocialNetworksTypes network);
    void removePopup();

    void onEnter() override;
    void onExit() override;

protected:
    ConnectController() = default;
    bool init() override;

private:
    void showPopup(const std::string& title);
    void setTitle(const std::string& title);
    void observeLogin(SocialNetworksTypes network);
    void observePosting(SocialNetworksTypes network);
    void stopObserving();
    void cancelScheduled();
    void removePopupAfter(float seconds);
    // Sends the first workout the service has not got; false when none is left.
    bool postFirstPending(SocialNetworksTypes network);

    stage::RefPtr<ConnectView> m_view;
    stage::RefPtr<SharingPopup> m_sharingPopup;
};
