// The share screen on the simulation clock: Facebook and Twitter selection,
// publishing with its popups, the shared marks, typed text into the story.

#include "SharingFixture.h"

#include "data/DAO.h"
#include "data/QGPSLog.h"
#include "data/LocalizedText.h"
#include "engine/SharingSettings.h"
#include "engine/TrackingSystems.h"
#include "host/exports/Callbacks.h"
#include "screens/share/ShareController.h"
#include "screens/share/ShareView.h"
#include "stage/Director.h"
#include "stage/IMEDispatcher.h"
#include "stage/Scene.h"
#include "ui/KVLabelTTF.h"
#include "ui/PopupController.h"

#include <gtest/gtest.h>

namespace sharetest {
namespace {

// Calls are recorded under the class name with slashes, so the handlers in SetUp and the lookups
// through callsOf must use the same strings.
const char* const Facebook = "com/korvane/utils/FacebookHelper";
const char* const Twitter = "com/korvane/utils/TwitterHelper";

// Plays both services from inside the host. The handlers read m_fbLoggedIn and m_fbFails when they
// are called, so a test can set them after SetUp, as long as it does so before the screen asks.
class ShareScreenTests : public SharingFixture {
protected:
    void SetUp() override
    {
        // The base must go first: it creates the registry that the handlers are added to and the
        // store that the workout is saved in.
        SharingFixture::SetUp();
        m_registry->add(Facebook, "isSessionOpened", "()Z", [this](const auto&) { return host::Value(m_fbLoggedIn); });
        // The answer is sent before the host call returns, yet the screen shows it only after some
        // frames: the tests still see "Sharing to Facebook" right after the tap. The last argument
        // is the workout's id, which success hands back so that the right workout is marked.
        m_registry->add(Facebook, "postTrainingLog", "(Ljava/lang/String;Ljava/lang/String;I)V",
                        [this](const std::vector<host::Value>& args) {
                            if (m_fbFails)
                                exports::FacebookHelper::notifyFailedToShareTrainingLog();
                            else
                                exports::FacebookHelper::notifySuccessShareTrainingLog(args.at(2).asInt());
                            return host::Value();
                        });
        m_registry->add(Twitter, "postToTwitter", "(Ljava/lang/String;)V", [](const auto&) {
            exports::TwitterHelper::notifyTwitterPostSuccess();
            return host::Value();
        });
        m_workout
            = storeWorkout(1523, 1805, 1700000000, {{{52.5, 13.25, 34, 1700000100}, {52.6, 13.3, 35, 1700000200}}});
    }

    // Pushed over a base screen, as the results screen does.
    void openScreen()
    {
        auto* director = stage::Director::sharedDirector();
        director->runWithScene(stage::Scene::create());
        frames(1.0 / 60);
        // The reference in m_scene keeps the scene alive after it closes itself, so a test can
        // still compare it with the running one.
        m_scene = ShareController::scene(m_workout, stage::Array<QGPSLog>::create());
        director->pushScene(m_scene);
        frames(1.0 / 60);
    }
    // The controller is the first child of the scene. The cast isn't checked here, so this may be
    // used only after openScreen.
    ShareController* controller() const { return dynamic_cast<ShareController*>(m_scene->getChildren().front().get()); }
    ShareView* view() const { return controller()->getView(); }
    // A missing popup gives a text of its own, so a comparison fails with a readable message
    // instead of following a null pointer.
    std::string popupTitle() const
    {
        SharingPopup* popup = controller()->getSharingPopup();
        return popup ? popup->getTitleLabel()->getString() : std::string("(no popup)");
    }
    // Searches only the controller's direct children and returns the first match, or null when no
    // dialog is open.
    PopupController* dialog() const
    {
        for (auto& child : controller()->getChildren())
            if (auto* popup = dynamic_cast<PopupController*>(child.get()))
                return popup;
        return nullptr;
    }
    // Asks the store and not the screen, so it tells what would still be known after the screen is
    // gone.
    bool shared(SocialNetworksTypes network) { return DAO::sharedObject()->isLogSocialShared(m_workout, network); }

