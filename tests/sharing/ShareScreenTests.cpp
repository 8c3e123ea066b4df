// The share screen on the simulation clock: Facebook and Twitter selection,
// publishing with its popups, the shared marks, typed text into the story.

#include "SharingFixture.h"

#include "data/DAO.h"
#include "data/QGPSLog.h"
#include "engine/SharingSettings.h"
#include "host/exports/Callbacks.h"
#include "screens/share/ShareController.h"
#include "screens/share/ShareView.h"
#include "stage/Director.h"
#include "stage/IMEDispatcher.h"
#include "stage/Scene.h"
#include "ui/PopupController.h"

#include <gtest/gtest.h>

namespace sharetest {
namespace {

// Handlers are registered and calls are looked up by the same class string, so both sides use
// these constants.
const char* const Facebook = "com/korvane/utils/FacebookHelper";
const char* const Twitter = "com/korvane/utils/TwitterHelper";

class ShareScreenTests : public SharingFixture {
protected:
    void SetUp() override
    {
        // Comes first, because it creates the registry and the database that the lines below use.
        SharingFixture::SetUp();
        // The flag is read at each call and not at registration, so a test can change it after
        // SetUp.
        m_registry->add(Facebook, "isSessionOpened", "()Z", [this](const auto&) { return host::Value(m_fbLoggedIn); });
        // The arguments are two strings and an int: the story is at index 1 and the workout id at
        // index 2. Success passes that id back, which is how the right workout gets its mark.
        m_registry->add(Facebook, "postTrainingLog", "(Ljava/lang/String;Ljava/lang/String;I)V",
                        [this](const std::vector<host::Value>& args) {
                            if (m_fbFails)
                                exports::FacebookHelper::notifyFailedToShareTrainingLog();
                            else
                                exports::FacebookHelper::notifySuccessShareTrainingLog(args.at(2).asInt());
                            return host::Value();
                        });
        // Twitter has no failure switch here: every post succeeds.
        m_registry->add(Twitter, "postToTwitter", "(Ljava/lang/String;)V", [](const auto&) {
            exports::TwitterHelper::notifyTwitterPostSuccess();
            return host::Value();
        });
        m_workout = storeWorkout(1523, 1805, 1700000000, {{{52.5, 13.25, 34, 1700000100}, {52.6, 13.3, 35, 1700000200}}});
    }

    // Pushed over a base screen, as the results screen does.
    void openScreen()
    {
        // Stored settings, logins and shared marks have to be in place before this call, because
        // the tests expect the screen to open with its selection already made from them.
        auto* director = stage::Director::sharedDirector();
        director->runWithScene(stage::Scene::create());
        frames(1.0 / 60);
        // The scene is kept in m_scene, so a test can still compare it with the running scene
        // after the screen has closed.
        m_scene = ShareController::scene(m_workout, stage::Array<QGPSLog>::create());
        director->pushScene(m_scene);
        frames(1.0 / 60);
    }
    // Looks in m_scene and not in the running scene, so it does not depend on which scene is on
    // top.
    ShareController* controller() const
    {
        return dynamic_cast<ShareController*>(m_scene->getChildren().front().get());
    }
    ShareView* view() const { return controller()->getView(); }
    // Without a popup it returns a readable marker, so a failed comparison says so instead of
    // following a null pointer.
    std::string popupTitle() const
    {
        SharingPopup* popup = controller()->getSharingPopup();
        return popup ? popup->getTitleLabel()->getString() : std::string("(no popup)");
    }
    // Finds the first PopupController among the controller's children, or null. The sharing popup
    // is reached through its own getter, in popupTitle.
    PopupController* dialog() const
    {
        for (auto& child : controller()->getChildren())
            if (auto* popup = dynamic_cast<PopupController*>(child.get()))
                return popup;
        return nullptr;
    }
    bool shared(SocialNetworksTypes network) { return DAO::sharedObject()->isLogSocialShared(m_workout, network); }

