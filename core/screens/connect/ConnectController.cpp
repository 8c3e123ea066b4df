/*
 * Runs the connect screen as a chain of notifications and keyed timers. A press opens the popup,
 * listens for the service's login answers and asks ConnectedSystems to log in; a success leads
 * through serviceConnected and startPosting to the first pending workout. Each posted notification
 * then leads through postNextIfExists to the next one, until nothing is pending or a post fails.
 * The popup and the three timer keys are shared by all services, so each answer first cancels the
 * timers left by the step before it. Taking the popup down also stops the listening, which ends
 * the chain.
 */
#include "screens/connect/ConnectController.h"

#include "app/SceneFlow.h"
#include "app/ViewFactory.h"
#include "data/DAO.h"
#include "data/LocalizedText.h"
#include "data/QTrainingLog.h"
#include "data/QUtils.h"
#include "data/TextFormat.h"
#include "engine/Analytics.h"
#include "engine/ConnectedSystems.h"
#include "events/NotificationNames.h"
#include "stage/Log.h"
#include "stage/NotificationCenter.h"

namespace {

// How each service's login and posting are heard and paced.
struct Flow {
    // Notification names. stopObserving goes through these four for each service, so a further
    // name that is observed must be added there as well.
    const char* connected;
    const char* connectFailed;
    const char* posted;
    const char* postFailed;
    // Seconds the popup waits for a login answer. When they run out, removePopup also stops
    // observing, so a later answer is not heard.
    float timeLimit;
    // The next workout goes this long after the previous one succeeded.
    float nextDelay;
    // Logged by serviceConnected, so also when a connected Runkeeper or MapMyRun goes straight on
    // to posting without a login.
    const char* connectEvent;
    // A connected Fitbit logs in again on reconnect; the others go straight to posting.
    bool reloginWhenConnected;
};

// Any value other than Fitbit and MapMyRun gets Runkeeper's flow. The entries are static, so the
// references handed out stay valid.
const Flow& flow(SocialNetworksTypes network)
{
    static const Flow runkeeper{RUNKEEPER_CONNECTED,
                                RUNKEEPER_CONNECT_FAILED,
                                SUCCESS_POST_TO_RUNKEEPER,
                                FAILED_POST_TO_RUNKEEPER,
                                10,
                                0.2f,
                                "CONNECT_RUNKEEPER_EVENT",
                                false};
    static const Flow fitbit{FITBIT_CONNECTED,
                             FITBIT_CONNECT_FAILED,
                             SUCCESS_POST_TO_FITBIT,
                             FAILED_POST_TO_FITBIT,
                             10,
                             0,
                             "CONNECT_FITBIT_EVENT",
                             true};
    static const Flow mmr{
        MMR_CONNECTED, MMR_CONNECT_FAILED, SUCCESS_POST_TO_MMR, FAILED_POST_TO_MMR, 20, 0.2f, "CONNECT_MMR_EVENT",
        false};
    switch (network) {
    case SocialNetworkFitbit: return fitbit;
    case SocialNetworkMapMyRun: return mmr;
    default: return runkeeper;
    }
}

// Keys of the one-shot timers. A new key also belongs in cancelScheduled, or its timer would
// outlast the step that started it.
const char* const RemovePopupKey = "removePopup";
const char* const StartPostingKey = "startPosting";
const char* const PostNextKey = "postNext";

std::string withName(const std::string& key, const char* english, SocialNetworksTypes network)
{
    return TextFormat::fill(LocalizedText::get(key, english), {ConnectedSystems::displayName(network)});
}

} // namespace

stage::Scene* ConnectController::scene()
{
    auto* scene = stage::Scene::create();
    auto* controller = create();
    if (!scene || !controller)
        return nullptr;
    scene->addChild(controller);
    return scene;
}

bool ConnectController::init()
{
    if (!stage::Layer::init())
        return false;
    m_view = ViewFactory::createViewAs<ConnectView>(ViewFactory::ConnectViewId);
    if (!m_view) {
        stage::log("ConnectController: no connect view for this screen class");
        return false;
    }
    // The delegate has to be in place before onEnter lays out the buttons: without one the view
    // shows each service as not connected.
    m_view->setDelegate(this);
    addChild(m_view);
    return true;
}

