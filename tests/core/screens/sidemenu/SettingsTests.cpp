/*
 * Drives the settings screen by simulated touches and checks three things after each: what the DAO
 * stores, what the view shows and which calls reached the host. Most tests open the screen first,
 * seed a value in the DAO, touch a control and read the DAO back. The screen reads the store on
 * entry and writes each change at once, so a newly opened screen shows the last choice. Deleting
 * the logs takes two steps: the button only asks the host, and the exported callback deletes while
 * the settings screen is still open.
 */
#include "SideScreensFixture.h"

#include "data/ConvertingUtils.h"
#include "data/DAO.h"
#include "data/QTraining.h"
#include "data/QTrainingLog.h"
#include "stage/Array.h"
#include "host/exports/Callbacks.h"
#include "host/exports/Handlers.h"
#include "screens/settings/GeneralSettingsController.h"
#include "screens/settings/GeneralSettingsViewHDPI.h"

namespace sidetest {
namespace {

// Host calls are looked up by these class names in slash form, so they must match the names the
// app calls exactly.
const char* const Sounds = "com/korvane/utils/SoundsAndroid";
const char* const Platform = "com/korvane/utils/PlatformUtils";

class SettingsTest : public SideScreensFixture {
protected:
    // Replaces the running scene, so a view taken earlier should not be kept; view() looks it up
    // anew each time.
    GeneralSettingsController* openSettings()
    {
        runScene(GeneralSettingsController::scene());
        return runningLayer<GeneralSettingsController>();
    }
    GeneralSettingsView* view() { return runningLayer<GeneralSettingsController>()->getView(); }
    DAO* dao() { return DAO::sharedObject(); }
    // A running total for the whole test; where several cases share a test, compare with a count
    // taken beforehand.
    int testSounds() { return callCount(Sounds, "playSound"); }
    // The HDPI track: x 86 is level 0, x 386 level 100, at the knob's height.
    static constexpr float TrackY = 620;
    // The track has three points to a level, so level = (x - 86) / 3; x 236 gives 150 / 3 = 50.
    static stage::Point onTrack(float x) { return {x, TrackY}; }
};

TEST_F(SettingsTest, TheKnobAndBarFollowTheLevelFromEmptyToFull)
{
    struct Case {
        int level;
        bool barShown;
        float knobX;
    };
    openSettings();
    for (Case c : {Case{0, false, 86}, Case{50, true, 236}, Case{100, true, 386}}) {
        SCOPED_TRACE(c.level);
        view()->setVolumeLevel(c.level);
        EXPECT_EQ(view()->getVolumeProgress()->isVisible(), c.barShown);
        EXPECT_FLOAT_EQ(view()->getVolumeRoundButton()->getPosition().x, c.knobX);
        // The bar reaches from the track's start to the knob: 0, 150 and 300 points for levels 0,
        // 50 and 100.
        EXPECT_FLOAT_EQ(view()->getVolumeProgress()->getContentSize().width, c.knobX - 86);
    }
}

TEST_F(SettingsTest, DraggingTheKnobStopsAtBothEndsAndIgnoresThePlacesPastThem)
{
    struct Case {
        const char* name;
        std::vector<float> path; // press, moves..., release
        int level;
    };
    // In the last case x 300 gives 214 / 3 = 71.33, stored as 71, and the knob then rests at 86 +
    // 213 = 299 rather than under the finger. Places past an end leave the level at that end, yet
    // a release out there still finishes the drag.
    const Case cases[] = {
        {"middle", {236, 236}, 50},
        {"to the start", {236, 150, 86, 86}, 0},
        {"to the end", {236, 300, 386, 386}, 100},
        {"past the end", {236, 386, 450, 470}, 100},
        {"past the start", {236, 86, 40, 10}, 0},
        {"back onto the track", {236, 450, 300, 300}, 71},
    };
    openSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from 30, a level none of them ends on, so a drag that stored nothing
        // would fail.
        dao()->setVolumeLevel(30);
        const int sounds = testSounds();
        press(onTrack(c.path.front()));
        // Visits only the points between the first and the last. Writing i + 1 < size avoids
        // subtracting from an unsigned size.
        for (size_t i = 1; i + 1 < c.path.size(); ++i)
            move(onTrack(c.path[i]));
        release(onTrack(c.path.back()));
        frames(1.0 / 60);
        EXPECT_EQ(dao()->getVolumeLevel(), c.level);
        EXPECT_EQ(testSounds(), sounds + 1) << "the test cue once, on release";
        EXPECT_FLOAT_EQ(view()->getVolumeRoundButton()->getPosition().x, 86 + 3.0f * c.level);
    }
}

// The press lands right of the track's end at x 386 and 80 points from its height. The later move
// and release are on the track at level 50, so only the starting point can rule them out.
TEST_F(SettingsTest, ATouchThatStartsOffTheTrackNeverMovesTheVolume)
{
    openSettings();
    dao()->setVolumeLevel(30);
    press({400, 700});
    move(onTrack(236));
    release(onTrack(236));
    frames(1.0 / 60);
    EXPECT_EQ(dao()->getVolumeLevel(), 30);
    EXPECT_EQ(testSounds(), 0);
}

TEST_F(SettingsTest, LowerAndHigherMoveBySevenWithinTheRangeAndPlayTheCueAtTheNewVolume)
{
    struct Case {
        int from;
        bool higher;
        int to;
    };
    openSettings();
    // 95 + 7 would be 102 and 3 - 7 would be -4, so both stop at the limit. At 100 the level
    // cannot rise, but the cue still plays.
    for (Case c : {Case{95, true, 100}, Case{100, true, 100}, Case{3, false, 0}, Case{50, false, 43}}) {
        SCOPED_TRACE(c.from);
        // The level is changed behind the open screen, so the buttons must step from the stored
        // level: after the second case the screen shows 100, yet lowering from a stored 3 has to
        // give 0.
        dao()->setVolumeLevel(c.from);
        const int sounds = testSounds();
        tap(centreOf(c.higher ? view()->getVolumeHigherButton() : view()->getVolumeLowerButton()));
        EXPECT_EQ(dao()->getVolumeLevel(), c.to);
        // Fatal, because the next line reads the last call and needs one to exist.
        ASSERT_EQ(testSounds(), sounds + 1);
        // The cue is asked for after the level is stored, so the host plays it at the new volume.
        EXPECT_EQ(lastCall(Sounds, "playSound").args.at(2).asInt(), c.to);
    }
}

TEST_F(SettingsTest, EachSwitchStoresAtOnceAndTheScreenShowsTheStoreOnEntry)
{
    // All three values are set before the screen opens, so the checks that follow test reading and
    // not defaults.
    dao()->setGpsOn(true);
    dao()->setMetricSystem(true);
    dao()->setFacebookAutopost(false);
    openSettings();
    EXPECT_TRUE(view()->isGpsOn());
    EXPECT_TRUE(view()->isMetricSystem());
    EXPECT_FALSE(view()->isFacebookAutopostOn());

    tap(centreOf(view()->getGpsSwitch()));
    EXPECT_FALSE(dao()->isGpsOn());
    // The off half of the selector stands for miles and the on half for kilometres.
    tap(centreOf(view()->getMetricSelector()->getOffButton()));
    EXPECT_FALSE(dao()->isMetricSystem());
    EXPECT_NEAR(ConvertingUtils::metersToKmOrMiles(1609.34), 1.0, 1e-9) << "figures shown from now on are in miles";
    tap(centreOf(view()->getFacebookSwitch()));
    EXPECT_TRUE(dao()->isFacebookAutopost());
    tap(centreOf(view()->getFacebookSwitch()));
    EXPECT_FALSE(dao()->isFacebookAutopost());
    EXPECT_TRUE(dao()->isSuggestedAutopost()) << "switching off still answers the share screen's offer";
    tap(centreOf(view()->getMetricSelector()->getOnButton()));
    EXPECT_TRUE(dao()->isMetricSystem());
    EXPECT_NEAR(ConvertingUtils::metersToKmOrMiles(1609.34), 1.60934, 1e-9);

    // A new screen reads what was stored.
    dao()->setMetricSystem(false);
    openSettings();
    EXPECT_FALSE(view()->isGpsOn());
    EXPECT_FALSE(view()->isMetricSystem());
    EXPECT_FALSE(view()->getMetricSelector()->getOffButton()->isEnabled()) << "the chosen half is the disabled one";
}

TEST_F(SettingsTest, TheConfirmationHandlerIsInstalledAtLoad)
{
    // No screen has been opened here, so the handler cannot depend on one having been built. The
    // cast is needed because the conversion to bool is explicit.
    EXPECT_TRUE(static_cast<bool>(exports::handlers().deleteAllLogs));
}

TEST_F(SettingsTest, DeletingAllLogsAfterTheHostConfirmsEmptiesHistoryAndAchievementsOnly)
{
    completeDays(5);
    // Both files are read after the days are completed, so any later difference comes from the
    // deletion.
    const std::string plan = fileBytes("qtraining.sqlite");
    const std::string tips = fileBytes("tips.sqlite");
    openSettings();
    tap(centreOf(view()->getDeleteAllButton()));
    ASSERT_EQ(callCount(Platform, "confirmDeletingAllLogs"), 1);
    const auto ask = lastCall(Platform, "confirmDeletingAllLogs");
    ASSERT_EQ(ask.args.size(), 3u);
    EXPECT_EQ(ask.args[1].asString(), "Delete");
    EXPECT_EQ(ask.args[2].asString(), "Cancel");
    EXPECT_EQ(dao()->getAllTrainingLogs()->count(), 5u) << "nothing before the host answers";

    // Plays the host's answer, the same entry a confirmed dialog uses.
    exports::PlatformUtils::deleteAllLogs();
    frames(0.1);
    EXPECT_EQ(dao()->getAllTrainingLogs()->count(), 0u);
    EXPECT_EQ(logRows("achievments_recieved"), 0);
    // The number counts from zero, so five completed days give 4 and an empty history gives -1.
    EXPECT_EQ(dao()->getLastCompletedSequenceNumForTrainingWithType(1), -1) << "the plan starts at day 1 again";
    // With nothing completed only the first day's exercises remain open.
    EXPECT_EQ(dao()->getAvailableTipsExercises(1)->count(), 1u);
    EXPECT_EQ(fileBytes("qtraining.sqlite"), plan);
    EXPECT_EQ(fileBytes("tips.sqlite"), tips);
}

TEST_F(SettingsTest, RefusingTheDeletionChangesNothing)
{
    completeDays(5);
    openSettings();
    tap(centreOf(view()->getDeleteAllButton()));
    // The host's cancel makes no callback.
    frames(1.0);
    // A whole second has passed, so a deletion that did not wait for the answer would show by now.
    EXPECT_EQ(dao()->getAllTrainingLogs()->count(), 5u);
    EXPECT_EQ(logRows("achievments_recieved"), 5);
    EXPECT_EQ(dao()->getLastCompletedSequenceNumForTrainingWithType(1), 4);
}

TEST_F(SettingsTest, AConfirmationArrivingAfterTheScreenClosedDeletesNothing)
{
    completeDays(2);
    openSettings();
    tap(centreOf(view()->getDeleteAllButton()));
    // The screen that asked is gone before the answer comes, and the answer must then find nothing
    // to act on.
    openMainMenu();
    exports::PlatformUtils::deleteAllLogs();
    frames(0.1);
    EXPECT_EQ(dao()->getAllTrainingLogs()->count(), 2u);
}

TEST_F(SettingsTest, CloseGoesBackToTheMainMenu)
{
    openSettings();
    tap(centreOf(view()->getCloseButton()));
    // Gives the scene change time to finish before the running layer is looked up.
    frames(0.5);
    EXPECT_EQ(runningLayer<GeneralSettingsController>(), nullptr);
}

} // namespace
} // namespace sidetest
