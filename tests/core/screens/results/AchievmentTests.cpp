/*
 * Checks how finishing a workout earns silver or gold, when the popup appears, and how sharing
 * changes it. Most of the tests store a workout with a completion percentage, open its results and
 * run frames so that timers and animations can pass. The second argument of openResults decides
 * whether the visit may award anything. Outcomes are read from the popup, from the DAO and from
 * the host calls recorded by the registry. State carries over within a test, so the order of its
 * steps matters.
 */
#include "ResultsFixture.h"

#include "data/DAO.h"
#include "engine/AchievmentAward.h"
#include "engine/TrackingSystems.h"
#include "events/NotificationNames.h"
#include "screens/achievements/AchievmentPopup.h"
#include "screens/results/ResultsController.h"
#include "screens/share/ShareController.h"
#include "stage/Director.h"
#include "stage/NotificationCenter.h"

namespace resultstest {
namespace {

using Achievments = ResultsFixture;

// nextafter gives the largest double below 75. A kindFor that rounded the percentage before
// comparing would turn it into gold and fail here.
TEST(AchievmentKind, GoldFromExactlySeventyFivePercent)
{
    const std::pair<double, AchievmentTypes> cases[] = {
        {0, SilverAchievment}, {74.99, SilverAchievment}, {std::nextafter(75.0, 0.0), SilverAchievment},
        {75, GoldAchievment},  {100, GoldAchievment},
    };
    for (auto [percent, kind] : cases)
        EXPECT_EQ(AchievmentAward::kindFor(percent), kind) << percent;
}

// The steps share one database, so each starts from the kind the one before left: 50 stores
// silver, 60 changes nothing, 80 raises it to gold and 40 cannot lower it.
TEST_F(Achievments, SilverThenGoldThenOnlyTheRewardsProgramme)
{
    struct Step {
        double percent;
        int storedKind;
        bool popup;
    } steps[] = {
        {50, SilverAchievment, true}, // first finish: silver
        {60, SilverAchievment, false}, // silver again: nothing new
        {80, GoldAchievment, true}, // upgraded
        {40, GoldAchievment, false}, // gold is never taken back
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.percent);
        const int id = storeWorkout({{4, 60, 100}}, step.percent);
        ResultsController* results = openResults(id, true);
        EXPECT_EQ(DAO::sharedObject()->getAchievmentForTraining(1), step.storedKind);
        EXPECT_EQ(results->getAchPopup() != nullptr, step.popup);
        // Long enough for a popup to leave by itself. The next step then starts without one, and
        // the query that follows a popup has been made.
        frames(5.0);
    }
    // The upgrade replaces the stored kind instead of adding a second row. The three queries
    // counted below come from the steps at 50 and 80, after their popups, and at 40, where gold is
    // already held. The step at 60 makes none.
    EXPECT_EQ(rowCount("achievments_recieved"), 1);
    // Asked after each popup left, and instead of one for gold already held.
    EXPECT_EQ(callCount(TrackingSystems::HostClass, "hasAchievmentsToPresent"), 3);
}

TEST_F(Achievments, ComingBackFromTheShareScreenAwardsNothingAgain)
{
    // Gold held already: the award sends its finish events and asks the rewards programme.
    DAO::sharedObject()->addAchievment(1, GoldAchievment);
    const int id = storeWorkout({{4, 60, 100}}, 100);
    ResultsController* results = openResults(id, true);
    frames(0.1);
    // Counts the logged events whose first argument is the given name. A call without arguments is
    // passed over before args[0] is read.
    auto sent = [this](const char* event) {
        int count = 0;
        for (const auto& call : m_registry->callsTo(TrackingSystems::HostClass, "logEvent"))
            count += !call.args.empty() && call.args[0].asString() == event;
        return count;
    };
    auto awardCalls = [&] {
        return std::vector<int>{sent("FINISHED_TRAINING_GOLD_EVENT"), sent("FINISHED WEEK 2 DAY 3 EVENT"),
                                sent("FINISHED_1_TRAININGS"),
                                callCount(TrackingSystems::HostClass, "hasAchievmentsToPresent")};
    };
    // Each of the four calls is made once by the first opening. The same list is compared again
    // after the return, so a repeated award would show as a 2.
    const std::vector<int> once = {1, 1, 1, 1};
    ASSERT_EQ(awardCalls(), once);

    tap(centreOf(results->getView()->getShareButton()));
    frames(0.5);
    stage::Scene* shown = stage::Director::sharedDirector()->getRunningScene();
    ASSERT_NE(shown, m_scene.get()) << "the share screen is up";
    // The controller is expected as the first child of the scene. The cast gives null if another
    // screen came up, and the next line then ends the test.
    auto* share = dynamic_cast<ShareController*>(shown->getChildren().front().get());
    ASSERT_NE(share, nullptr);
    share->closeButtonPressed();
    frames(0.5);
    ASSERT_EQ(stage::Director::sharedDirector()->getRunningScene(), m_scene.get());
    // One event comes from the first opening and one from the return. Without this check,
    // unchanged award counts could also mean that the results never reappeared.
    EXPECT_EQ(sent("OPEN_SPECIFIC_LOG_EVENT"), 2) << "the screen did come back";
    EXPECT_EQ(awardCalls(), once);
}

TEST_F(Achievments, OpenedFromTheHistoryAwardsNothing)
{
    // 90 percent would earn gold after a workout, so the missing popup and the empty table come
    // from the false flag below and not from a low result.
    const int id = storeWorkout({{4, 60, 100}}, 90);
    ResultsController* results = openResults(id, false);
    frames(1.0);
    EXPECT_EQ(results->getAchPopup(), nullptr);
    EXPECT_EQ(rowCount("achievments_recieved"), 0);
    // Its button shows the day's current achievement: none yet, the locked medal.
    results->showAchPressed();
    ASSERT_NE(results->getAchPopup(), nullptr);
    EXPECT_EQ(results->getAchPopup()->getAchievmentType(), NoAchievment);
}

TEST_F(Achievments, PopupStaysWhileItsShareButtonIsTouchedAndLeavesOnATap)
{
    const int id = storeWorkout({{4, 60, 100}}, 100);
    ResultsController* results = openResults(id, true);
    AchievmentPopup* popup = results->getAchPopup();
    ASSERT_NE(popup, nullptr);
    // The tap comes before any frame has run. The popup must survive it and still finish its
    // entrance within the next 1.2 s.
    tap({240, 100}); // during the entrance: nothing
    frames(1.2);
    ASSERT_TRUE(popup->getAppearanceEnded());
    EXPECT_TRUE(popup->getShareAchievmentButton()->isVisible());
    // Touching the share button stops its timer.
    bool shareAsked = false;
    // The handler stands in for the real post and checks what would be sent. It holds a local
    // variable by reference, so it must not be called once the test body has ended.
    m_navigator.onPostAchievment = [&](const std::string& picture, const std::string& title, const std::string& text) {
        shareAsked = true;
        EXPECT_EQ(picture, "1.jpg");
        EXPECT_EQ(title, "Gold Achievment!");
        EXPECT_EQ(text, "For completing WEEK 2 DAY 3 workout");
    };
    tap(centreOf(popup->getShareAchievmentButton()));
    EXPECT_TRUE(shareAsked);
    // With the 1.2 s before, more than 5 s have now passed, the time in which an untouched popup
    // leaves in the step test above.
    frames(4.0);
    EXPECT_EQ(results->getAchPopup(), popup);
    // A post that succeeds marks the gold one shared and the popup leaves 1.5 s on.
    stage::NotificationCenter::shared().postNotification(FB_SHARE_ACHIEVMENT_SUCCESS);
    // The flag and the button title change while the notification is being delivered, with no
    // frame needed. Only the popup's departure waits for its timer, which the 3 s below cover.
    EXPECT_TRUE(DAO::sharedObject()->isGoldenAchievmentShared(1));
    EXPECT_EQ(popup->getShareAchievmentButton()->getTitleForState(stage::ControlState::Normal), "Shared");
    frames(3.0);
    EXPECT_EQ(results->getAchPopup(), nullptr);
}

TEST_F(Achievments, FailedPostLeavesTheFlagsAndAnAlreadySharedOneSaysShared)
{
    const int id = storeWorkout({{4, 60, 100}}, 30);
    ResultsController* results = openResults(id, true);
    frames(1.2);
    results->shareAchievmentPressed();
    stage::NotificationCenter::shared().postNotification(FB_SHARE_ACHIEVMENT_FAILED);
    frames(3.0);
    EXPECT_FALSE(DAO::sharedObject()->isSilverAchievmentShared(1));
    // The flag is set directly in the database, so the popup opened next has to take its title
    // from there and not from a post made in this session.
    DAO::sharedObject()->setSilverAchievmentShared(1);
    results->showAchPressed();
    ASSERT_NE(results->getAchPopup(), nullptr);
    EXPECT_EQ(results->getAchPopup()->getShareAchievmentButton()->getTitleForState(stage::ControlState::Normal),
              "Shared");
}

// Silver adds a p to the number of the gold picture. Without an achievement the number plays no
// part.
TEST(AchievmentPicture, ByKindAndNumber)
{
    EXPECT_EQ(AchievmentPopup::pictureFor(GoldAchievment, 7), "achievements/7.png");
    EXPECT_EQ(AchievmentPopup::pictureFor(SilverAchievment, 7), "achievements/7p.png");
    EXPECT_EQ(AchievmentPopup::pictureFor(NoAchievment, 7), "achievements/locked.png");
}

} // namespace
} // namespace resultstest
