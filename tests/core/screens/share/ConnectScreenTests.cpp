// The connect screen on the simulation clock: a fake service host answers logins
// and posts through the exported callbacks, as the phone's host does.

#include "SharingFixture.h"

#include "data/DAO.h"
#include "engine/ConnectedSystems.h"
#include "host/exports/Callbacks.h"
#include "screens/connect/ConnectController.h"
#include "screens/connect/ConnectView.h"
#include "stage/Director.h"
#include "stage/Scene.h"

#include <gtest/gtest.h>

namespace sharetest {
namespace {

// How the fake host treats a login: Ok and Fail call the matching exported callback from inside
// the host call, while Silent calls neither, which leaves the screen to run into its own time
// limit. Posts do not follow this setting; they succeed unless their id is the one in
// m_failPostOf.
enum class Answer { Ok, Fail, Silent };

// One service with the callbacks its host would use. The name is the text expected in the popups,
// and the posted callback takes the workout id, whereas the failure callback takes nothing.
struct ServiceCase {
    SocialNetworksTypes network;
    const char* name;
    void (*loggedIn)();
    void (*loginFailed)();
    void (*posted)(int64_t);
    void (*postFailed)();
};

// Tests also pick entries by position: index 0 must stay Runkeeper and index 2 MapMyRun.
const ServiceCase Services[] = {
    {SocialNetworkRunkeeper, "Runkeeper", exports::RunkeeperHelper::notifyRKLoggedIn,
     exports::RunkeeperHelper::notifyRKFailedLoggedIn, exports::RunkeeperHelper::notifyRKTrainingPosted,
     exports::RunkeeperHelper::notifyRKTrainingPostFailed},
    {SocialNetworkFitbit, "Fitbit", exports::FitbitHelper::notifyFitbitLoggedIn,
     exports::FitbitHelper::notifyFitbitFailedLoggedIn, exports::FitbitHelper::notifyFitbitTrainingPosted,
     exports::FitbitHelper::notifyFitbitTrainingPostFailed},
    {SocialNetworkMapMyRun, "MapMyRun", exports::MMRHelper::notifyMMRLoggedIn,
     exports::MMRHelper::notifyMMRFailedLoggedIn, exports::MMRHelper::notifyMMRTrainingPosted,
     exports::MMRHelper::notifyMMRTrainingPostFailed},
};

// Plays both sides of a connection: tests press the controller's buttons, the functions set up by
// serve answer through the exported callbacks, and frames moves the clock so that the screen can
// react. The order is serve, store the workouts, openScreen, then press. Results are read from the
// popup title, the DAO's marks and m_published.
class ConnectScreenTests : public SharingFixture {
protected:
    // The fake host of one service: logins and posts answered as told.
    void serve(const ServiceCase& service)
    {
        // Host class and method names come from the app's own service table, so the fake answers
        // under the names found there.
        const ConnectedSystems::Service* s = ConnectedSystems::service(service.network);
        // The service is captured by copy, but m_login is read through this at call time, so a
        // test can change the answer between two presses without registering again.
        m_registry->add(s->hostClass, s->login, "()V", [this, service](const auto&) {
            if (m_login == Answer::Ok)
                service.loggedIn();
            else if (m_login == Answer::Fail)
                service.loginFailed();
            return host::Value();
        });
        m_registry->addValue(s->hostClass, s->logout, "()V", host::Value());
        m_registry->add(s->hostClass, s->publish, "(Ljava/util/HashMap;)V",
                        [this, service](const std::vector<host::Value>& args) {
                            const int id = args.at(0)["logId"].asInt();
                            // Noted before the answer is chosen, so m_published lists attempts,
                            // including a post that then fails.
                            m_published.push_back(id);
                            if (m_failPostOf == id)
                                service.postFailed();
                            else
                                service.posted(id);
                            return host::Value();
                        });
    }

    // A fresh fixture for the next case of a table.
    void restart()
    {
        // The scene is released before TearDown, so this reference does not keep it alive beyond
        // the fixture it was made in.
        m_scene = nullptr;
        m_published.clear();
        m_login = Answer::Ok;
        // The framework's own SetUp and TearDown surround the test, so this pair in the middle
        // keeps the calls balanced. Tests call serve again after it, to register the fake host
        // with the fresh fixture.
        TearDown();
        SetUp();
    }