void ConnectController::onEnter()
{
    stage::Layer::onEnter();
    m_view->layoutButtons();
}

void ConnectController::onExit()
{
    // The observers and timers capture a bare this, so both are dropped as the screen leaves.
    stopObserving();
    cancelScheduled();
    stage::Layer::onExit();
}

// Without a DAO a service counts as not connected.
bool ConnectController::isConnected(SocialNetworksTypes network) const
{
    DAO* dao = DAO::sharedObject();
    return dao && dao->isSocialNetworkAuthorized(network);
}

void ConnectController::cancelScheduled()
{
    for (const char* key : {RemovePopupKey, StartPostingKey, PostNextKey})
        unschedule(key);
}

void ConnectController::showPopup(const std::string& title)
{
    // The present popup is handed in and the result stored, so that later titles and the removal
    // reach the one now on screen.
    m_sharingPopup = SharingPopup::show(this, m_sharingPopup, title, PopupZOrder);
}

void ConnectController::setTitle(const std::string& title)
{
    if (m_sharingPopup)
        m_sharingPopup->setTitleText(title);
}

void ConnectController::removePopupAfter(float seconds)
{
    scheduleOnce(
        RemovePopupKey, [this](float) { removePopup(); }, seconds);
}

void ConnectController::observeLogin(SocialNetworksTypes network)
{
    auto& centre = stage::NotificationCenter::shared();
    // A second press must not hear each answer twice.
    centre.removeObserver(this, flow(network).connected);
    centre.removeObserver(this, flow(network).connectFailed);
    centre.addObserver(this, flow(network).connected, [this, network](stage::Ref*) { serviceConnected(network); });
    centre.addObserver(this, flow(network).connectFailed,
                       [this, network](stage::Ref*) { serviceConnectFailed(network); });
}

void ConnectController::observePosting(SocialNetworksTypes network)
{
    auto& centre = stage::NotificationCenter::shared();
    centre.removeObserver(this, flow(network).posted);
    centre.removeObserver(this, flow(network).postFailed);
    // With Runkeeper's 0.2 the next post waits on a timer that cancelScheduled can still stop;
    // with Fitbit's 0 it is sent from within the notification itself.
    centre.addObserver(this, flow(network).posted, [this, network](stage::Ref*) {
        const float delay = flow(network).nextDelay;
        if (delay > 0)
            scheduleOnce(
                PostNextKey, [this, network](float) { postNextIfExists(network); }, delay);
        else
            postNextIfExists(network);
    });
    centre.addObserver(this, flow(network).postFailed, [this, network](stage::Ref*) { postFailed(network); });
}

// Covers all the services, because the controller does not remember which one the popup was opened
// for.
void ConnectController::stopObserving()
{
    auto& centre = stage::NotificationCenter::shared();
    for (SocialNetworksTypes network : ConnectedSystems::Services) {
        const Flow& f = flow(network);
        for (const char* name : {f.connected, f.connectFailed, f.posted, f.postFailed})
            centre.removeObserver(this, name);
    }
}

// Three cases. A connected Runkeeper or MapMyRun skips the login and goes on as if it had just
// succeeded. A connected Fitbit logs in again, keeping its stored authorization unless the login
// fails. A service that is not connected is disconnected first and then logged in.
void ConnectController::connectPressed(SocialNetworksTypes network)
{
    showPopup(std::string());
    observeLogin(network);
    const bool connected = isConnected(network);
    const Flow& f = flow(network);
    if (connected && !f.reloginWhenConnected) {
        serviceConnected(network);
        return;
    }
    if (connected) {
        setTitle(withName("RECONNECTING_TO", "Reconnecting to %s", network));
    } else {
        setTitle(withName("CONNECTING_TO", "Connecting to %s", network));
        ConnectedSystems::disconnect(network);
    }
    // Both the observers and this timer are set before connect is called. An answer arriving
    // during that call is then heard and cancels the timer; a timer set afterwards would take the
    // popup down in the middle of posting.
    removePopupAfter(f.timeLimit);
    ConnectedSystems::connect(network);
}

