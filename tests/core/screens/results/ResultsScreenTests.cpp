/*
 * Checks what the results screen shows for stored workouts and what closing it sends out. The
 * tests store stages with chosen kinds, times, distances and points, open the screen on the new
 * log id and compare labels, icons, the host's map state or the recorded posts. Tests that loop
 * over rows keep one database and one host for all rows, so a row must store its own workout or
 * set the option it depends on. Popups move in frame time, which is why frames() stands before
 * some checks.
 */
#include "ResultsFixture.h"

#include "data/DAO.h"
#include "desktop/host/GpsUtilsHost.h"
#include "screens/achievements/AchievmentPopup.h"
#include "screens/results/ResultsController.h"
#include "screens/results/ResultsControllerView.h"
#include "ui/KVLabelTTF.h"
#include "ui/TitledButton.h"

namespace resultstest {
namespace {

using ResultsScreen = ResultsFixture;

// Warm-up and cool-down count as walking, jog and run as running.
const std::vector<StageSpec> MixedStages = {
    {0, 300, 500}, {4, 600, 1500}, {2, 120, 200}, {1, 60, 100}, {3, 300, 400},
};

// One unit system with the exact texts expected in the table, so both rounding and zero padding
// are part of the check.
struct TableCase {
    bool metric;
    const char* figures[3][3]; // running, walking, total: distance, time, pace
    const char* distanceTag;
    const char* paceTag;
};

// Pace comes from the unrounded distance and drops the fraction of a second: 660 s over 1.6 km is
// 412.5 s, shown as 06:52. In miles, 1600 m is 0.9942, so 660 s gives 663.9 s or 11:03; dividing
// by the shown 0.99 would give 11:06. Distances are rounded, and the total is taken from the
// summed metres: 2700 m shows 1.68, although the rows above it add up to 1.67.
TEST_F(ResultsScreen, TableSumsStageKindsByHandInBothUnits)
{
    // Running 1600 m in 660 s, walking 1100 m in 720 s, total 2700 m in 1380 s.
    const TableCase cases[] = {
        {true, {{"1.60", "11:00", "06:52"}, {"1.10", "12:00", "10:54"}, {"2.70", "23:00", "08:31"}}, "KM", "MIN/KM"},
        {false, {{"0.99", "11:00", "11:03"}, {"0.68", "12:00", "17:33"}, {"1.68", "23:00", "13:42"}}, "MI", "MIN/MI"},
    };
    const int id = storeWorkout(MixedStages);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metric ? "metric" : "imperial");
        // Set before the screen opens, since its labels are read straight afterwards. The same
        // workout serves both units, so the stored metres do not change between rows.
        DAO::sharedObject()->setMetricSystem(c.metric);
        ResultsController* results = openResults(id, false);
        ASSERT_NE(results, nullptr);
        ResultsControllerView* view = results->getView();
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                EXPECT_EQ(view->getValueLabel(row, column)->getString(), c.figures[row][column])
                    << "row " << row << " column " << column;
        EXPECT_EQ(view->getTagLabel(0, 0)->getString(), c.distanceTag);
        EXPECT_EQ(view->getTagLabel(2, 2)->getString(), c.paceTag);
        EXPECT_EQ(view->getHeaderLabel()->getString(), "WEEK 2 DAY 3");
    }
}

// The total time is 600 + 300 s, or 15:00. The log itself holds 1800 s and 5000 m with the kind 7
// stage included, so a total copied from the log would read 30:00 and 5.00. The zero distances
// must also give 00:00 and not a division by zero.
TEST_F(ResultsScreen, ZeroDistanceAndUnknownKindsShowZeroPace)
{
    // Indoors: time but no distance; a stage of kind 7 counts nowhere.
    const int id = storeWorkout({{4, 600, 0}, {2, 300, 0}, {7, 900, 5000}});
    ResultsControllerView* view = openResults(id, false)->getView();
    EXPECT_EQ(view->getRunningSpeedLabel()->getString(), "00:00");
    EXPECT_EQ(view->getWalkingSpeedLabel()->getString(), "00:00");
    EXPECT_EQ(view->getTotalDistanceLabel()->getString(), "0.00");
    EXPECT_EQ(view->getTotalDurationLabel()->getString(), "15:00");
}

