// The main menu driven by real touches on the simulation clock: the day it opens
// on, the carousel's snap and ends, starting a day (with the skip question), the
// prompts after a workout and the medals on the cards.

#include "MenuFixture.h"

#include "data/DAO.h"
#include "data/QTraining.h"
#include "engine/QEngine.h"
#include "engine/TrackingSystems.h"
#include "screens/mainmenu/MainMenu.h"
#include "screens/mainmenu/MainMenuView.h"
#include "screens/mainmenu/SlidingMenuCell.h"
#include "screens/runsettings/RunSettingsController.h"
#include "events/NotificationNames.h"
#include "stage/Director.h"
#include "stage/NotificationCenter.h"
#include "stage/Texture2D.h"
#include "ui/PopupController.h"

#include <gtest/gtest.h>

namespace menutest {
namespace {

// Shared helpers for the menu tests. Cards are counted by their place in the carousel, days by
// their index in the plan from 0, so the same card shows another day once the page turns.
class MainMenuTest : public MenuFixture {
protected:
    SlidingMenuCell* card(int i) const { return menuView()->cellAt(i); }
    stage::Point centreCard() const { return centreOf(card(MainMenuView::CentreCard)); }
    // The scroll offset at which the centre card is in the middle. The carousel comes back to it
    // after a page turn as well, because the cards then take on new days.
    float middle() const { return menuView()->secondPointOffset(); }
    // A swipe of this many points (leftwards when negative) that rests before it
    // lifts, so nothing glides; then time for the snap to land.
    void swipe(float points, double hold = 0.3)
    {
        // Starts off the card's centre in y but moves in x alone, so the whole distance counts for
        // the carousel.
        const stage::Point start = centreOf(card(MainMenuView::CentreCard)) + stage::Point(0, 120);
        drag(start, start + stage::Point(points, 0), 0.5, hold);
        frames(1.5);
    }
    std::string achievmentPicture(int i) const
    {
        // A sprite without a texture gives an empty path, so the search for a file name fails as a
        // plain check and not as a crash.
        stage::Texture2D* texture = card(i)->getAchievmentSprite()->getTexture();
        return texture ? texture->getPath() : "";
    }
};

struct DefaultDayCase {
    const char* name;
    // Positions are day indices from 0. A deleted workout is still stored, but its day no longer
    // counts as completed.
    std::vector<std::pair<int, bool>> stored; // position, deleted
    int expectedPage;
};

class DefaultDayTest : public MainMenuTest, public ::testing::WithParamInterface<DefaultDayCase> { };

TEST_P(DefaultDayTest, OpensOnTheDayAfterTheLastCompleted)
{
    // History is stored before the menu opens, since the opening day is chosen from it.
    for (auto [position, deleted] : GetParam().stored)
        storeWorkout(position, deleted);
    openMenu();
    const int page = GetParam().expectedPage;
    EXPECT_EQ(menu()->getCurrentPage(), page);
    EXPECT_EQ(menu()->getDefaultTraining(), page);
    // Read from the store by index, then compared with the card's id and labels, so a right page
    // number with the wrong day on the card still fails.
    QTraining* day = DAO::sharedObject()->getTraining(1, page);
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(card(2)->getWorkoutId(), day->getId());
    EXPECT_EQ(card(2)->getDayLabel()->getString(), std::to_string(day->getDay()) + " DAY");
    EXPECT_EQ(card(2)->getWeekLabel()->getString(), std::to_string(day->getWeek()) + " WEEK");
    EXPECT_FLOAT_EQ(offset(), middle());
    // No card for a day before the first or after the last.
    EXPECT_EQ(card(1)->isVisible(), page > 0);
    EXPECT_EQ(card(3)->isVisible(), page < 26);
}

// With days 0 to 2 done the menu opens on 3; with day 2 deleted it opens on 2 again. When all 27
// are done there is no next day, so it stays on 26.
INSTANTIATE_TEST_SUITE_P(Days, DefaultDayTest,
                         ::testing::Values(DefaultDayCase{"NoHistory", {}, 0},
                                           DefaultDayCase{"FirstThreeDone", {{0, false}, {1, false}, {2, false}}, 3},
                                           DefaultDayCase{"LastOfThreeDeleted", {{0, false}, {1, false}, {2, true}}, 2},
                                           DefaultDayCase{"WholePlanDone",
                                                          [] {
                                                              std::vector<std::pair<int, bool>> all;
                                                              for (int i = 0; i < 27; ++i)
                                                                  all.push_back({i, false});
                                                              return all;
                                                          }(),
                                                          26}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct SnapCase {
    const char* name;
    float swipe; // points; leftwards (towards the next day) when negative
    // A rest lets the speed fall to nothing before the lift, so the distance alone decides.
    double hold; // rest before lifting; none: the carousel glides on
    int pageStep; // the day it lands on, from day 3
};

class SnapTest : public MainMenuTest, public ::testing::WithParamInterface<SnapCase> { };

// A drag takes half a second. Let go without a rest, 90 points move at 180 a second and glide 60
// more: 150 passes the forward limit of 126. A 300 point flick glides 200 more, over one and a
// half pages of 315, and still turns a single page.
TEST_P(SnapTest, LandsOnTheNearestDay)
{
    // Days 0 to 2 done open the menu on day 3, which has neighbours on both sides to land on.
    for (int i = 0; i < 3; ++i)
        storeWorkout(i);
    openMenu();
    ASSERT_EQ(menu()->getCurrentPage(), 3);
    swipe(GetParam().swipe, GetParam().hold);
    EXPECT_EQ(menu()->getCurrentPage(), 3 + GetParam().pageStep);
    EXPECT_FLOAT_EQ(offset(), middle());
    // Both are changed while the carousel settles. If either stayed so, the next swipe would be
    // refused.
    EXPECT_FALSE(menuView()->getAdjustingMenu());
    EXPECT_TRUE(menuView()->getScrollingView()->isTouchEnabled());
    // The centred card always shows the current page's day.
    EXPECT_EQ(card(2)->getWorkoutId(), DAO::sharedObject()->getTraining(1, menu()->getCurrentPage())->getId());
    // Landed, the menu asks for no frame of its own: a window may sleep.
    EXPECT_GT(stage::Director::sharedDirector()->secondsUntilNextTick(), 1.0);
}

// HDPI: a third of a page back (105 points) or four tenths forward (126) turns
// it; a flick's glide (a third of its speed) counts as part of the swipe.
INSTANTIATE_TEST_SUITE_P(Drags, SnapTest,
                         ::testing::Values(SnapCase{"ShortLeftStays", -80, 0.3, 0},
                                           SnapCase{"ShortRightStays", 80, 0.3, 0},
                                           SnapCase{"LongLeftNextDay", -200, 0.3, +1},
                                           SnapCase{"LongRightPreviousDay", 200, 0.3, -1},
                                           SnapCase{"JustPastForwardThreshold", -135, 0.3, +1},
                                           SnapCase{"JustShortOfForwardThreshold", -115, 0.3, 0},
                                           SnapCase{"JustShortOfBackThreshold", 95, 0.3, 0},
                                           SnapCase{"ShortFlickGlidesToTheNextDay", -90, 0, +1},
                                           SnapCase{"LongFlickStopsAtTheNextDay", -300, 0, +1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(MainMenuTest, StopsAtBothEndsOfThePlan)
{
    openMenu();
    // 250 points to the right is far beyond the 105 needed to go back, so what holds the page is
    // the end of the plan, not a short swipe.
    swipe(250);
    EXPECT_EQ(menu()->getCurrentPage(), 0) << "no day before the first";
    EXPECT_FLOAT_EQ(offset(), middle());

    for (int i = 0; i < 27; ++i)
        storeWorkout(i);
    // Opens the menu anew, since the first one chose its day before these workouts were stored.
    openMenu();
    ASSERT_EQ(menu()->getCurrentPage(), 26);
    swipe(-250);
    EXPECT_EQ(menu()->getCurrentPage(), 26) << "no day after the last";
    EXPECT_FLOAT_EQ(offset(), middle());
}

TEST_F(MainMenuTest, EachCardHoldsItsDayAroundTheCentre)
{
    for (int i = 0; i < 3; ++i)
        storeWorkout(i);
    openMenu();
    for (int i = 0; i < MainMenuView::CardCount; ++i) {
        EXPECT_TRUE(card(i)->isVisible()) << i;
        // Card 2 is the centre and shows index 3, so card 0 shows index 1 and card 3 shows index
        // 4.
        EXPECT_EQ(card(i)->getWorkoutId(), DAO::sharedObject()->getTraining(1, 3 + i - 2)->getId()) << i;
    }
}

TEST_F(MainMenuTest, TappingTheNextCardBringsItsDayToTheCentre)
{
    openMenu();
    // The part of the next card that shows beside the centred one.
    tap({460, centreOf(card(3)).y + 100});
    // Time for the carousel to slide one page over and for the cards to take their new days.
    frames(0.5);
    EXPECT_EQ(menu()->getCurrentPage(), 1);
    EXPECT_FLOAT_EQ(offset(), middle());
}

TEST_F(MainMenuTest, ASwipeStartingOnStartDoesNotStartTheDay)
{
    openMenu();
    const stage::Point start = centreOf(card(2)->getStartButton());
    // The press lands on the button, but the movement turns it into a scroll, so the button must
    // not fire. Even with a glide of a third of 60 points a second, 20 more, it stays short of the
    // 126 that would turn the page.
    drag(start, start + stage::Point(-60, 0), 1.0);
    frames(0.6);
    EXPECT_EQ(runSettings(), nullptr);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(menu()->getCurrentPage(), 0);
}

TEST_F(MainMenuTest, StartingTheDueDayOpensRunSettingsForIt)
{
    // With day 0 done, index 1 is due, and it is also the day the menu opens on, so Start asks
    // nothing.
    storeWorkout(0);
    openMenu();
    tap(centreOf(card(2)->getStartButton()));
    frames(0.3);
    ASSERT_NE(runSettings(), nullptr);
    EXPECT_EQ(runSettings()->getTrainingId(), DAO::sharedObject()->getTraining(1, 1)->getId());
    // The menu's scene stays underneath, so leaving the run settings can return to it.
    EXPECT_EQ(stage::Director::sharedDirector()->getScenesCount(), 2u) << "pushed over the menu";
}

TEST_F(MainMenuTest, StartingADayAheadAsksFirst)
{
    openMenu();
    // Two separate swipes, because one swipe turns at most one page. With no history day 0 is due,
    // so index 2 is two days ahead.
    swipe(-200);
    swipe(-200);
    ASSERT_EQ(menu()->getCurrentPage(), 2);
    tap(centreOf(card(2)->getStartButton()));
    PopupController* question = popup();
    ASSERT_NE(question, nullptr);
    // The tag is how the menu later tells which of its dialogs was answered.
    EXPECT_EQ(question->getTag(), MainMenu::MissedWorkoutTag);
    EXPECT_TRUE(question->getView()->getCloseButton()->isVisible());
    // Nothing opens until the question is answered.
    EXPECT_EQ(runSettings(), nullptr);
}

TEST_F(MainMenuTest, ThisWorkoutOpensTheChosenDay)
{
    openMenu();
    swipe(-200);
    swipe(-200);
    // Noted before the question appears, so the check doesn't depend on what the card shows
    // afterwards.
    const long chosen = card(2)->getWorkoutId();
    tap(centreOf(card(2)->getStartButton()));
    ASSERT_NE(popup(), nullptr);
    // In this question the cancel button means "this workout": it goes ahead with the chosen day.
    tap(centreOf(popup()->getView()->getCancelButton()));
    frames(0.3);
    ASSERT_NE(runSettings(), nullptr);
    EXPECT_EQ(runSettings()->getTrainingId(), chosen);
}

TEST_F(MainMenuTest, PlannedWorkoutGoesBackToTheDueDay)
{
    openMenu();
    swipe(-200);
    swipe(-200);
    tap(centreOf(card(2)->getStartButton()));
    ASSERT_NE(popup(), nullptr);
    // The OK button means "planned workout": it closes the question and scrolls back to day 0, but
    // doesn't start it.
    tap(centreOf(popup()->getView()->getOkButton()));
    frames(0.6);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(runSettings(), nullptr);
    EXPECT_EQ(menu()->getCurrentPage(), 0);
    EXPECT_EQ(card(2)->getWorkoutId(), DAO::sharedObject()->getTraining(1, 0)->getId());
    EXPECT_FLOAT_EQ(offset(), middle());
}

TEST_F(MainMenuTest, ComingBackToTheAppReturnsToTheDueDay)
{
    storeWorkout(0);
    openMenu();
    // Day 1 is due after one workout, so two swipes leave the menu on 3, two pages from where it
    // should return.
    swipe(-200);
    swipe(-200);
    ASSERT_EQ(menu()->getCurrentPage(), 3);
    stage::NotificationCenter::shared().postNotification(APP_BECOME_ACTIVE_NOTIFICATION, nullptr);
    // The return is delayed: 0.4 seconds after the notification the page hasn't changed, and 1.4
    // seconds after it the menu has gone back two pages at once.
    frames(0.4);
    EXPECT_EQ(menu()->getCurrentPage(), 3) << "half a second later";
    frames(1.0);
    EXPECT_EQ(menu()->getCurrentPage(), 1);
    EXPECT_FLOAT_EQ(offset(), middle());
    EXPECT_EQ(card(2)->getWorkoutId(), DAO::sharedObject()->getTraining(1, 1)->getId());
}

TEST_F(MainMenuTest, CardsShowTheMedalsOfEarnedDays)
{
    // The third argument decides the medal's picture: 2 gives the plain file and 1 the one with a
    // p after its number.
    storeWorkout(0, false, 2);
    storeWorkout(1, false, 1);
    // Two days are done, so the menu opens on index 2. One page back puts days 0, 1 and 2 on cards
    // 1, 2 and 3.
    openMenu();
    swipe(200); // back to day 1 (index 1) centred: day 0 on the left
    ASSERT_EQ(menu()->getCurrentPage(), 1);
    // The picture's number belongs to the day in the store, so it is read from there and not
    // written out here.
    const int picture0 = DAO::sharedObject()->getTraining(1, 0)->getAchievment();
    const int picture1 = DAO::sharedObject()->getTraining(1, 1)->getAchievment();
    EXPECT_NE(achievmentPicture(1).find("achievements/" + std::to_string(picture0) + ".png"), std::string::npos);
    EXPECT_NE(achievmentPicture(2).find("achievements/" + std::to_string(picture1) + "p.png"), std::string::npos);
    // Day 2 has no workout, so its card shows the locked picture.
    EXPECT_NE(achievmentPicture(3).find("achievements/locked.png"), std::string::npos);
}

TEST_F(MainMenuTest, LockedTipsSayHowTheyOpen)
{
    openMenu();
    swipe(-200);
    swipe(-200);
    // A day ahead of the due one, with no history, has its tips locked. The check comes first so
    // that the tap tests the locked answer and not another one.
    ASSERT_EQ(card(2)->getTipStateVar(), TipStateLocked);
    tap(centreOf(card(2)->getTipsButton()));
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getTag(), MainMenu::TipsLockedTag);
}

struct PromptCase {
    const char* name;
    // Deleted ones are taken from the start: 3 workouts with 1 deleted means day 0 is deleted and
    // days 1 and 2 are kept.
    int workouts; // stored, the first `deleted` of them deleted
    int deleted;
    bool rated;
    bool ratePrompt;
    bool congrats;
};

class AfterWorkoutTest : public MainMenuTest, public ::testing::WithParamInterface<PromptCase> { };

TEST_P(AfterWorkoutTest, AsksForARatingAndCongratulatesAtTheEnd)
{
    const PromptCase& c = GetParam();
    for (int i = 0; i < c.workouts; ++i)
        storeWorkout(i, i < c.deleted);
    if (c.rated)
        DAO::sharedObject()->setRatedApp();
    // Must be set before the menu opens, since the menu looks at it then.
    QEngine::sharedObject()->setJustFinished(true);
    openMenu();
    // Walks all children and not just the first popup, so that one dialog can't hide another and
    // an unwanted one is noticed.
    bool rate = false, congrats = false;
    for (auto& child : menu()->getChildren()) {
        if (auto* p = dynamic_cast<PopupController*>(child.get())) {
            rate = rate || p->getTag() == MainMenu::RatePopupTag;
            congrats = congrats || p->getTag() == MainMenu::CongratsPopupTag;
        }
    }
    EXPECT_EQ(rate, c.ratePrompt);
    EXPECT_EQ(congrats, c.congrats);
    // Opening the menu uses the flag up, so a later opening doesn't ask again after the same
    // workout.
    EXPECT_FALSE(QEngine::sharedObject()->getJustFinished());
    // The store remembers the congratulations exactly when they were shown.
    EXPECT_EQ(DAO::sharedObject()->isCongratsShown(), c.congrats);
}

// The rating is asked for after 3, 6 and 26 stored workouts unless the app is already rated.
// Deleted workouts count too: 3 with 1 deleted still asks. The congratulations need all 27.
INSTANTIATE_TEST_SUITE_P(Prompts, AfterWorkoutTest,
                         ::testing::Values(PromptCase{"SecondWorkout", 2, 0, false, false, false},
                                           PromptCase{"ThirdWorkout", 3, 0, false, true, false},
                                           PromptCase{"ThirdCountsDeleted", 3, 1, false, true, false},
                                           PromptCase{"ThirdButRated", 3, 0, true, false, false},
                                           PromptCase{"SixthWorkout", 6, 0, false, true, false},
                                           PromptCase{"DayBeforeTheLast", 26, 0, true, false, false},
                                           PromptCase{"DayBeforeTheLastUnrated", 26, 0, false, true, false},
                                           PromptCase{"WholePlan", 27, 0, true, false, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(MainMenuTest, CongratulatesOnlyOnce)
{
    for (int i = 0; i < 27; ++i)
        storeWorkout(i);
    QEngine::sharedObject()->setJustFinished(true);
    openMenu();
    ASSERT_TRUE(DAO::sharedObject()->isCongratsShown());
    // Set again because the first opening cleared it. Without this the second menu would have no
    // finished workout to react to, and the test would pass for the wrong reason.
    QEngine::sharedObject()->setJustFinished(true);
    openMenu();
    for (auto& child : menu()->getChildren()) {
        if (auto* p = dynamic_cast<PopupController*>(child.get())) {
            // Checks the tag, not that there is no popup, so another dialog may still be there.
            EXPECT_NE(p->getTag(), MainMenu::CongratsPopupTag);
        }
    }
}

TEST_F(MainMenuTest, RateAnswerLeavesTheStoredFlag)
{
    for (int i = 0; i < 3; ++i)
        storeWorkout(i);
    int rated = 0;
    // Stands in for opening the store page and just counts the requests.
    m_navigator.onRateApp = [&rated] { ++rated; };
    QEngine::sharedObject()->setJustFinished(true);
    openMenu();
    ASSERT_NE(popup(), nullptr);
    tap(centreOf(popup()->getView()->getOkButton()));
    EXPECT_EQ(rated, 1);
    // The menu passes the request on through the navigator but doesn't mark the app as rated
    // itself.
    EXPECT_FALSE(DAO::sharedObject()->isRatedApp());
}

TEST_F(MainMenuTest, SideMenuButtonUsesTheInstalledHandler)
{
    openMenu();
    tap(centreOf(menuView()->getMenuButton())); // nothing installed: only a log line
    MainMenu* shown = nullptr;
    // The handler gets a plain layer. The cast gives null for anything but a MainMenu, so the
    // check below proves that this very menu was handed over.
    m_navigator.onShowSideMenu = [&shown](stage::Layer* m) { shown = dynamic_cast<MainMenu*>(m); };
    tap(centreOf(menuView()->getMenuButton()));
    EXPECT_EQ(shown, menu());
}

// The rewards, promotion and mail calls the menu made, in order, without the
// analytics events.
std::vector<std::string> promotionCalls(const host::Registry& registry)
{
    std::vector<std::string> methods;
    // Keeps calls to the two host classes in the order they were made, so a test can compare the
    // whole sequence at once.
    for (const auto& call : registry.calls())
        if ((call.classPath == TrackingSystems::HostClass || call.classPath == TrackingSystems::MailHostClass)
            && call.method != "logEvent")
            methods.push_back(call.method);
    return methods;
}

TEST_F(MainMenuTest, ComingBackAndClosingMessagesAskTheRewardsProgramme)
{
    // The menu first asks whether there is something to present and presents it only when the
    // answer is yes. Closing the messages leads to the same two calls as coming back to the app.
    const struct {
        const char* notification;
        bool pending;
        std::vector<std::string> calls;
    } cases[] = {
        {APP_BECOME_ACTIVE_NOTIFICATION, false, {"hasAchievmentsToPresent"}},
        {APP_BECOME_ACTIVE_NOTIFICATION, true, {"hasAchievmentsToPresent", "presentAchievment"}},
        {APP_BOY_CLOSED_NOTIFICATION, true, {"hasAchievmentsToPresent", "presentAchievment"}},
    };
    // One menu serves all the cases, so each must leave it ready for the next notification.
    openMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.notification << " " << c.pending);
        // Replaces the answer of the case before, as the key is the same.
        m_registry->addValue(TrackingSystems::HostClass, "hasAchievmentsToPresent", "()Z", c.pending);
        // Drops what the opening or the previous case recorded, leaving just the calls this
        // notification causes.
        m_registry->clearCalls();
        stage::NotificationCenter::shared().postNotification(c.notification, nullptr);
        frames(0.1);
        EXPECT_EQ(promotionCalls(*m_registry), c.calls);
    }
}

TEST_F(MainMenuTest, WelcomeSkipAndTheCongratulationsOkMakeTheirHostCalls)
{
    // The dialog's tag picks the host call, so dialogs built here by hand act like the menu's own
    // without the history that would make them appear.
    const struct {
        int tag;
        std::vector<std::string> calls;
    } cases[] = {
        {MainMenu::WelcomePopupTag, {"showMPointsIntroduction"}},
        {MainMenu::CongratsPopupTag, {"showMoreApps"}},
    };
    openMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // Both dialogs' left (or only) button is the cancel one.
        auto* dialog = PopupController::create("Skip", std::nullopt, "Head", "Text");
        ASSERT_NE(dialog, nullptr);
        dialog->setTag(c.tag);
        // The answer goes to the menu through the delegate. Without it the tap would reach no one
        // who knows the tag.
        dialog->setDelegate(menu());
        menu()->addChild(dialog, 100);
        // One frame before the tap, so the dialog is in the running scene when the touch arrives.
        frames(1.0 / 60);
        m_registry->clearCalls();
        tap(centreOf(dialog->getView()->getCancelButton()));
        EXPECT_EQ(promotionCalls(*m_registry), c.calls);
        // Closed by the answer, so the next case starts with no dialog over the menu.
        EXPECT_EQ(popup(), nullptr);
    }
}

TEST_F(MainMenuTest, WithoutAStoreTheMenuShowsNoDays)
{
    // The shared object is dropped before its file is removed, so the menu that opens next can't
    // go on reading a store that is already loaded.
    DAO::resetForTests();
    std::filesystem::remove(m_dir / "logdb.sqlite");
    openMenu();
    ASSERT_NE(menu(), nullptr);
    // No days means no pages. The menu must still open, with its cards hidden, and not fail on a
    // missing day.
    EXPECT_EQ(menu()->getMaxPages(), 0);
    for (int i = 0; i < MainMenuView::CardCount; ++i)
        EXPECT_FALSE(card(i)->isVisible());
    // Long enough to turn a page if there were one. With none, the page must stay at 0.
    swipe(-200);
    EXPECT_EQ(menu()->getCurrentPage(), 0);
}

} // namespace
} // namespace menutest
