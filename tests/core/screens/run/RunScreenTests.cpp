// The run screen driven as a runner drives it: the countdown, the centre button,
// the stage buttons, the finish question, the lock and its slider, and the move to
// the results; with the progress bar, the dial and the texts checked on the way.

#include "RunScreenFixture.h"

#include "data/DAO.h"
#include "data/ExerciseTypes.h"
#include "data/LocalizedText.h"
#include "data/QTrainingLog.h"
#include "data/TextFormat.h"
#include "engine/QEngine.h"
#include "engine/QGPS.h"
#include "host/exports/Callbacks.h"
#include "screens/run/SlideUnlockView.h"
#include "screens/run/TrainingController.h"
#include "screens/run/TrainingView.h"
#include "stage/Director.h"
#include "stage/NineSlice.h"
#include "stage/Scene.h"
#include "stage/SimulationClock.h"
#include "ui/PopupController.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace runtest {
namespace {

// Drives a real run screen by touches and simulated time, then compares what the widgets show with
// the state of the engine, the calls that reached the host and the rows that were stored. A test
// opens the screen, starts the workout where it needs one, and alternates taps with frames(),
// which takes simulated seconds. The widgets are brought up to date by a refresh every tenth of a
// second, so a check on a refreshed widget comes after at least 0.1 s of frames. Checks placed
// directly after a tap cover what the press does by itself.
const char* const PlatformUtilsClass = "com/korvane/utils/PlatformUtils";
const char* const ImageUtilsClass = "com/korvane/utils/ImageUtils";

// Null when the controller is null, when no child has the tag, or when the tagged child is not a
// popup, so a test can use the same call to prove that no question is open.
PopupController* finishQuestion(TrainingController* controller)
{
    return controller ? dynamic_cast<PopupController*>(controller->getChildByTag(TrainingController::FinishQuestionTag))
                      : nullptr;
}

// A missing label reads as "(none)", so the comparison fails with a readable message instead of
// dereferencing null.
std::string text(KVLabelTTF* label) { return label ? label->getString() : "(none)"; }

// Both the sprite and its texture may be null. The empty path then matches none of the picture
// names the tests look for.
std::string texturePath(stage::Sprite* sprite)
{
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
}

// The pictures are compared by the end of their path, so the folders before "main-run/" do not
// matter.
bool endsWith(const std::string& s, const std::string& tail)
{
    // The length test has to come first: the sizes are unsigned, so with a shorter s the
    // subtraction would wrap to a huge position and compare() would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Gives each test the same day of four stages: 300 + 60 + 300 + 300 = 960 s. The expected values
// below are worked out from these lengths (16 minutes, a last stage number of 4, marks at 300, 360
// and 660 s), so changing the day means recalculating them. Some tests call TearDown() and SetUp()
// themselves to begin each case afresh; the calls are paired so that the final TearDown() still
// has a fixture to take down.
class RunScreen : public RunScreenFixture {
protected:
    void SetUp() override
    {
        RunScreenFixture::SetUp();
        makeDay(
            {{ExerciseTypeWarmUp, 300}, {ExerciseTypeRun, 60}, {ExerciseTypeWalk, 300}, {ExerciseTypeCoolDown, 300}});
    }
};

// The entering time stays 0 while the screen moves in, and the host is asked to count down only
// once it is set. The digits are then measured from that time. Reaching 0 does not start the
// workout; the engine stays in WorkoutNotStarted until startWorkout().
TEST_F(RunScreen, CountdownShowsThreeUntilShownThenCountsToZeroAndWaitsForTheHost)
{
    openScreen();
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(text(view()->getTimeLabel()), "3");
    EXPECT_EQ(controller()->getEnteringTime(), 0);
    EXPECT_EQ(callCount(PlatformUtilsClass, "startCountdown"), 0);
    frames(0.3); // the move-in is over
    ASSERT_NE(controller()->getEnteringTime(), 0);
    // Asserted rather than expected, because the next check indexes the first recorded call.
    ASSERT_EQ(callCount(PlatformUtilsClass, "startCountdown"), 1);
    EXPECT_EQ(m_registry->callsTo(PlatformUtilsClass, "startCountdown")[0].args[0].asInt(),
              DAO::sharedObject()->getVolumeLevel());

    // Steps are given relative to the moment the screen was shown, and each wait is only what is
    // left until then. For the step at 2.05 after the one at 1.05, about one second is run, so
    // small overshoots of the frames do not add up.
    const double entered = controller()->getEnteringTime();
    struct Step {
        double at;
        const char* shown;
    };
    // The samples lie 0.05 s past each whole second, clear of the change itself. The one at 6 s
    // proves that the count stops at 0.
    for (Step step : {Step{0.5, "3"}, Step{1.05, "2"}, Step{2.05, "1"}, Step{3.05, "0"}, Step{6.0, "0"}}) {
        frames(entered + step.at - stage::SimulationClock::shared().now());
        EXPECT_EQ(text(view()->getTimeLabel()), step.shown) << step.at << " s after the screen was shown";
    }
    EXPECT_EQ(engine()->getWorkoutState(), WorkoutNotStarted);
    startWorkout();
    EXPECT_EQ(text(view()->getTimeLabel()), "05:00");
}

// ● shown, ○ hidden, for each state of the engine.
TEST_F(RunScreen, ElementsShowByWorkoutState)
{
    // One row of the table holds what must be visible in one state. For the next button, the flag
    // covers both being visible and being enabled; for the others, visibility only. A null picture
    // skips the picture check, as in the finished state, where the icon is hidden.
    openScreenAtOnce();
    struct Expect {
        const char* state;
        bool stageName, numbers, next, previous, lock, end, stateIcon;
        const char* statePicture;
    };
    auto check = [&](const Expect& e) {
        TrainingView* v = view();
        SCOPED_TRACE(e.state);
        EXPECT_EQ(v->getCurrentActionLabel()->isVisible(), e.stageName);
        EXPECT_EQ(v->getCurrentModeIcon()->isVisible(), e.stageName);
        EXPECT_EQ(v->getOfLabel()->isVisible(), e.numbers);
        EXPECT_EQ(v->getCurExerciseLabel()->isVisible(), e.numbers);
        EXPECT_EQ(v->getTotalExerciseLabel()->isVisible(), e.numbers);
        EXPECT_EQ(v->getNextExerciseButton()->isVisible(), e.next);
        EXPECT_EQ(v->getNextExerciseButton()->isEnabled(), e.next);
        EXPECT_EQ(v->getPreviousExerciseButton()->isVisible(), e.previous);
        EXPECT_EQ(v->getLockButton()->isVisible(), e.lock);
        EXPECT_EQ(v->getEndButton()->isVisible(), e.end);
        EXPECT_EQ(v->getWorkoutStateIcon()->isVisible(), e.stateIcon);
        if (e.statePicture) {
            EXPECT_TRUE(endsWith(texturePath(v->getWorkoutStateIcon()), e.statePicture))
                << texturePath(v->getWorkoutStateIcon());
        }
    };
    // The state icon is hidden before the start, yet its picture is already checked.
    check({"not started", false, false, false, false, false, true, false, "main-run/play.png"});
    EXPECT_TRUE(view()->getStartButton()->isEnabled());

    startWorkout();
    check({"running, first stage", true, true, true, false, true, true, true, "main-run/pause.png"});
    // Moves to the second stage, the first one in which the previous button may show.
    tap(centreOf(view()->getNextExerciseButton()));
    frames(0.2);
    check({"running, second stage", true, true, true, true, true, true, true, "main-run/pause.png"});

    tap(centreOf(view()->getStartButton()));
    frames(0.2);
    ASSERT_EQ(engine()->getWorkoutState(), WorkoutPaused);
    check({"paused", true, true, true, true, true, true, true, "main-run/play.png"});

    tap(centreOf(view()->getStartButton()));
    frames(0.2);
    EXPECT_EQ(engine()->getWorkoutState(), WorkoutRunning);
    // From the second stage, the three presses lead to the third, to the fourth and past the end,
    // which finishes the workout. The frames in between are needed because a pressed stage button
    // stays disabled until the next refresh.
    for (int i = 0; i < 3; ++i) {
        tap(centreOf(view()->getNextExerciseButton()));
        frames(0.2);
    }
    ASSERT_EQ(engine()->getWorkoutState(), WorkoutFinished);
    check({"finished", true, true, false, false, true, true, false, nullptr});
    EXPECT_FALSE(view()->getStartButton()->isEnabled());
    EXPECT_EQ(text(view()->getCurExerciseLabel()), "4") << "the last number stays after the last stage";
}

// Watches the first stage over several refreshes, then goes to the second stage and back, so the
// button must also be hidden again when the first stage is re-entered.
TEST_F(RunScreen, PreviousStageButtonNeverShowsInTheFirstStage)
{
    openScreenAtOnce();
    startWorkout();
    stage::Button* previous = view()->getPreviousExerciseButton();
    for (double t = 0; t < 2; t += 0.5) {
        frames(0.5);
        EXPECT_FALSE(previous->isVisible());
    }
    tap(centreOf(view()->getNextExerciseButton()));
    // Checked with no frames after the tap, since the following refresh enables the button again;
    // 0.15 s is enough for one.
    EXPECT_FALSE(view()->getNextExerciseButton()->isEnabled()) << "a pressed stage button waits for the refresh";
    frames(0.15);
    EXPECT_TRUE(view()->getNextExerciseButton()->isEnabled());
    ASSERT_TRUE(previous->isVisible());
    EXPECT_EQ(text(view()->getCurExerciseLabel()), "2");
    tap(centreOf(previous));
    frames(0.15);
    EXPECT_EQ(engine()->getcurrentExercise(), 0);
    EXPECT_FALSE(previous->isVisible());
    EXPECT_EQ(text(view()->getCurExerciseLabel()), "1");
}

// Asking pauses the workout at once. "No" removes the question and clears the finish flag but does
// not resume, and "Yes" finishes, stores one row and passes the id of that log to the navigator.
// The popup's ok button carries "No" and its cancel button "Yes", so the two calls below read the
// opposite way round from their names.
TEST_F(RunScreen, FinishQuestionNoKeepsThePauseAndYesStoresAndOpensTheResults)
{
    int resultsFor = -2;
    // Stands in for the results screen with an empty scene and notes the id it was opened for.
    m_navigator.onResults = [&resultsFor](long id, const SaveOutcome&) {
        resultsFor = id;
        return stage::Scene::create();
    };
    openScreenAtOnce();
    startWorkout();
    frames(20);
    tap(centreOf(view()->getEndButton()));
    EXPECT_EQ(engine()->getWorkoutState(), WorkoutPaused);
    PopupController* question = finishQuestion(controller());
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(view()->getIsFinishScheduled());

    // A second press while asking does not stack a second question.
    int popups = 0;
    // The popups are counted by type and not by tag, because a lookup by tag returns a single
    // child and would not reveal a second one.
    tap(centreOf(view()->getEndButton()));
    for (auto& child : controller()->getChildren())
        popups += dynamic_cast<PopupController*>(child.get()) != nullptr;
    EXPECT_EQ(popups, 1);

    question->okButtonPressed(); // "No"
    frames(0.2);
    EXPECT_EQ(finishQuestion(controller()), nullptr);
    EXPECT_FALSE(view()->getIsFinishScheduled());
    EXPECT_EQ(engine()->getWorkoutState(), WorkoutPaused);
    EXPECT_EQ(rowCount("traininglog"), 0);

    tap(centreOf(view()->getEndButton()));
    question = finishQuestion(controller());
    ASSERT_NE(question, nullptr) << "the end button works again after No";
    question->cancelButtonPressed(); // "Yes"
    EXPECT_EQ(engine()->getWorkoutState(), WorkoutFinished);
    EXPECT_EQ(rowCount("traininglog"), 1);
    EXPECT_EQ(resultsFor, engine()->getTrainingLog()->getId());
    frames(0.3);
    EXPECT_EQ(controller(), nullptr) << "the run screen is replaced";
}

// Before the start there is nothing to ask about or to store: the end button finishes the engine
// directly, the screen goes away and the results are not opened. A late start signal from the host
// must leave the finished engine alone.
TEST_F(RunScreen, EndBeforeTheStartGoesBackToTheMenuAndStoresNothing)
{
    bool results = false;
    m_navigator.onResults = [&results](long, const SaveOutcome&) {
        results = true;
        return stage::Scene::create();
    };
    openScreenAtOnce();
    tap(centreOf(view()->getEndButton()));
    EXPECT_EQ(engine()->getWorkoutState(), WorkoutFinished);
    frames(0.5);
    EXPECT_EQ(controller(), nullptr);
    EXPECT_FALSE(results);
    EXPECT_EQ(rowCount("traininglog"), 0);
    // The host's countdown ending later starts nothing.
    exports::PlatformUtils::startTraining();
    frames(0.2);
    EXPECT_EQ(engine()->getWorkoutState(), WorkoutFinished);
}

// The log is stored as soon as the engine finishes, while the results wait about one second. With
// the screen locked that second counts from the unlocking, however long ago the workout ended.
TEST_F(RunScreen, NaturalEndOpensTheResultsOneSecondLaterOrOneSecondAfterUnlocking)
{
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        // Each pass needs an unfinished workout and an empty log, hence a new fixture. The
        // navigator's handler is set after it.
        TearDown();
        SetUp();
        int opened = 0;
        m_navigator.onResults = [&opened](long, const SaveOutcome&) {
            ++opened;
            return stage::Scene::create();
        };
        openScreenAtOnce();
        startWorkout();
        // Skips to the last stage, which is then left to run out on the clock, so that the end
        // comes from the engine and not from a press.
        for (int i = 0; i < 3; ++i) {
            tap(centreOf(view()->getNextExerciseButton()));
            frames(0.2);
        }
        if (locked)
            tap(centreOf(view()->getLockButton()));
        // Runs frame by frame so that the loop stops within one frame of the end; a coarser step
        // would blur the one-second wait measured next. The bound of 310 simulated seconds covers
        // the 300 s stage and keeps a workout that does not finish from looping forever.
        for (int i = 0; i < 310 * 60 && engine()->getWorkoutState() != WorkoutFinished; ++i)
            frames(1.0 / 60);
        ASSERT_EQ(engine()->getWorkoutState(), WorkoutFinished);
        EXPECT_EQ(rowCount("traininglog"), 1);
        // Nothing may have opened at 0.85 s, and the later 0.35 s brings the total to 1.2 s, so
        // the opening must fall between the two.
        frames(0.85);
        EXPECT_EQ(opened, 0);
        if (locked) {
            frames(5);
            EXPECT_EQ(opened, 0) << "a locked screen waits";
            // The slider is the last child of the blocking node while the screen is locked.
            auto* slider = dynamic_cast<SlideUnlockView*>(view()->getBlockingNode()->getChildren().back().get());
            ASSERT_NE(slider, nullptr);
            // Unlocks without a drag; the wait starts again from here, so another 0.85 s must
            // still open nothing.
            slider->shouldUnLock();
            frames(0.85);
            EXPECT_EQ(opened, 0);
        }
        frames(0.35);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(rowCount("traininglog"), 1) << "stored once";
    }
}

// Taps on five controls under the lock must change neither the stage nor the state, nor open the
// question. Dragging the knob to its end then empties the blocking node and calls preventAutolock
// a second time, with false.
TEST_F(RunScreen, LockLeavesOnlyTheSliderTouchable)
{
    openScreenAtOnce();
    startWorkout();
    tap(centreOf(view()->getLockButton()));
    ASSERT_TRUE(view()->getIsLocked());
    EXPECT_EQ(callCount(PlatformUtilsClass, "preventAutolock"), 1);
    EXPECT_FALSE(view()->getWorkoutStateIcon()->isVisible());
    frames(0.3);
    EXPECT_FALSE(view()->getWorkoutStateIcon()->isVisible()) << "the refresh keeps it hidden while locked";

    // The casts give the braced list one element type, which the loop needs in order to deduce it
    // from different widget classes.
    for (stage::Node* control :
         {static_cast<stage::Node*>(view()->getEndButton()), static_cast<stage::Node*>(view()->getStartButton()),
          static_cast<stage::Node*>(view()->getNextExerciseButton()),
          static_cast<stage::Node*>(view()->getMusikButton()), static_cast<stage::Node*>(view()->getLockButton())}) {
        tap(centreOf(control));
        frames(0.2);
    }
    EXPECT_EQ(finishQuestion(controller()), nullptr);
    EXPECT_EQ(engine()->getWorkoutState(), WorkoutRunning);
    EXPECT_EQ(engine()->getcurrentExercise(), 0);

    auto* slider = dynamic_cast<SlideUnlockView*>(view()->getBlockingNode()->getChildren().back().get());
    ASSERT_NE(slider, nullptr);
    SlideUnlockButton* knob = slider->getSlideButton();
    const stage::Point start = centreOf(knob);
    // The drag goes 40 points beyond the full travel so that rounding cannot leave the knob short
    // of the end. The blocking node is empty afterwards, so slider and knob are not used again.
    const float travel = slider->getEndCoordinate() - slider->getStartCoordinate();
    drag(start, {start.x + travel + 40, start.y});
    EXPECT_FALSE(view()->getIsLocked());
    EXPECT_TRUE(view()->getBlockingNode()->getChildren().empty());
    ASSERT_EQ(callCount(PlatformUtilsClass, "preventAutolock"), 2);
    EXPECT_FALSE(m_registry->callsTo(PlatformUtilsClass, "preventAutolock")[1].args[0].asBool());

    frames(0.2);
    EXPECT_TRUE(view()->getWorkoutStateIcon()->isVisible());
    tap(centreOf(view()->getEndButton()));
    EXPECT_NE(finishQuestion(controller()), nullptr) << "touches work again";
}

// Covers both sides of a failed unlock: a release one point before the end keeps the lock, and the
// way back takes time in proportion to the distance, 0.25 s from the middle. The unlock text fades
// as the knob moves and is fully opaque again once it is back.
TEST_F(RunScreen, KnobReleasedShortOfTheEndSlidesBackInProportionalTime)
{
    openScreenAtOnce();
    startWorkout();
    tap(centreOf(view()->getLockButton()));
    auto* slider = dynamic_cast<SlideUnlockView*>(view()->getBlockingNode()->getChildren().back().get());
    ASSERT_NE(slider, nullptr);
    SlideUnlockButton* knob = slider->getSlideButton();
    const float restX = knob->getPositionX();
    EXPECT_EQ(restX, knob->minimumX());
    const stage::Point grip = centreOf(knob);

    // One point short of the end.
    drag(grip, {grip.x + (knob->maximumX() - restX) - 1, grip.y});
    EXPECT_TRUE(view()->getIsLocked());
    // Read before any frame has run, so the knob is still where the drag left it.
    EXPECT_NEAR(knob->getPositionX(), knob->maximumX() - 1, 0.01);

    // From the middle of the track the way back takes 0.25 s.
    frames(1);
    ASSERT_EQ(knob->getPositionX(), restX);
    // The middle is given for the knob's image, while the knob's own position is set by the drag.
    // Subtracting imageX converts one to the other, and subtracting restX as well gives the
    // distance the finger has to move.
    const float middle = (slider->getStartCoordinate() + slider->getEndCoordinate()) / 2;
    const float imageX = knob->getButImage()->getPositionX();
    const stage::Point grip2 = centreOf(knob);
    press(grip2);
    // The texts fade by where the knob was before each move.
    move({grip2.x + (middle - imageX - restX) / 2, grip2.y});
    EXPECT_EQ(slider->getSlideUnlockLabel()->getOpacity(), 255);
    move({grip2.x + (middle - imageX - restX), grip2.y});
    EXPECT_NEAR(knob->getPositionX(), middle - imageX, 0.01);
    EXPECT_NEAR(knob->slideBackDuration(), 0.25f, 1e-4);
    EXPECT_LT(slider->getSlideUnlockLabel()->getOpacity(), 255);
    release(grip2);
    // The two waits bracket the 0.25 s: still moving at 0.2 s, at rest by 0.3 s.
    frames(0.2);
    EXPECT_GT(knob->getPositionX(), restX) << "still on the way back after 0.2 s";
    frames(0.1);
    EXPECT_EQ(knob->getPositionX(), restX);
    EXPECT_EQ(slider->getSlideUnlockLabel()->getOpacity(), 255);
    EXPECT_TRUE(view()->getIsLocked());
}

// Marks stand between stages from the beginning, while a coloured segment appears only for a stage
// already passed. Both are placed from the running sum of the stage lengths over the whole 960 s.
TEST_F(RunScreen, BoundaryMarksAndSegmentsFollowTheStageTimes)
{
    openScreenAtOnce();
    std::vector<float> marks;
    for (auto& child : view()->getProgressNode()->getChildren())
        if (child->getTag() == TrainingView::BoundaryTag) {
            marks.push_back(child->getPositionX());
            EXPECT_EQ(child->getPositionY(), 571);
        }
    // The sums are 300, 360 and 660 s; the end of the day gets no mark. The arithmetic is in whole
    // numbers: 406 x 300 / 960 is 126.875, cut to 126, which gives 162.
    EXPECT_EQ(marks, (std::vector<float>{36 + 406 * 300 / 960, 36 + 406 * 360 / 960, 36 + 406 * 660 / 960}));
    EXPECT_EQ(marks, (std::vector<float>{162, 188, 315}));
    ASSERT_NE(view()->getStatusSprites(), nullptr);
    EXPECT_TRUE(view()->getStatusSprites()->empty());

    startWorkout();
    frames(300.2); // the warm-up ends on the clock
    ASSERT_EQ(engine()->getcurrentExercise(), 1);
    auto* segments = view()->getStatusSprites();
    ASSERT_EQ(segments->count(), 1u);
    auto* yellow = dynamic_cast<stage::NineSlice*>(segments->at(0));
    ASSERT_NE(yellow, nullptr);
    EXPECT_TRUE(endsWith(yellow->getTexture()->getPath(), "main-run/progress-yellow-begin.png"));
    EXPECT_EQ(yellow->getPositionX(), 36);
    EXPECT_EQ(yellow->getPositionY(), 571);
    EXPECT_EQ(yellow->getPreferredSize().width, 127); // (int)(36 + 407 x 300 / 960) - 36
    EXPECT_EQ(yellow->getParent(), view()->getProgressNode());

    tap(centreOf(view()->getNextExerciseButton()));
    ASSERT_EQ(segments->count(), 2u);
    // The second segment begins where the first one ends, 36 + 127 = 163.
    EXPECT_EQ(segments->at(1)->getPositionX(), 163);
    EXPECT_TRUE(endsWith(dynamic_cast<stage::NineSlice*>(segments->at(1))->getTexture()->getPath(),
                         "main-run/progress-red-mid.png"));
    frames(0.2);
    tap(centreOf(view()->getPreviousExerciseButton()));
    EXPECT_EQ(segments->count(), 1u) << "going back redraws for the new stage";
    // The segments are counted in the node tree too, since a sprite dropped from the array but
    // left under the progress node would still be drawn.
    int inTree = 0;
    for (auto& child : view()->getProgressNode()->getChildren())
        inTree += child->getTag() != TrainingView::BoundaryTag;
    EXPECT_EQ(inTree, 1);
}

// The host draws the ring, so the screen asks again only when the stage kind or the whole degree
// differs from the last picture. In a 300 s stage one second is 1.2 degrees: after 0.5 s the
// degree is still 0, after 1.5 s it is 1, which makes one new call.
TEST_F(RunScreen, DialAsksTheHostOnlyWhenKindOrDegreeChanges)
{
    openScreenAtOnce();
    startWorkout();
    const int before = callCount(ImageUtilsClass, "getArcedImage");
    frames(0.5); // five refreshes inside the same degree of a 300 s stage
    EXPECT_EQ(callCount(ImageUtilsClass, "getArcedImage"), before);
    frames(1.0); // 1.2 degrees further
    const int after = callCount(ImageUtilsClass, "getArcedImage");
    EXPECT_EQ(after, before + 1);
    const auto last = m_registry->callsTo(ImageUtilsClass, "getArcedImage").back();
    EXPECT_EQ(last.args[2].asInt(), 1); // (int)(1 / 300 x 360)
    EXPECT_EQ(last.args[3].asInt(), 331);
    EXPECT_EQ(view()->getCenterView()->getContentSize(), (stage::Size{331, 331}));

    tap(centreOf(view()->getNextExerciseButton())); // another kind at 0 degrees
    frames(0.15);
    EXPECT_EQ(callCount(ImageUtilsClass, "getArcedImage"), after + 1);
    EXPECT_TRUE(endsWith(texturePath(view()->getCurrentModeIcon()), "main-run/runner-icon.png"));
}

// The GPS icon keeps the host's answers between refreshes, yet shows what the host
// says at the next refresh: a new fix, a new answer, and (at real speed, a tenth of
// a second of real time a refresh) a host that changes without saying so.
TEST_F(RunScreen, GpsIconFollowsTheHostAtTheNextRefresh)
{
    // The wall clock is replaced by a variable, so the age of the kept answers depends on this
    // test alone. The first two cases leave it still and must be noticed without any ageing; the
    // silent change is noticed only as wall time passes.
    double wall = 0;
    QGPS::setWallClock([&wall] { return wall; });
    struct Case {
        const char* what;
        std::function<void()> change;
        double wallPerRefresh;
        const char* icon;
    };
    const Case cases[] = {
        {"a new fix of 150 m",
         [this] {
             m_accuracy = 150.0f;
             exports::GpsUtils::locationChanged();
         },
         0, "main-run/gps_low.png"},
        {"the location switch turned off",
         [this] { m_registry->addValue(QGPS::HostClass, "GPSEnabled", "()Z", false); }, 0, "main-run/gps_none.png"},
        {"a silent change at real speed", [this] { m_accuracy = 50.0f; }, 0.1, "main-run/gps_good.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        openScreenAtOnce();
        startWorkout();
        frames(0.3);
        // Every case has to begin from the best icon, otherwise the change could not be seen, or
        // one left from the case before would pass for it.
        EXPECT_TRUE(endsWith(texturePath(view()->getGpsLevelIcon()), "main-run/gps_exellent.png"));
        c.change();
        for (int refresh = 0; refresh < 2; ++refresh) {
            wall += c.wallPerRefresh;
            frames(0.1);
        }
        EXPECT_TRUE(endsWith(texturePath(view()->getGpsLevelIcon()), c.icon)) << texturePath(view()->getGpsLevelIcon());
    }
    // The installed clock refers to a local variable, so it has to be removed before the test
    // returns.
    QGPS::setWallClock({});
}

// A clock faster than real time asks the host once for all the refreshes its
// answers stay the same.
TEST_F(RunScreen, GpsStateIsAskedOnceWhileTheHostsAnswersStay)
{
    // Simulated time runs on while the wall clock stands still, so fifty refreshes must add no
    // host call. Moving the wall clock by kAnswerAge makes the answers old, and the single refresh
    // that follows asks for the accuracy exactly once.
    double wall = 0;
    QGPS::setWallClock([&wall] { return wall; });
    openScreenAtOnce();
    startWorkout();
    frames(0.3);
    const int switchAsked = callCount(QGPS::HostClass, "GPSEnabled");
    const int accuracyAsked = callCount(QGPS::HostClass, "getLocationAccuracy");
    frames(5.0); // fifty refreshes, no fix
    EXPECT_EQ(callCount(QGPS::HostClass, "GPSEnabled"), switchAsked);
    EXPECT_EQ(callCount(QGPS::HostClass, "getLocationAccuracy"), accuracyAsked);
    wall += QGPS::kAnswerAge;
    frames(0.1);
    EXPECT_EQ(callCount(QGPS::HostClass, "getLocationAccuracy"), accuracyAsked + 1) << "an old answer is asked again";
    QGPS::setWallClock({});
}

// Distance, speed and pace come under the GPS elements and are hidden with the signal icon. The
// time left does not depend on a position and stays.
TEST_F(RunScreen, IndoorHidesEveryGpsElement)
{
    m_outdoor = false;
    openScreenAtOnce();
    startWorkout();
    frames(0.2);
    TrainingView* v = view();
    for (stage::Node* node :
         {static_cast<stage::Node*>(v->getGpsLevelIcon()), static_cast<stage::Node*>(v->getGpsTagLabel()),
          static_cast<stage::Node*>(v->getCurrentDistanceIcon()), static_cast<stage::Node*>(v->getCurrentSpeedIcon()),
          static_cast<stage::Node*>(v->getTotalDistanceLabel()),
          static_cast<stage::Node*>(v->getTotalDistanceTagLabel()), static_cast<stage::Node*>(v->getCurrentPaceLabel()),
          static_cast<stage::Node*>(v->getCurrentPaceTagLabel())})
        EXPECT_FALSE(node->isVisible());
    EXPECT_TRUE(v->getTimeLeftLabel()->isVisible());
}

TEST_F(RunScreen, ImperialPaceOfSixMinutesPerKilometreShowsNineThirtyNine)
{
    m_metric = false;
    openScreenAtOnce();
    startWorkout();
    engine()->setCurrentPace(6.0);
    engine()->setTotalDistance(1609.34 * 1.5);
    frames(0.15);
    EXPECT_EQ(text(view()->getCurrentPaceLabel()), "09:39");
    EXPECT_EQ(text(view()->getCurrentPaceTagLabel()), "min/mi");
    EXPECT_EQ(text(view()->getTotalDistanceLabel()), "1.50");
    EXPECT_EQ(text(view()->getTotalDistanceTagLabel()), "MI");
    EXPECT_TRUE(view()->getCurrentPaceLabel()->isVisible());
}

// Checks the values around the minute: 61 s left shows 2 minutes, 60 s and 1 s both show 1, and
// only 0 s shows 0.
TEST_F(RunScreen, MinutesLeftRoundUpAndReachZeroAtTheEnd)
{
    openScreenAtOnce();
    startWorkout();
    EXPECT_EQ(text(view()->getTimeLeftLabel()), "16 min");
    for (int i = 0; i < 3; ++i) {
        tap(centreOf(view()->getNextExerciseButton()));
        frames(0.2);
    }
    // Advances frame by frame until no more than the given seconds are left or the workout stops
    // running, then lets one refresh update the label. The bound of 400 simulated seconds ends the
    // loop if neither happens.
    auto runUntilLeft = [&](int seconds) {
        for (int i = 0; i < 400 * 60 && engine()->getTotalExTime() - engine()->fullTimePassed() > seconds
                        && engine()->getWorkoutState() == WorkoutRunning;
             ++i)
            frames(1.0 / 60);
        frames(0.11);
    };
    runUntilLeft(61);
    EXPECT_EQ(text(view()->getTimeLeftLabel()), "2 min");
    runUntilLeft(60);
    EXPECT_EQ(text(view()->getTimeLeftLabel()), "1 min");
    runUntilLeft(1);
    EXPECT_EQ(text(view()->getTimeLeftLabel()), "1 min");
    runUntilLeft(0);
    EXPECT_EQ(engine()->getWorkoutState(), WorkoutFinished);
    EXPECT_EQ(text(view()->getTimeLeftLabel()), "0 min");
}

TEST_F(RunScreen, HeaderAndStageTexts)
{
    openScreenAtOnce();
    EXPECT_EQ(text(view()->getHeaderLabel()), "WEEK 2 DAY 3");
    EXPECT_EQ(text(view()->getTotalExerciseLabel()), "4");
    startWorkout();
    EXPECT_EQ(text(view()->getCurrentActionLabel()), "Warm up!");
    EXPECT_TRUE(endsWith(texturePath(view()->getCurrentModeIcon()), "main-run/fast-walk-icon.png"));
    // Only %d takes a number: %% becomes a single percent sign and %s is left as it is.
    EXPECT_EQ(TextFormat::fillNumbers("%d of %d, 100%% %s", {3, 4}), "3 of 4, 100% %s");
}

// The refresh keeps its texts between lookups, but not past a change of language.
TEST_F(RunScreen, StageTextFollowsAChangeOfLanguage)
{
    // The stage does not change during the test, so the new text can only come from the change of
    // language. Switching back also proves that the French text is not kept.
    openScreenAtOnce();
    startWorkout();
    frames(0.3);
    EXPECT_EQ(text(view()->getCurrentActionLabel()), "Warm up!");
    LocalizedText::setLanguage(stage::LanguageType::French);
    frames(0.3);
    EXPECT_EQ(text(view()->getCurrentActionLabel()), "Échauffement !");
    LocalizedText::setLanguage(stage::LanguageType::English);
    frames(0.3);
    EXPECT_EQ(text(view()->getCurrentActionLabel()), "Warm up!");
}

// The poor accuracy is set before the screen opens, because the warning is expected on opening,
// without a start or a single frame.
TEST_F(RunScreen, LowSignalWarnsWhenTrackingAndNotIndoors)
{
    for (bool outdoor : {true, false}) {
        TearDown();
        SetUp();
        m_accuracy = 150.0f;
        m_outdoor = outdoor;
        openScreenAtOnce();
        int popups = 0;
        for (auto& child : controller()->getChildren())
            popups += dynamic_cast<PopupController*>(child.get()) != nullptr;
        EXPECT_EQ(popups, outdoor ? 1 : 0) << (outdoor ? "outdoor" : "indoor");
    }
}

// What sits inside the dial keeps its place and size relative to the dial in every
// screen class: the classes spread the rest of the screen by their own height, but
// the ring is cut at its own side (220, 331, 440), and the stage name of a class
// that followed the height instead crossed the dial's rim.
TEST_F(RunScreen, InsideOfTheDialScalesWithTheDialInEveryScreenClass)
{
    // Holds plain copies of the measurements, because the next measure() tears down the screen
    // they were read from.
    struct Inside {
        std::vector<stage::Point> offsets; // from the dial's centre, in design units
        std::vector<float> fonts;
        float dialSide = 0;
    };
    auto measure = [this](int width, int height) {
        TearDown();
        SetUp();
        // The frame size is set before the screen is opened, so that the layout is made for it.
        useFrame(width, height);
        openScreenAtOnce();
        startWorkout();
        TrainingView* v = view();
        Inside inside;
        inside.dialSide = v->getCenterView()->getContentSize().width;
        const stage::Point dial = v->getCenterView()->getPosition();
        for (const stage::Node* node :
             {static_cast<const stage::Node*>(v->getCurrentActionLabel()),
              static_cast<const stage::Node*>(v->getTimeLabel()), static_cast<const stage::Node*>(v->getStartButton()),
              static_cast<const stage::Node*>(v->getCurrentModeIcon()),
              static_cast<const stage::Node*>(v->getWorkoutStateIcon()),
              static_cast<const stage::Node*>(v->getOfLabel())})
            inside.offsets.push_back(node->getPosition() - dial);
        for (KVLabelTTF* label : {v->getCurrentActionLabel(), v->getTimeLabel(), v->getOfLabel()})
            inside.fonts.push_back(label->getRequestedFontSize());
        return inside;
    };
    const Inside hdpi = measure(480, 800);
    ASSERT_GT(hdpi.dialSide, 0);
    const char* const names[] = {"stage name", "time", "start button", "stage icon", "state icon", "\"of\""};
    for (auto [width, height] : {std::pair{320, 480}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const Inside other = measure(width, height);
        // The ratio of the dial sides is the only scale allowed. With sides of 220 and 331 it is
        // about 0.665, so an offset of 100 units must become about 66.5, within one unit for
        // rounding.
        const float k = other.dialSide / hdpi.dialSide;
        ASSERT_GT(k, 0);
        for (size_t i = 0; i < hdpi.offsets.size(); ++i) {
            EXPECT_NEAR(other.offsets[i].x, hdpi.offsets[i].x * k, 1.0f) << names[i];
            EXPECT_NEAR(other.offsets[i].y, hdpi.offsets[i].y * k, 1.0f) << names[i];
        }
        // Only three of the six nodes have a font. The first two share their index with the names,
        // but the third is "of", which is name 5.
        for (size_t i = 0; i < hdpi.fonts.size(); ++i)
            EXPECT_NEAR(other.fonts[i], hdpi.fonts[i] * k, 1.0f) << names[i == 2 ? 5 : i];
    }
}

} // namespace
} // namespace runtest