TEST_F(ResultsScreen, LongRunShowsMinutesPastAnHour)
{
    // 4500 s is 75 minutes exactly; the text has no hours part, so it must not turn into 1:15:00
    // or wrap to 15:00.
    const int id = storeWorkout({{4, 4500, 9000}});
    EXPECT_EQ(openResults(id, false)->getView()->getRunningDurationLabel()->getString(), "75:00");
}

// No log has id 9999 in the new database. The screen is still made, with a null training log, and
// half a second of frames must pass without a medal being recorded, even though it was opened as
// if from a workout.
TEST_F(ResultsScreen, MissingWorkoutGivesAScreenThatCloses)
{
    ResultsController* results = openResults(9999, true);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->getTrainingLog(), nullptr);
    frames(0.5);
    EXPECT_EQ(rowCount("achievments_recieved"), 0);
}

// Points are counted over the whole workout: two in one stage and one in the next are enough,
// while two in all are not. The row with a map comes first, so the rows after it also show that
// the earlier map does not stay up.
TEST_F(ResultsScreen, MapLoadsWithMoreThanTwoPointsElseNoMapPicture)
{
    const std::pair<double, double> a{52.0, 13.0}, b{52.001, 13.0}, c{52.001, 13.002};
    struct Case {
        std::vector<StageSpec> stages;
        bool map;
    } cases[] = {
        {{{4, 60, 100, {a, b}}, {2, 60, 100, {c}}}, true},
        {{{4, 60, 100, {a, b}}}, false},
        {{{4, 60, 100}}, false},
    };
    for (auto& wanted : cases) {
        const int id = storeWorkout(wanted.stages);
        ResultsController* results = openResults(id, false);
        const auto& map = desktop::GpsUtilsHost::shared().map();
        EXPECT_EQ(map.shown, wanted.map);
        EXPECT_EQ(results->getView()->getNoMapLabel()->isVisible(), !wanted.map);
        if (wanted.map) {
            // An ASSERT, because the checks below index into the points and must not run on a
            // shorter list.
            ASSERT_EQ(map.points.size(), 3u);
            // The store keeps no kind: the screen stamps each point with its stage's.
            EXPECT_EQ(map.points[0].exerciseType, 4);
            EXPECT_EQ(map.points[2].exerciseType, 2);
        }
    }
}

// While the medal is up the host's map is hidden and a sprite in the scene stands in for it. Once
// the popup has gone, the map must be visible again and the sprite released.
TEST_F(ResultsScreen, PopupCoversTheMapWithItsStillAndUncoversIt)
{
    const int id = storeWorkout({{4, 60, 100, {{52.0, 13.0}, {52.001, 13.0}, {52.001, 13.002}}}}, 80);
    ResultsController* results = openResults(id, true);
    ASSERT_NE(results->getAchPopup(), nullptr);
    // A reference to the host's live state, not a copy, so the same name shows the change after
    // the frames below.
    const auto& map = desktop::GpsUtilsHost::shared().map();
    EXPECT_FALSE(map.visible);
    ASSERT_NE(results->getView()->getMapSprite(), nullptr);
    EXPECT_TRUE(results->getView()->getMapSprite()->getParent());
    frames(5.0); // in, three seconds up, out
    EXPECT_EQ(results->getAchPopup(), nullptr);
    EXPECT_TRUE(map.visible);
    EXPECT_EQ(results->getView()->getMapSprite(), nullptr);
    // Exactly one call over the popup's whole life: neither its coming nor its going may ask a
    // second time.
    EXPECT_EQ(callCount("com/korvane/utils/TrackingSystems", "hasAchievmentsToPresent"), 1);
}

