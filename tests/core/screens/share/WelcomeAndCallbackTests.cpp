// The first start's welcome popup as start-up adds it, and what the exported
// Facebook, Twitter and service callbacks record before their notifications.

#include "SharingFixture.h"

#include "WorkoutTestBed.h"

#include "app/AppDelegate.h"
#include "data/DAO.h"
#include "events/NotificationNames.h"
#include "host/exports/Callbacks.h"
#include "screens/welcome/FBPopupController.h"
#include "stage/Director.h"
#include "stage/NotificationCenter.h"
#include "stage/Scene.h"

#include <gtest/gtest.h>

namespace sharetest {
namespace {

// Each test counts notifications through its own m_counts, while the DAO and the notification
// centre are shared objects that outlive a single test.
class WelcomeAndCallbackTests : public SharingFixture {
protected:
    // Starts a fresh app, goes to the main menu and runs one frame so that the new scene is the
    // running one, then finds the popup by its tag. Returns null when no scene runs, no child has
    // the tag or the child is of another type. The pointer is borrowed from the running scene, and
    // callers use it after the local app is gone.
    FBPopupController* welcomePopupAfterStart()
    {
        AppDelegate app;
        app.proceedToMainMenu();
        frames(1.0 / 60);
        stage::Scene* scene = stage::Director::sharedDirector()->getRunningScene();
        return scene ? dynamic_cast<FBPopupController*>(scene->getChildByTag(AppDelegate::WelcomePopupTag)) : nullptr;
    }

    // Counts the posts of one notification.
    int* count(const char* name)
    {
        // Indexing starts a new counter at zero, and std::map never moves its elements, so the
        // captured address stays good while other names are added.
        auto* counter = &m_counts[name];
        stage::NotificationCenter::shared().addObserver(testsupport::listenerTag(), name,
                                                        [counter](stage::Ref*) { ++*counter; });
        return counter;
    }
    void TearDown() override
    {
        // The observers go first, because they hold pointers into m_counts, which is destroyed
        // with the fixture.
        stage::NotificationCenter::shared().removeAllObservers(testsupport::listenerTag());
        SharingFixture::TearDown();
    }

    std::map<std::string, int> m_counts;
};

TEST_F(WelcomeAndCallbackTests, TheWelcomePopupComesOnTheFirstStartOnly)
{
    // Integer division gives frames of 320x568, 480x853 and 720x1280.
    for (int screenClassWidth : {320, 480, 720}) {
        SCOPED_TRACE(screenClassWidth);
        useFrame(screenClassWidth, screenClassWidth * 16 / 9);
        FBPopupController* popup = welcomePopupAfterStart();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getView()->getOkButton()->getTitleForState(stage::ControlState::Normal),
                  "Login with Facebook");
        EXPECT_EQ(popup->getView()->getCancelButton()->getTitleForState(stage::ControlState::Normal), "Skip");
        EXPECT_EQ(popup->getView()->getHeaderLabel()->getString(), "Welcome!");
    }
    // Three starts above each showed the popup, so starting alone does not use up the first start;
    // the stored run count does.
    DAO::sharedObject()->increaseAppRuns();
    EXPECT_EQ(welcomePopupAfterStart(), nullptr);
}

TEST_F(WelcomeAndCallbackTests, FacebookLoginStoresTheProfileAsGivenNullsIncluded)
{
    // Two-byte and four-byte UTF-8 sequences, double quotes and an apostrophe must all reach the
    // database and come back byte for byte.
    const std::string name = "Zo\xC3\xAB \"Runner\" O'Neil \xF0\x9F\x8F\x83";
    const double scale
        = exports::FacebookHelper::fbLoggedIn(std::string("100001"), name, std::nullopt, std::string("01/02/1990"));
    EXPECT_DOUBLE_EQ(scale, 1.4); // the HDPI class
    EXPECT_EQ(DAO::sharedObject()->getFbName(), name);
    EXPECT_EQ(testsupport::rowCount(m_dir / "logdb.sqlite", "fb_data"), 1);
    EXPECT_EQ(exports::FacebookHelper::getFBPostAction(), "me/runvelorafree:finish");
    EXPECT_EQ(exports::FacebookHelper::getEarnAction(), "me/runvelorafree:earn");
    EXPECT_EQ(exports::FacebookHelper::getFBIdentifyer().size(), 15u);
}

TEST_F(WelcomeAndCallbackTests, PublishCallbacksMarkTheWorkoutThenPostLater)
{
    const int id = storeWorkout(1000, 600, 1700000000, {{}});
    // One table drives all four networks. The Facebook callback takes a 32-bit id, so a lambda
    // without captures adapts it to the common function pointer type.
    const struct {
        void (*callback)(int64_t);
        SocialNetworksTypes network;
        const char* notification;
    } cases[] = {
        {exports::RunkeeperHelper::notifyRKTrainingPosted, SocialNetworkRunkeeper, SUCCESS_POST_TO_RUNKEEPER},
        {exports::FitbitHelper::notifyFitbitTrainingPosted, SocialNetworkFitbit, SUCCESS_POST_TO_FITBIT},
        {exports::MMRHelper::notifyMMRTrainingPosted, SocialNetworkMapMyRun, SUCCESS_POST_TO_MMR},
        {[](int64_t workout) { exports::FacebookHelper::notifySuccessShareTrainingLog(static_cast<int32_t>(workout)); },
         SocialNetworkFacebook, FB_SHARE_LOG_SUCCESS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notification);
        // The observer has to be in place before the callback runs, or the zero checked below
        // would prove nothing.
        int* posted = count(c.notification);
        c.callback(id);
        EXPECT_TRUE(DAO::sharedObject()->isLogSocialShared(id, c.network));
        EXPECT_EQ(*posted, 0) << "posted from the main loop, not inside the callback";
        frames(0.1);
        EXPECT_EQ(*posted, 1);
    }
    // A login carries no workout id, so only the network's authorisation is checked.
    exports::TwitterHelper::notifyTwitterLoggedIn();
    EXPECT_TRUE(DAO::sharedObject()->isSocialNetworkAuthorized(SocialNetworkTwitter));
}

} // namespace
} // namespace sharetest