    bool m_fbLoggedIn = true;
    bool m_fbFails = false;
    int m_workout = 0;
    stage::RefPtr<stage::Scene> m_scene;
};

TEST_F(ShareScreenTests, AFailedFacebookPostMarksNothingAndSaysSo)
{
    // With the auto-post question marked as already asked, the publish tap goes straight to the
    // post instead of opening the dialog.
    DAO::sharedObject()->setSuggestedAutopost();
    m_fbFails = true;
    openScreen();
    ASSERT_TRUE(controller()->getPostToFB());
    tap(centreOf(view()->getPublishButton()));
    EXPECT_EQ(popupTitle(), "Sharing to Facebook");
    frames(0.1);
    EXPECT_EQ(popupTitle(), "Sharing Failed.");
    // The failure message stays up for a while and then leaves by itself, with no tap needed.
    frames(1.0);
    EXPECT_EQ(controller()->getSharingPopup(), nullptr);
    EXPECT_FALSE(shared(SocialNetworkFacebook));
    EXPECT_TRUE(controller()->getPostToFB()) << "a failed network stays selected for a retry";
    EXPECT_EQ(stage::Director::sharedDirector()->getRunningScene(), m_scene.get());
}

TEST_F(ShareScreenTests, BothNetworksSucceedMarkTheWorkoutAndCloseTheScreen)
{
    DAO::sharedObject()->setSuggestedAutopost();
    DAO::sharedObject()->setSocialNetworkAuthorized(SocialNetworkTwitter);
    openScreen();
    // The networks take turns, Facebook first. Counted from this tap, Facebook is shared by 0.1 s,
    // Twitter's popup is up at 1.1 s, its tweet is out by 2.2 s and the screen is gone by 3.5 s.
    tap(centreOf(view()->getPublishButton()));
    frames(0.1);
    EXPECT_EQ(popupTitle(), "Shared!");
    EXPECT_TRUE(shared(SocialNetworkFacebook));
    frames(1.0);
    EXPECT_EQ(popupTitle(), "Sharing to Twitter");
    frames(1.1);
    const auto tweets = callsOf(Twitter, "postToTwitter");
    ASSERT_EQ(tweets.size(), 1u);
    // The stored plan day is week 2, day 3, counted from zero, so the text shows each number one
    // higher: Week 3 Day 4.
    EXPECT_EQ(tweets[0].args.at(0).asString(),
              "Just finished Week 3 Day 4 workout from 5K training plan! " + SharingSettings::appShortUrl());
    EXPECT_TRUE(shared(SocialNetworkTwitter));
    frames(1.0 + 0.3);
    EXPECT_NE(stage::Director::sharedDirector()->getRunningScene(), m_scene.get()) << "the screen closed itself";
}

TEST_F(ShareScreenTests, TheAutoPostQuestionComesOnceAndYesTurnsItOn)
{
    openScreen();
    // Nothing has marked the question as asked, so publishing stops at the dialog, and no post may
    // leave before the answer.
    tap(centreOf(view()->getPublishButton()));
    PopupController* question = dialog();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getTag(), ShareController::AutopostQuestionTag);
    EXPECT_TRUE(callsOf(Facebook, "postTrainingLog").empty());
    // No frame runs between the answer and the checks, so the settings and the post must follow
    // within this call.
    question->okButtonPressed();
    EXPECT_TRUE(DAO::sharedObject()->isFacebookAutopost());
    EXPECT_TRUE(DAO::sharedObject()->isSuggestedAutopost());
    EXPECT_EQ(callsOf(Facebook, "postTrainingLog").size(), 1u);
}

TEST_F(ShareScreenTests, AWorkoutSharedToOneNetworkHidesItsButtonAndCentresTheOther)
{
    // The mark is stored before the screen opens, since the buttons are laid out from it.
    DAO::sharedObject()->setLogSocialShared(m_workout, SocialNetworkFacebook);
    openScreen();
    EXPECT_FALSE(controller()->getPostToFB());
    EXPECT_FALSE(view()->getFBButton()->isVisible());
    EXPECT_TRUE(view()->getTwitterButton()->isVisible());
    // Half of the 480 wide layout: the remaining button takes the middle.
    EXPECT_FLOAT_EQ(view()->getTwitterButton()->getPosition().x, 240);
    EXPECT_FALSE(view()->getPublishButton()->isEnabled()) << "Twitter is not logged in: nothing is selected";
    EXPECT_EQ(view()->getPublishButton()->getOpacity(), ShareView::PublishDisabledOpacity);
}

TEST_F(ShareScreenTests, TypedTextWithEmojiAndQuotesReachesTheStoryUnharmed)
{
    DAO::sharedObject()->setSuggestedAutopost();
    openScreen();
    // Remembered before the tap, so the test can check both the rise of 300 and the return to
    // exactly the same place.
    const float y = view()->getPositionY();
    tap(centreOf(view()->getShareField()));
    EXPECT_TRUE(view()->getShareField()->isAttached());
    EXPECT_FLOAT_EQ(view()->getPositionY(), y + 300) << "the view moves above the keyboard";
    const std::string message = "Done! \xF0\x9F\x8F\x83\xE2\x80\x8D\xE2\x99\x80\xEF\xB8\x8F \"5K\" isn't far";
    // The extra x is deleted again, so a backspace that took more or less than one character would
    // change the message.
    stage::IMEDispatcher::shared().insertText(message + "x");
    stage::IMEDispatcher::shared().deleteBackward();
    stage::IMEDispatcher::shared().closeKeyboard();
    EXPECT_FLOAT_EQ(view()->getPositionY(), y);
    // The button's centre is worked out only now, after the view has moved back down, so the tap
    // lands on it.
    tap(centreOf(view()->getPublishButton()));
    const auto posts = callsOf(Facebook, "postTrainingLog");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].args.at(1).asString(), message);
    EXPECT_EQ(posts[0].args.at(2).asInt(), m_workout);
}

TEST_F(ShareScreenTests, AMapSwitchTapIsStored)
{
    // Starts from a known off state, so the tap must switch it on, both in the view and in the
    // stored setting.
    DAO::sharedObject()->setMapShare(false);
    openScreen();
    EXPECT_FALSE(view()->getShareMapSwitch()->isOn());
    tap(centreOf(view()->getShareMapSwitch()));
    EXPECT_TRUE(view()->getShareMapSwitch()->isOn());
    EXPECT_TRUE(DAO::sharedObject()->isMapShare());
}

} // namespace
} // namespace sharetest