TEST_F(ResultsScreen, ButtonTitlesCarryTheirShadowsAndKeepToTheirBoxes)
{
    const int id = storeWorkout({{4, 60, 100}}, 100);
    ResultsController* results = openResults(id, true);
    ASSERT_NE(results->getAchPopup(), nullptr);
    frames(1.2); // the popup's share button shows once it is in
    // An empty max skips the box check for that button; the shadow checks run for all three.
    struct Case {
        const char* name;
        stage::Button* button;
        stage::Color3B shadow;
        uint8_t opacity;
        std::optional<stage::Size> max;
    } cases[] = {
        {"close", results->getView()->getCloseButton(), stage::Color3B::black(), TitledButton::ShadowOpacity,
         stage::Size{80, 45}},
        // Its box is narrowed to clear the icons; only its shadow is asked here.
        {"share", results->getView()->getShareButton(), {94, 177, 51}, 255, std::nullopt},
        {"achievement share", results->getAchPopup()->getShareAchievmentButton(), stage::Color3B::black(),
         TitledButton::ShadowOpacity, stage::Size{90, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* title = dynamic_cast<KVLabelTTF*>(c.button->getTitleLabel());
        ASSERT_NE(title, nullptr) << "a fitted title";
        if (c.max) {
            ASSERT_TRUE(title->getMaxSize());
            EXPECT_EQ(*title->getMaxSize(), *c.max);
        }
        stage::Label* shadow = title->getShadowLabel();
        ASSERT_NE(shadow, nullptr);
        // The shadow hangs on the button and not on the title, so its position, text and draw
        // order have to be kept in step with the title; the checks below compare them one by one.
        EXPECT_EQ(shadow->getParent(), c.button);
        EXPECT_EQ(shadow->getColor(), c.shadow);
        EXPECT_EQ(shadow->getOpacity(), c.opacity);
        EXPECT_EQ(shadow->getString(), title->getString());
        EXPECT_TRUE(shadow->isVisible());
        EXPECT_EQ(shadow->getPosition(), title->getPosition() + stage::Point(0, -1));
        EXPECT_LT(shadow->getZOrder(), title->getZOrder()) << "drawn under its title";
    }
}

// An icon not yet shared stands on the left, from x 75, and a shared one on the right, ending at
// 405. With just Facebook shared, its icon goes to 405 and Twitter moves up to 75; with both
// shared they stand at 355 and 405, and the button is disabled because nothing is left to share.
TEST_F(ResultsScreen, ShareIconsSitByWhatWasShared)
{
    struct Case {
        bool facebook, twitter;
        float fbX, twX;
        bool enabled;
    } cases[] = {
        {false, false, 75, 125, true},
        {true, false, 405, 75, true},
        {false, true, 75, 405, true},
        {true, true, 355, 405, false},
    };
    for (const auto& c : cases) {
        // Sharing is recorded by log id, so a new workout for each row starts with neither network
        // marked.
        const int id = storeWorkout({{4, 60, 100}});
        if (c.facebook)
            DAO::sharedObject()->setLogSocialShared(id, SocialNetworkFacebook);
        if (c.twitter)
            DAO::sharedObject()->setLogSocialShared(id, SocialNetworkTwitter);
        ResultsControllerView* view = openResults(id, false)->getView();
        SCOPED_TRACE(testing::Message() << c.facebook << c.twitter);
        EXPECT_FLOAT_EQ(view->getFBSprite()->getPositionX(), c.fbX);
        EXPECT_FLOAT_EQ(view->getTWSprite()->getPositionX(), c.twX);
        EXPECT_EQ(view->getShareButton()->isEnabled(), c.enabled);
    }
}

// The hooks take the place of the navigator's own posting and write down the calls. The comparison
// covers order as well as content: Facebook first, then the authorized service. The same settings
// hold for both passes, so the empty list from the history is due to fromWorkout alone.
TEST_F(ResultsScreen, CloseFromWorkoutPostsOnlyWhereDueAndFromHistoryNothing)
{
    std::vector<std::string> posted;
    m_navigator.onPostTrainingEnd = [&](QTrainingLog*) { posted.push_back("facebook"); };
    m_navigator.onPublish
        = [&](SocialNetworksTypes service, QTrainingLog*) { posted.push_back("service " + std::to_string(service)); };
    DAO* dao = DAO::sharedObject();
    dao->setFacebookAutopost(true);
    dao->setSocialNetworkAuthorized(SocialNetworkFitbit);
    for (bool fromWorkout : {false, true}) {
        posted.clear();
        const int id = storeWorkout({{4, 60, 100}});
        ResultsController* results = openResults(id, fromWorkout);
        // Long enough for a medal to come and go, so that the back press reaches the results
        // screen and not a popup.
        frames(5.0);
        results->backPressed();
        const std::vector<std::string> expected
            = fromWorkout ? std::vector<std::string>{"facebook", "service 3"} : std::vector<std::string>{};
        EXPECT_EQ(posted, expected);
        EXPECT_FALSE(desktop::GpsUtilsHost::shared().map().shown);
    }
}

} // namespace
} // namespace resultstest
