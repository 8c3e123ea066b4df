// Run settings before a workout and as the panel over the run screen: outdoor and
// indoor linked to GPS, the stored settings across a new start, location delivery,
// begin, and the panel leaving the workout's clock running.

#include "MenuFixture.h"

#include "data/DAO.h"
#include "data/QMusicState.h"
#include "engine/QEngine.h"
#include "events/NotificationNames.h"
#include "host/exports/Callbacks.h"
#include "screens/run/TrainingController.h"
#include "screens/runsettings/RunSettingsController.h"
#include "stage/Director.h"
#include "stage/NotificationCenter.h"

#include <gtest/gtest.h>

namespace menutest {
namespace {

const char* const Gps = "com/korvane/utils/GpsUtils";

// The selector's "on" side stands for outdoor and its "off" side for indoor, which is why
// tapIndoor() presses the off button. Each helper fetches the view afresh through view(), because
// open() builds a new scene and a view pointer kept from before would belong to the previous one.
class RunSettingsTest : public MenuFixture {
protected:
    // Dereferences runSettings() directly, so it may be used only while a settings screen is up.
    // Tests that expect the screen to be gone compare runSettings() itself with nullptr.
    RunSettingsView* view() const { return runSettings()->getView(); }
    // One frame is run so that the new scene becomes the running one before it is looked up. The
    // ASSERT ends only this helper, not the test that called it.
    void open(long dayId = 1)
    {
        stage::Director::sharedDirector()->runWithScene(RunSettingsController::scene(dayId));
        frames(1.0 / 60);
        ASSERT_NE(runSettings(), nullptr);
    }
    void tapIndoor() { tap(centreOf(view()->getIndoorSelector()->getOffButton())); }
    void tapOutdoor() { tap(centreOf(view()->getIndoorSelector()->getOnButton())); }
    void tapGps() { tap(centreOf(view()->getGpsSwitch())); }
};

// The link works in both directions: one tap on the selector must move both stored flags and the
// GPS switch. Each half is then read again through a reopened store and a newly built screen.
TEST_F(RunSettingsTest, IndoorTurnsGpsOffAndOutdoorBackOnAcrossARestart)
{
    open();
    ASSERT_TRUE(view()->getIndoorSelector()->isOn());
    ASSERT_TRUE(view()->getGpsSwitch()->isOn());
    tapIndoor();
    frames(0.5);
    EXPECT_FALSE(DAO::sharedObject()->isOutdoor());
    EXPECT_FALSE(DAO::sharedObject()->isGpsOn());
    EXPECT_FALSE(view()->getGpsSwitch()->isOn());
    EXPECT_TRUE(view()->getGpsSwitch()->getOffLabel()->isVisible());

    // The screen is rebuilt after the store is reopened, so the positions checked next come from
    // the stored settings and not from the view that was tapped.
    restartStore();
    open();
    EXPECT_FALSE(view()->getIndoorSelector()->isOn());
    EXPECT_FALSE(view()->getGpsSwitch()->isOn());
    tapOutdoor();
    EXPECT_TRUE(DAO::sharedObject()->isOutdoor());
    EXPECT_TRUE(DAO::sharedObject()->isGpsOn());
    EXPECT_TRUE(view()->getGpsSwitch()->isOn());

    restartStore();
    open();
    EXPECT_TRUE(view()->getIndoorSelector()->isOn());
    EXPECT_TRUE(view()->getGpsSwitch()->isOn());
}

// The link runs one way only: indoor takes GPS off with it, but switching GPS off by hand must
// leave the outdoor setting alone, both now and after a restart.
TEST_F(RunSettingsTest, GpsOffOutdoorsKeepsOutdoor)
{
    open();
    tapGps();
    EXPECT_TRUE(DAO::sharedObject()->isOutdoor());
    EXPECT_FALSE(DAO::sharedObject()->isGpsOn());
    EXPECT_TRUE(view()->getIndoorSelector()->isOn());
    // The whole list of logged events is searched for the name in the first argument, so other
    // events logged before or after this one do not disturb the check.
    bool reported = false;
    for (const auto& call : m_registry->callsTo("com/korvane/utils/TrackingSystems", "logEvent"))
        reported = reported || call.args.at(0).asString() == "GPS_SWITCHED_OFF_FOR_OUTDOOR";
    EXPECT_TRUE(reported);
    restartStore();
    open();
    EXPECT_FALSE(view()->getGpsSwitch()->isOn());
    EXPECT_TRUE(view()->getIndoorSelector()->isOn());
}

TEST_F(RunSettingsTest, OutdoorWithGpsDeliversLocationsUntilClosed)
{
    // An empty scene goes underneath first, because closing pops the settings scene and needs
    // something to return to. open() runs the settings as the only scene and would not give that.
    stage::Director::sharedDirector()->runWithScene(stage::Scene::create());
    frames(1.0 / 60);
    stage::Director::sharedDirector()->pushScene(RunSettingsController::scene(1));
    frames(0.1);
    // Exactly one start and no stop while the screen is up; the matching stop may come only with
    // the close, so the two calls stay paired.
    EXPECT_EQ(callCount(Gps, "startRecievingLocationEvents"), 1);
    EXPECT_EQ(callCount(Gps, "stopRecievingLocationEvents"), 0);
    tap(centreOf(view()->getCloseButton()));
    frames(0.4);
    EXPECT_EQ(callCount(Gps, "stopRecievingLocationEvents"), 1);
    EXPECT_EQ(runSettings(), nullptr) << "popped back to the screen below";
}

TEST_F(RunSettingsTest, IndoorOpensWithoutLocations)
{
    // Both flags are set before the screen is built, because the decision to ask for locations is
    // made when it opens.
    DAO::sharedObject()->setOutdoor(false);
    DAO::sharedObject()->setGpsOn(false);
    open();
    EXPECT_EQ(callCount(Gps, "startRecievingLocationEvents"), 0);
}

TEST_F(RunSettingsTest, MusicRowShowsTheStoredChoice)
{
    open();
    EXPECT_EQ(view()->getSubLabel()->getString(), "NO MUSIC");
    DAO::sharedObject()->updateCurrentMusicState(ShuffleAllMusic);
    // No frame runs between the post and the check, so the row has to change within the
    // notification call itself.
    stage::NotificationCenter::shared().postNotification(MUSIC_STATE_UPDATED, nullptr);
    EXPECT_EQ(view()->getSubLabel()->getString(), "SHUFFLE ALL");
    tap(centreOf(view()->getToMusicButton())); // no selector yet: nothing opens
    EXPECT_NE(runSettings(), nullptr);
}

// Day 4 is used instead of the default 1, so a training id of 4 on the engine can only have come
// from the id given to the scene.
TEST_F(RunSettingsTest, BeginStartsThePlanDayOnTheRunScreen)
{
    int handedOver = 0;
    m_navigator.onHandMusicOver = [&handedOver] { ++handedOver; };
    open(4);
    tap(centreOf(view()->getStartButton()));
    frames(0.4);
    EXPECT_EQ(handedOver, 1);
    EXPECT_EQ(QEngine::sharedObject()->getTrainingId(), 4);
    bool onRunScreen = false;
    // Only the direct children of the running scene are searched, so the run screen's controller
    // has to sit right below its scene.
    for (auto& child : stage::Director::sharedDirector()->getRunningScene()->getChildren())
        onRunScreen = onRunScreen || dynamic_cast<TrainingController*>(child.get());
    EXPECT_TRUE(onRunScreen);
}

TEST_F(RunSettingsTest, PanelOverTheRunScreenKeepsTheWorkoutClockRunning)
{
    // This observer is what moves the workout to running here. It must be registered, and the
    // workout initialized, before startTraining() is called, or the ASSERT on WorkoutRunning
    // further down fails.
    stage::NotificationCenter::shared().addObserver(QEngine::sharedObject(), START_TRAINING_NOTIFICATION,
                                                    [](stage::Ref*) { QEngine::sharedObject()->beginWorkout(); });
    QEngine* engine = QEngine::sharedObject();
    engine->initializeWorkout(1);
    stage::RefPtr<stage::Scene> scene = TrainingController::scene();
    stage::Director::sharedDirector()->runWithScene(scene);
    frames(0.1);
    exports::PlatformUtils::startTraining();
    frames(0.2);
    ASSERT_EQ(engine->getWorkoutState(), WorkoutRunning);
    auto* controller = dynamic_cast<TrainingController*>(scene->getChildren().front().get());
    ASSERT_NE(controller, nullptr);

    tap(centreOf(controller->getView()->getSettingsButton()));
    frames(0.3);
    RunSettingsController* panel = runSettings();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isPanel());
    // The button object still exists but hangs under no parent, so the getter can be used while
    // nothing is shown or touchable.
    EXPECT_EQ(view()->getStartButton()->getParent(), nullptr) << "no begin over a running workout";
    EXPECT_EQ(view()->getToMusicButton()->getParent(), nullptr);

    const int before = engine->getCurrentExerciseDuration();
    frames(5);
    EXPECT_EQ(engine->getWorkoutState(), WorkoutRunning);
    // The duration is a whole number of seconds, so one second is allowed for rounding. With
    // before = 0, five seconds of frames may read 4 or 5, while a clock stopped by the panel would
    // still read 0.
    EXPECT_GE(engine->getCurrentExerciseDuration(), before + 4);
    // GPS has to be tracking at this point, otherwise the false expected after the tap would prove
    // nothing.
    ASSERT_TRUE(engine->getTrackingGPS());
    tapIndoor();
    EXPECT_FALSE(engine->getTrackingGPS()) << "a change takes effect at once";

    tap(centreOf(view()->getCloseButton()));
    frames(0.4);
    EXPECT_EQ(runSettings(), nullptr);
    EXPECT_EQ(engine->getWorkoutState(), WorkoutRunning);
    // The run screen takes touches again: pause works.
    tap(centreOf(controller->getView()->getStartButton()));
    EXPECT_EQ(engine->getWorkoutState(), WorkoutPaused);
}

} // namespace
} // namespace menutest