void ConnectController::serviceConnected(SocialNetworksTypes network)
{
    // Stops the login's time limit, which would otherwise remove the popup and its observers while
    // workouts are being posted.
    cancelScheduled();
    // A press on a service already connected arrives here with the authorization stored, so it is
    // written only when absent.
    if (DAO* dao = DAO::sharedObject(); dao && !dao->isSocialNetworkAuthorized(network))
        dao->setSocialNetworkAuthorized(network);
    setTitle(withName("CONNECTED_TO", "Connected to %s", network));
    // Comes after the authorization is stored, because the view asks isConnected, which reads it
    // from the DAO.
    m_view->layoutButtons();
    // Leaves the connected title readable for a second before startPosting replaces it.
    scheduleOnce(
        StartPostingKey, [this, network](float) { startPosting(network); }, 1.0f);
    Analytics::logEvent(flow(network).connectEvent);
}

void ConnectController::serviceConnectFailed(SocialNetworksTypes network)
{
    cancelScheduled();
    // The authorization goes first, so that layoutButtons brings back the Connect button.
    if (DAO* dao = DAO::sharedObject())
        dao->deleteSocialNetworkAuthorized(network);
    m_view->layoutButtons();
    setTitle(withName("FAILED_TO_CONNECT_TO", "Failed to connect to %s", network));
    removePopupAfter(1.0f);
}

void ConnectController::startPosting(SocialNetworksTypes network)
{
    cancelScheduled();
    setTitle(withName(QUtils::getStringKeyIdForProgram("POSTING_DESCRIPTION"),
                      "We're now posting all of your previous activities to %s. In future they will be posted "
                      "automatically.",
                      network));
    // Observed before the first post, so that an answer given during the post call is not missed.
    observePosting(network);
    // If nothing was sent, no answer will come to close the popup, so its removal is set here.
    if (!postFirstPending(network))
        removePopupAfter(2.0f);
}

// Reads the pending list afresh for each post and takes its first entry, so a workout still listed
// when its success arrives would be sent again. False means that nothing was sent: no DAO, an
// empty list, or a workout that could not be read.
bool ConnectController::postFirstPending(SocialNetworksTypes network)
{
    DAO* dao = DAO::sharedObject();
    stage::Array<QTrainingLog>* pending = dao ? dao->getNotSharedLogsForNetwork(network) : nullptr;
    if (!pending || pending->count() == 0)
        return false;
    QTrainingLog* log = dao->getFullQTrainingLog((*pending->begin())->getId());
    if (!log) {
        stage::log("ConnectController: workout %d could not be read", (*pending->begin())->getId());
        return false;
    }
    ConnectedSystems::post(network, log);
    return true;
}

// With three workouts pending, startPosting sends the first, the first two successes send the
// second and third, and the third success finds the list empty and closes the popup after a
// second.
void ConnectController::postNextIfExists(SocialNetworksTypes network)
{
    cancelScheduled();
    if (!postFirstPending(network))
        removePopupAfter(1.0f);
}

// Sends nothing further: one failure ends the chain, and the popup's removal two seconds later
// drops the observers.
void ConnectController::postFailed(SocialNetworksTypes network)
{
    cancelScheduled();
    setTitle(withName("FAILED_POST_TO", "Posting to %s failed. Try again later.", network));
    removePopupAfter(2.0f);
}

void ConnectController::disconnectPressed(SocialNetworksTypes network)
{
    showPopup(withName(QUtils::getStringKeyIdForProgram("DISCONNECT_DESCRIPTION"),
                       "Now your activities will no longer be automatically published to %s.", network));
    removePopupAfter(2.0f);
    ConnectedSystems::disconnect(network);
    // Laid out after the disconnect, so that the buttons follow what isConnected reports by then.
    m_view->layoutButtons();
}

void ConnectController::removePopup()
{
    // Needed when the popup is removed by a direct call while its timer is still waiting.
    unschedule(RemovePopupKey);
    if (m_sharingPopup) {
        m_sharingPopup->removeFromParent(true);
        m_sharingPopup = nullptr;
    }
    stopObserving();
}

void ConnectController::closeButtonPressed()
{
    // FIXME: offer the rewards screen here once the promotion facade exists.
    SceneFlow::backToMainMenu();
}