    void openScreen()
    {
        m_scene = ConnectController::scene();
        ASSERT_NE(m_scene, nullptr);
        stage::Director::sharedDirector()->runWithScene(m_scene);
        frames(1.0 / 60);
    }
    // Usable after openScreen has set m_scene; before that there is no scene to look into.
    ConnectController* controller() const
    {
        return dynamic_cast<ConnectController*>(m_scene->getChildren().front().get());
    }
    std::string popupTitle() const
    {
        SharingPopup* popup = controller()->getSharingPopup();
        // A missing popup becomes a readable text, so a title check fails with a clear message
        // instead of following a null pointer.
        return popup ? popup->getTitleLabel()->getString() : std::string("(no popup)");
    }
    bool shared(int id, SocialNetworksTypes network) { return DAO::sharedObject()->isLogSocialShared(id, network); }
    int loginCalls(const ServiceCase& service)
    {
        const ConnectedSystems::Service* s = ConnectedSystems::service(service.network);
        return static_cast<int>(callsOf(s->hostClass, s->login).size());
    }

    Answer m_login = Answer::Ok;
    // The id of the workout whose post is to fail; -1 is the setting for no failure.
    int m_failPostOf = -1;
    std::vector<int> m_published;
    stage::RefPtr<stage::Scene> m_scene;
};

TEST_F(ConnectScreenTests, ConnectingPublishesEachStoredWorkoutNotYetPublishedOnceInOrder)
{
    for (const ServiceCase& service : Services) {
        SCOPED_TRACE(service.name);
        restart();
        serve(service);
        // Four workouts cover the choice: the second is marked as published and the third deleted,
        // so the expected posts are the first and the last, in that order.
        const int first = storeWorkout(1000, 600, 1700000000, {{}});
        const int done = storeWorkout(1100, 600, 1700001000, {{}});
        const int deleted = storeWorkout(1200, 600, 1700002000, {{}});
        const int last = storeWorkout(1300, 600, 1700003000, {{}});
        DAO::sharedObject()->setLogSocialShared(done, service.network);
        DAO::sharedObject()->deleteTrainingLogWithId(deleted);
        openScreen();

        controller()->connectPressed(service.network);
        // The fake host has already answered inside the press, yet the title still says
        // connecting: the answer takes effect in a later frame.
        EXPECT_EQ(popupTitle(), "Connecting to " + std::string(service.name));
        frames(0.1);
        EXPECT_TRUE(DAO::sharedObject()->isSocialNetworkAuthorized(service.network));
        EXPECT_EQ(popupTitle(), "Connected to " + std::string(service.name));
        EXPECT_TRUE(controller()->getView()->row(service.network).disconnect->isVisible());
        // The connected message is given about a second before the posting message replaces it.
        frames(1.1);
        EXPECT_EQ(
            popupTitle().rfind("We're now posting all of your previous activities to " + std::string(service.name), 0),
            0u);
        frames(2.0);
        // An exact list rules out the marked and the deleted workout, a repeated post and a
        // changed order in one check.
        EXPECT_EQ(m_published, (std::vector<int>{first, last}));
        EXPECT_TRUE(shared(first, service.network) && shared(last, service.network));
        EXPECT_FALSE(shared(deleted, service.network));
        frames(1.1);
        EXPECT_EQ(controller()->getSharingPopup(), nullptr);
        // Nothing is sent twice: a reconnect finds nothing left.
        controller()->connectPressed(service.network);
        // The first connection had finished its posts within 3.2 seconds, so 4 seconds give a
        // second sending time to show up.
        frames(4.0);
        EXPECT_EQ(m_published.size(), 2u);
    }
}

TEST_F(ConnectScreenTests, AFailedPostStopsTheChainAndMarksNothing)
{
    const ServiceCase& rk = Services[0];
    serve(rk);
    const int first = storeWorkout(1000, 600, 1700000000, {{}});
    const int second = storeWorkout(1100, 600, 1700001000, {{}});
    // The failing post is the first of two, so a chain that went on regardless would show the
    // second id in m_published.
    m_failPostOf = first;
    openScreen();
    controller()->connectPressed(rk.network);
    // Long enough for the login answer, the connected message and the first post; the failure
    // title must be showing by then.
    frames(1.2);
    EXPECT_EQ(popupTitle(), "Posting to Runkeeper failed. Try again later.");
    // The list holds the failed attempt and nothing after it, so the second workout was not
    // offered to the service.
    EXPECT_EQ(m_published, std::vector<int>{first});
    EXPECT_FALSE(shared(first, rk.network));
    EXPECT_FALSE(shared(second, rk.network));
    frames(2.1);
    EXPECT_EQ(controller()->getSharingPopup(), nullptr);
}

TEST_F(ConnectScreenTests, AFailedOrLateLoginLeavesTheServiceNotConnected)
{
    for (const ServiceCase& service : Services) {
        SCOPED_TRACE(service.name);
        restart();
        serve(service);
        openScreen();
        // Set after serve and before the press, which works because the fake reads the answer when
        // it is called.
        m_login = Answer::Fail;
        controller()->connectPressed(service.network);
        frames(0.1);
        EXPECT_EQ(popupTitle(), "Failed to connect to " + std::string(service.name));
        frames(1.0);
        EXPECT_EQ(controller()->getSharingPopup(), nullptr);
        EXPECT_FALSE(DAO::sharedObject()->isSocialNetworkAuthorized(service.network));

        m_login = Answer::Silent;
        controller()->connectPressed(service.network);
        // MapMyRun is given 20 seconds to answer and the others 10; the extra 0.1 second takes the
        // clock just past the limit, when the popup must be gone.
        frames(service.network == SocialNetworkMapMyRun ? 20.1 : 10.1);
        EXPECT_EQ(controller()->getSharingPopup(), nullptr);
        service.loggedIn(); // too late: nobody listens any more
        frames(0.1);
        EXPECT_FALSE(DAO::sharedObject()->isSocialNetworkAuthorized(service.network));
        // The row must offer connecting again, so that the user can retry after a late answer.
        EXPECT_TRUE(controller()->getView()->row(service.network).connect->isVisible());
    }
}

TEST_F(ConnectScreenTests, ReconnectLogsInAgainOnlyForFitbit)
{
    for (const ServiceCase& service : Services) {
        SCOPED_TRACE(service.name);
        restart();
        serve(service);
        // An authorised service before the press is what makes it a reconnect.
        DAO::sharedObject()->setSocialNetworkAuthorized(service.network);
        openScreen();
        controller()->connectPressed(service.network);
        // Read straight after the press without running frames, since the login call is made
        // within it. The other two services reconnect without asking their host.
        EXPECT_EQ(loginCalls(service), service.network == SocialNetworkFitbit ? 1 : 0);
        if (service.network == SocialNetworkFitbit) {
            EXPECT_EQ(popupTitle(), "Reconnecting to Fitbit");
        }
    }
}

TEST_F(ConnectScreenTests, DisconnectForgetsTheLoginButKeepsWhatWasPublished)
{
    const ServiceCase& mmr = Services[2];
    serve(mmr);
    const int id = storeWorkout(1000, 600, 1700000000, {{}});
    DAO::sharedObject()->setSocialNetworkAuthorized(mmr.network);
    DAO::sharedObject()->setLogSocialShared(id, mmr.network);
    openScreen();
    // No frames run between this press and the checks below, so the title, the DAO and the row
    // must have changed by the time it returns.
    controller()->disconnectPressed(mmr.network);
    EXPECT_EQ(popupTitle(), "Now your activities will no longer be automatically published to MapMyRun.");
    EXPECT_FALSE(DAO::sharedObject()->isSocialNetworkAuthorized(mmr.network));
    // The mark outlives the login: connecting again later would otherwise send the same workout a
    // second time.
    EXPECT_TRUE(shared(id, mmr.network));
    EXPECT_EQ(callsOf("com/korvane/utils/MMRHelper", "disconnectMMR").size(), 1u);
    EXPECT_TRUE(controller()->getView()->row(mmr.network).connect->isVisible());
    frames(2.1);
    EXPECT_EQ(controller()->getSharingPopup(), nullptr);
}

} // namespace
} // namespace sharetest