    bool m_fbLoggedIn = true;
    bool m_fbFails = false;
    int m_workout = 0;
    stage::RefPtr<stage::Scene> m_scene;
};

TEST_F(ShareScreenTests, AFailedFacebookPostMarksNothingAndSaysSo)
{
    // Marks the auto-post question as already asked. Without this the tap on Publish would open
    // that question and post nothing yet.
    DAO::sharedObject()->setSuggestedAutopost();
    m_fbFails = true;
    openScreen();
    ASSERT_TRUE(controller()->getPostToFB());
    tap(centreOf(view()->getPublishButton()));
    // No frame has run since the tap, so this is the popup's first state. The failure shows within
    // the next 6 frames, and a second later the popup is gone.
    EXPECT_EQ(popupTitle(), "Sharing to Facebook");
    frames(0.1);
    EXPECT_EQ(popupTitle(), "Sharing Failed.");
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
    // The networks are served one after the other. Counted from the tap, Facebook is done by 0.1
    // s, Twitter's popup is up at 1.1 s, its post is out by 2.2 s and the screen is closed by 3.5
    // s.
    tap(centreOf(view()->getPublishButton()));
    frames(0.1);
    EXPECT_EQ(popupTitle(), "Shared!");
    EXPECT_TRUE(shared(SocialNetworkFacebook));
    frames(1.0);
    EXPECT_EQ(popupTitle(), "Sharing to Twitter");
    frames(1.1);
    const auto tweets = callsOf(Twitter, "postToTwitter");
    ASSERT_EQ(tweets.size(), 1u);
    EXPECT_EQ(tweets[0].args.at(0).asString(),
              "Just finished Week 3 Day 4 workout from 5K training plan! " + TrackingSystems::getAppShortURL());
    EXPECT_TRUE(shared(SocialNetworkTwitter));
    // One second for the popup to go away and 0.3 s for the screen to close behind it.
    frames(1.0 + 0.3);
    EXPECT_NE(stage::Director::sharedDirector()->getRunningScene(), m_scene.get()) << "the screen closed itself";
}

TEST_F(ShareScreenTests, TheAutoPostQuestionComesOnceAndYesTurnsItOn)
{
    // Nothing marks the question as asked here, so the first tap on Publish must bring it up and
    // hold the post back.
    openScreen();
    tap(centreOf(view()->getPublishButton()));
    PopupController* question = dialog();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getTag(), ShareController::AutopostQuestionTag);
    EXPECT_TRUE(callsOf(Facebook, "postTrainingLog").empty());
    question->okButtonPressed();
    EXPECT_TRUE(DAO::sharedObject()->isFacebookAutopost());
    EXPECT_TRUE(DAO::sharedObject()->isSuggestedAutopost());
    // Yes does more than store the setting: it also carries on with the publishing that was held
    // back, without a second tap and before any frame runs.
    EXPECT_EQ(callsOf(Facebook, "postTrainingLog").size(), 1u);
}

TEST_F(ShareScreenTests, AWorkoutSharedToOneNetworkHidesItsButtonAndCentresTheOther)
{
    // Stored before the screen opens, because the selection and the layout are checked as they
    // stand right after opening.
    DAO::sharedObject()->setLogSocialShared(m_workout, SocialNetworkFacebook);
    openScreen();
    EXPECT_FALSE(controller()->getPostToFB());
    EXPECT_FALSE(view()->getFBButton()->isVisible());
    EXPECT_TRUE(view()->getTwitterButton()->isVisible());
    // 240 is half of the fixture's frame width of 480.
    EXPECT_FLOAT_EQ(view()->getTwitterButton()->getPosition().x, 240);
    EXPECT_FALSE(view()->getPublishButton()->isEnabled()) << "Twitter is not logged in: nothing is selected";
    EXPECT_EQ(view()->getPublishButton()->getOpacity(), ShareView::PublishDisabledOpacity);
}

TEST_F(ShareScreenTests, TypedTextWithEmojiAndQuotesReachesTheStoryUnharmed)
{
    DAO::sharedObject()->setSuggestedAutopost();
    openScreen();
    // Taken before the tap, because the keyboard moves the view and its return is measured against
    // this value.
    const float y = view()->getPositionY();
    tap(centreOf(view()->getShareField()));
    EXPECT_TRUE(view()->getShareField()->isAttached());
    EXPECT_FLOAT_EQ(view()->getPositionY(), y + 300) << "the view moves above the keyboard";
    // The escapes are 13 bytes of UTF-8 that form one visible emoji out of four code points: a
    // runner, a joiner, a female sign and a variation selector. Cutting or re-encoding any of them
    // would change the text.
    const std::string message = "Done! \xF0\x9F\x8F\x83\xE2\x80\x8D\xE2\x99\x80\xEF\xB8\x8F \"5K\" isn't far";
    // The extra x is typed only to be deleted: one backward step must remove that letter and
    // nothing of the message before it.
    stage::IMEDispatcher::shared().insertText(message + "x");
    stage::IMEDispatcher::shared().deleteBackward();
    stage::IMEDispatcher::shared().closeKeyboard();
    EXPECT_FLOAT_EQ(view()->getPositionY(), y);
    tap(centreOf(view()->getPublishButton()));
    const auto posts = callsOf(Facebook, "postTrainingLog");
    ASSERT_EQ(posts.size(), 1u);
    // Argument 1 is the user's message and argument 2 the workout's id, in the order of the
    // signature registered in SetUp.
    EXPECT_EQ(posts[0].args.at(1).asString(), message);
    EXPECT_EQ(posts[0].args.at(2).asInt(), m_workout);
}

TEST_F(ShareScreenTests, TheKeyboardMovesTheMapUpAndBackByTheSamePixels)
{
    // The lift is in pixels of the frame and is no fixed share of its height: 300 of 800, 200 of
    // 480, 370 of 1280. That is why each frame has its own number.
    const struct {
        int width, height;
        int lift;
    } screens[] = {{480, 800, 300}, {320, 480, 200}, {720, 1280, 370}};
    for (const auto& f : screens) {
        SCOPED_TRACE(f.width);
        useFrame(f.width, f.height);
        openScreen();
        // Drops what the screen sent while opening, and the calls of the previous pass, so that
        // only the keyboard's calls are compared.
        m_registry->clearCalls();
        tap(centreOf(view()->getShareField()));
        ASSERT_TRUE(view()->getShareField()->isAttached());
        stage::IMEDispatcher::shared().closeKeyboard();
        std::vector<std::string> mapCalls;
        for (const auto& call : m_registry->calls())
            if (call.method == "shiftMapPixels")
                mapCalls.push_back("shift " + std::to_string(call.args.at(0).asInt()));
            else if (call.method == "setMapVisible")
                mapCalls.push_back(call.args.at(0).asBool() ? "show" : "hide");
        // The order matters as much as the amounts. The map is hidden before it is moved and shown
        // only once it is back, so at 480x800 the calls are hide, shift 300, shift -300, show.
        const std::vector<std::string> expected
            = {"hide", "shift " + std::to_string(f.lift), "shift " + std::to_string(-f.lift), "show"};
        EXPECT_EQ(mapCalls, expected);
    }
}

TEST_F(ShareScreenTests, TheShareTextNamesTheProgramFromItsSetting)
{
    const struct {
        stage::LanguageType language;
        const char* message;
        std::string program;
    } cases[] = {
        {stage::LanguageType::English, "I've just finished my day 4 week 3 in", SharingSettings::programName() + "!"},
        {stage::LanguageType::French, "Je viens de terminer le jour 4 de la semaine 3 de",
         SharingSettings::programName() + " !"},
        {stage::LanguageType::Spanish, "Acabo de terminar el día 4 de la semana 3 en",
         "¡" + SharingSettings::programName() + "!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Set before the screen is opened, so that its labels are made in this language.
        LocalizedText::setLanguage(c.language);
        openScreen();
        EXPECT_EQ(view()->getShareLabel()->getString(), c.message);
        EXPECT_EQ(view()->getProgramName()->getString(), c.program);
        EXPECT_EQ(c.program.find("PROGRA"), std::string::npos);
    }
    // The language is static and outlives the test, so English is put back.
    LocalizedText::setLanguage(stage::LanguageType::English);
}

TEST_F(ShareScreenTests, TheTweetAndTheInvitationCarryTheOneShortLink)
{
    DAO::sharedObject()->setSocialNetworkAuthorized(SocialNetworkTwitter);
    // With Facebook logged out only Twitter is selected. The tap then posts without the auto-post
    // question, although nothing marks that question as asked.
    m_fbLoggedIn = false;
    openScreen();
    tap(centreOf(view()->getPublishButton()));
    frames(1.1);
    TrackingSystems::inviteFriend();
    const auto tweets = callsOf(Twitter, "postToTwitter");
    const auto invitations = callsOf("com/korvane/utils/AdvertUtils", "sendEmail");
    ASSERT_EQ(tweets.size(), 1u);
    ASSERT_EQ(invitations.size(), 1u);
    const std::string link = TrackingSystems::getAppShortURL();
    EXPECT_EQ(link, SharingSettings::appShortUrl());
    // The tweet needs a space before the link, or the link would run into the word before it. Both
    // texts must end with the same address, the one from the settings.
    EXPECT_TRUE(tweets[0].args.at(0).asString().ends_with(" " + link));
    EXPECT_TRUE(invitations[0].args.at(1).asString().ends_with(link));
}

TEST_F(ShareScreenTests, TheBarButtonTitlesCarryTheirShadows)
{
    openScreen();
    for (stage::Button* button : {view()->getCloseButton(), view()->getPublishButton()}) {
        for (stage::ControlState state : {stage::ControlState::Normal, stage::ControlState::Highlighted}) {
            // Each state has its own title label, so two buttons with two states give four titles
            // to check.
            auto* title = dynamic_cast<KVLabelTTF*>(button->getTitleLabelForState(state));
            ASSERT_NE(title, nullptr);
            ASSERT_NE(title->getShadowLabel(), nullptr) << title->getString();
            EXPECT_EQ(title->getShadowLabel()->getColor(), stage::Color3B::black());
            // The shadow hangs on the button itself and not on the title it belongs to.
            EXPECT_EQ(title->getShadowLabel()->getParent(), button);
        }
    }
}

TEST_F(ShareScreenTests, AMapSwitchTapIsStored)
{
    // Starts from the stored value off, so the switch must first show what the store says and then
    // write the change back on the tap, with no frame in between.
    DAO::sharedObject()->setMapShare(false);
    openScreen();
    EXPECT_FALSE(view()->getShareMapSwitch()->isOn());
    tap(centreOf(view()->getShareMapSwitch()));
    EXPECT_TRUE(view()->getShareMapSwitch()->isOn());
    EXPECT_TRUE(DAO::sharedObject()->isMapShare());
}

} // namespace
} // namespace sharetest
