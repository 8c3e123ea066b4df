/*
 * Drives the workout screen by reading the engine on a timer and writing what changed into the
 * view. A refresh takes a snapshot of the workout, shows or hides elements for its state, updates
 * texts and dial, and schedules the exit once the workout is finished. Button taps come back from
 * the view as delegate calls, which go on to the engine, open a sliding panel or raise the finish
 * question. The view's finish flag is shared by the end button and the natural end, so that one of
 * them at a time leads out of the screen.
 */
#include "screens/run/TrainingController.h"

#include "app/SceneFlow.h"
#include "app/UIUtils.h"
#include "app/Navigator.h"
#include "app/ViewFactory.h"
#include "data/ConvertingUtils.h"
#include "data/ConvertingUtilsLocale.h"
#include "data/DAO.h"
#include "data/DateUtils.h"
#include "data/ExerciseTypes.h"
#include "data/LocalizedText.h"
#include "data/TextFormat.h"
#include "data/QTraining.h"
#include "data/QTrainingExercise.h"
#include "data/QTrainingLog.h"
#include "engine/Analytics.h"
#include "engine/PlatformUtils.h"
#include "engine/QEngine.h"
#include "engine/QGPS.h"
#include "engine/SoundsOnPlatform.h"
#include "events/NotificationNames.h"
#include "stage/Log.h"
#include "stage/MoveTo.h"
#include "stage/NotificationCenter.h"
#include "ui/PopupController.h"
#include "ui/PopupControllerEqualButtons.h"

#include <algorithm>
#include <unordered_map>
#include <cstdio>
#include <optional>

namespace {

const char* const RefreshKey = "viewUpdating";
const char* const FinishKey = "finishPressed";
// Popups sit above the view and anything sliding over it.
constexpr int PopupZOrder = 100;
constexpr int PanelZOrder = 50;
constexpr float HiddenPanelY = 480;

// The refresh shows the same few texts ten times a second: each is looked up once
// and kept until the texts are loaded again. Keys are the callers' literals.
const std::string& localized(const char* key, const char* english)
{
    struct Kept {
        std::string text;
        unsigned long revision = 0;
    };
    // The map compares key addresses, not characters. Equal literals at different addresses merely
    // take two entries, but a key built at run time must not come here: its memory could later
    // hold another key and bring back the wrong text.
    static std::unordered_map<const char*, Kept> kept;
    Kept& entry = kept[key];
    if (entry.revision != LocalizedText::revision()) {
        entry.text = LocalizedText::get(key, english);
        entry.revision = LocalizedText::revision();
    }
    // The reference stays valid when the map grows, but its text is replaced after a reload. A
    // caller that keeps the text must copy it, as the popup code does.
    return entry.text;
}

// Labels are measured again on every change; most refreshes change nothing.
void setText(KVLabelTTF* label, const std::string& text)
{
    if (label && label->getString() != text)
        label->setString(text.c_str());
}

void setShown(stage::Node* node, bool shown)
{
    if (node && node->isVisible() != shown)
        node->setVisible(shown);
}

} // namespace

// Runs make when nothing was shown yet, when the value moved, or when the label holds other text.
// A time left of 90 seconds stays the same for about ten refreshes, so it is formatted once and
// then merely compared. Anything else the text depends on, such as the unit, has to be part of T.
template<typename T, typename Make>
void TrainingController::show(KVLabelTTF* label, Shown<T>& shown, const T& value, Make make)
{
    if (!label)
        return;
    // Another writer of the label (the countdown) is seen by its text.
    if (!shown.value || *shown.value != value || label->getString() != shown.text) {
        shown.text = make();
        shown.value = value;
    }
    setText(label, shown.text);
}

stage::Scene* TrainingController::scene()
{
    auto* scene = stage::Scene::create();
    auto* controller = create();
    if (!scene || !controller)
        return nullptr;
    scene->addChild(controller);
    return scene;
}

stage::Scene* TrainingController::resultsScene(int trainingLogId, const SaveOutcome& saved)
{
    if (stage::Scene* results = Navigator::current().workoutResultsScene(trainingLogId, saved))
        return results;
    // An empty scene still leaves the finished workout behind.
    return stage::Scene::create();
}

int TrainingController::getTrainingWeek()
{
    QTraining* day = QEngine::sharedObject()->getTraining();
    return day ? day->getWeek() : 0;
}

int TrainingController::getTrainingDay()
{
    QTraining* day = QEngine::sharedObject()->getTraining();
    return day ? day->getDay() : 0;
}

void TrainingController::startPauseWorkoutPressed() { QEngine::sharedObject()->startPauseWorkout(); }

stage::Array<QTrainingExercise>* TrainingController::plannedStages() const
{
    return QEngine::sharedObject()->getExercises();
}

int TrainingController::plannedSeconds() const { return QEngine::sharedObject()->getTotalExTime(); }

int TrainingController::currentStageIndex() const { return QEngine::sharedObject()->getcurrentExercise(); }

void TrainingController::nextStageButtonPressed() { QEngine::sharedObject()->toNextExrcise(); }

void TrainingController::previousStageButtonPressed() { QEngine::sharedObject()->toPreviousExrcise(); }

bool TrainingController::init()
{
    if (!stage::Layer::init())
        return false;
    m_enteringTime = 0;
    m_view = ViewFactory::createViewAs<TrainingView>(ViewFactory::TrainingViewId);
    if (!m_view) {
        stage::log("TrainingController: no run screen view for this screen class");
        return false;
    }
    // The view asks its delegate for week, day and stages in onEnter, so the delegate must be set
    // before the view enters.
    m_view->setDelegate(this);
    addChild(m_view);
    return true;
}

void TrainingController::onEnter()
{
    stage::Layer::onEnter();
    updateViewData(nullptr);
    updateExerciseProgress(nullptr);
    // Updating the bar removes its segments and makes them anew, so it follows this notification
    // and the stage buttons, not the refresh timer.
    stage::NotificationCenter::shared().addObserver(this, EXERCISE_PROGRESS_CAN_BE_UPDATED,
                                                    [this](stage::Ref* object) { updateExerciseProgress(object); });
    schedule(
        RefreshKey, [this](float dt) { viewUpdating(dt); }, RefreshInterval);
}

void TrainingController::onEnterTransitionDidFinish()
{
    stage::Layer::onEnterTransitionDidFinish();
    QEngine* engine = QEngine::sharedObject();
    const LocationAccuracyTypes accuracy = QGPS::getCurrentLocationAccuracy();
    // A weak signal matters only to a workout that tracks GPS; without tracking no warning is
    // shown.
    if ((accuracy == LocationAccuracyLow || accuracy == LocationAccuracyNone) && engine->getTrackingGPS()) {
        const std::string ok = localized("Ok", "Ok");
        const std::string head = localized("GPS_LOW_HEAD", "GPS signal is low");
        const std::string text = localized("GPS_LOW_TEXT", "Try to find a more opened space for running so that we "
                                                           "can track all of your activities.");
        if (auto* popup = PopupController::create(ok, std::nullopt, head, text))
            addChild(popup, PopupZOrder);
    }
    // This call is a toggle and would stop music that already plays, hence the check here and the
    // opposite one in onExit.
    if (!SoundsOnPlatform::isMusikPlaying())
        SoundsOnPlatform::playPauseBackMusic();
    // countdown measures from this moment, so the number stays at 3 during the transition and then
    // moves along with the host's countdown.
    m_enteringTime = DateUtils::getCurrentTime();
    PlatformUtils::startCountDown();
    // FIXME: show the advert banner on this screen once the advert facade exists.
}

void TrainingController::onExit()
{
    // Cancelling both timers keeps a pending move to the results from firing after the screen has
    // left.
    unschedule(RefreshKey);
    unschedule(FinishKey);
    if (SoundsOnPlatform::isMusikPlaying())
        SoundsOnPlatform::playPauseBackMusic();
    QGPS::stopRecievingLocationEvents();
    stage::NotificationCenter::shared().removeAllObservers(this);
    // FIXME: hide the advert banner here once the advert facade exists.
    stage::Layer::onExit();
}

void TrainingController::viewUpdating(float) { updateViewData(nullptr); }

void TrainingController::updateExerciseProgress(stage::Ref*)
{
    if (m_view)
        m_view->updateCurrentProgress();
}

// Counts down by whole seconds since the screen finished appearing: after 1.9 seconds the cast
// gives 1 and the label shows 2. The clamp holds the label at 0 if the workout starts late, and at
// 3 if the clock moves back.
void TrainingController::countdown()
{
    int shown = 3;
    if (m_enteringTime != 0) {
        const int since = static_cast<int>(DateUtils::getCurrentTime() - m_enteringTime);
        shown = 3 - std::clamp(since, 0, 3);
    }
    setText(m_view->getTimeLabel(), std::to_string(shown));
}

// One snapshot makes the steps that take it agree on state, stage and time. showElementsOfState
// has to run before enableShownStageButtons, which copies the visibility it has set.
void TrainingController::updateViewData(stage::Ref*)
{
    if (!m_view)
        return;
    QEngine* engine = QEngine::sharedObject();
    Refresh now;
    now.state = engine->getWorkoutState();
    now.exercise = engine->getCurrentTrainingExercise();
    now.stageCount = engine->getExercises() ? static_cast<int>(engine->getExercises()->count()) : 0;
    now.index = engine->getcurrentExercise();
    now.done = engine->getCurrentExerciseDuration();
    now.planned = now.exercise ? now.exercise->getDuration() : 0;
    // A stage's time is read between clock steps; it never shows below zero.
    now.left = std::max(0, now.planned - now.done);

    showElementsOfState(now);
    leaveAtTheNaturalEnd(now);
    enableShownStageButtons();
    showDialAndStageName(now);
    m_view->setLocationAccuracy(QGPS::isGPSAvailable() ? QGPS::getCurrentLocationAccuracy() : LocationAccuracyNone);
    showDistanceAndPace();
    const int minutes = engine->getMinsLeft();
    show(m_view->getTimeLeftLabel(), m_shownMinutes, minutes,
         [&] { return TextFormat::fillNumbers(localized("TIME_LEFT_VALUE", "%d min"), {minutes}); });
    // Past the last stage the last number stays.
    const int stage = now.index == now.stageCount ? now.index : now.index + 1;
    // With 8 stages, index 0 shows 1, index 7 shows 8, and index 8, past the end, still shows 8.
    show(m_view->getCurExerciseLabel(), m_shownStage, stage, [stage] { return std::to_string(stage); });
    showGpsElements(engine->getTrackingGPS());
}

void TrainingController::showElementsOfState(const Refresh& now)
{
    TrainingView* view = m_view;
    const bool started = now.state != WorkoutNotStarted;
    const bool inProgress = now.state == WorkoutRunning || now.state == WorkoutPaused;
    for (stage::Node* node :
         {static_cast<stage::Node*>(view->getCurrentActionLabel()),
          static_cast<stage::Node*>(view->getCurrentModeIcon()), static_cast<stage::Node*>(view->getOfLabel()),
          static_cast<stage::Node*>(view->getCurExerciseLabel()),
          static_cast<stage::Node*>(view->getTotalExerciseLabel()), static_cast<stage::Node*>(view->getLockButton())})
        setShown(node, started);
    setShown(view->getNextExerciseButton(), inProgress);
    setShown(view->getPreviousExerciseButton(), inProgress && now.index > 0);
    setShown(view->getEndButton(), true);
    stage::Sprite* stateIcon = view->getWorkoutStateIcon();
    switch (now.state) {
    case WorkoutNotStarted:
        setShown(stateIcon, false);
        m_statePicture.show(stateIcon, TrainingView::StatePlayPicture);
        countdown();
        break;
    case WorkoutRunning:
    case WorkoutPaused:
        // Locking hides this icon and centres the mode icon; without the check the next refresh
        // would bring it back.
        setShown(stateIcon, !view->getIsLocked());
        m_statePicture.show(stateIcon, now.state == WorkoutRunning ? TrainingView::StatePausePicture
                                                                   : TrainingView::StatePlayPicture);
        show(view->getTimeLabel(), m_shownTime, now.left,
             [&] { return ConvertingUtils::GetTimeStringFromSeconds(now.left); });
        break;
    case WorkoutFinished:
        setShown(stateIcon, false);
        show(view->getTimeLabel(), m_shownTime, now.left,
             [&] { return ConvertingUtils::GetTimeStringFromSeconds(now.left); });
        view->getStartButton()->setEnabled(false);
        break;
    }
}

// Called at each refresh, so the flag is what starts the timer only once. While the screen is
// locked nothing is scheduled, and the second begins at the first refresh after unlocking. A press
// of the end button sets the same flag and is not overtaken by the timer.
void TrainingController::leaveAtTheNaturalEnd(const Refresh& now)
{
    if (now.state != WorkoutFinished)
        return;
    m_view->centralizeCurrentModeIcon();
    // The results a second later, once the screen is unlocked.
    if (!m_view->getIsLocked() && !m_view->getIsFinishScheduled()) {
        m_view->setIsFinishScheduled(true);
        scheduleOnce(
            FinishKey, [this](float dt) { finishPressed(dt); }, ResultsDelay);
    }
}

// The view disables a stage button as it is pressed, and the next refresh turns it on again. This
// must follow the step that sets visibility.
void TrainingController::enableShownStageButtons()
{
    // A stage button pressed a moment ago works again while it shows.
    for (stage::Button* button : {m_view->getNextExerciseButton(), m_view->getPreviousExerciseButton()})
        if (button->isEnabled() != button->isVisible())
            button->setEnabled(button->isVisible());
}

// Without a current exercise the dial and the name keep what they last showed. The fraction is
// elapsed over planned time: 30 of 120 seconds gives 0.25, a quarter ring. A finished workout or a
// stage planned with 0 seconds gets the full ring, which also avoids a division by zero.
void TrainingController::showDialAndStageName(const Refresh& now)
{
    if (!now.exercise)
        return;
    const int kind = now.exercise->getExerciseType();
    float fraction = 1.0f;
    if (now.state != WorkoutFinished && now.planned > 0)
        fraction = static_cast<float>(static_cast<double>(now.done) / now.planned);
    m_view->setRoundProgress(static_cast<ExerciseTypes>(kind), fraction);
    ExerciseTypeText name = exerciseTypeText(kind);
    if (*name.key)
        setText(m_view->getCurrentActionLabel(), localized(name.key, name.english));
}

void TrainingController::showDistanceAndPace()
{
    QEngine* engine = QEngine::sharedObject();
    const bool metric = ConvertingUtils::isMetric();
    const double metres = engine->getTotalDistance();
    const double shown = metres / (metric ? 1000.0 : ConvertingUtils::kMetresPerMile);
    // The distance moves once a fix, not ten times a second: the host formats it only then.
    if (!m_shownDistance || *m_shownDistance != shown) {
        setText(m_view->getTotalDistanceLabel(), ConvertingUtils::distanceText(metres));
        m_shownDistance = shown;
    }
    const double pace = engine->getCurrentPace();
    // The unit is part of the compared value, so switching units remakes the text at an unchanged
    // pace. The unit label below also compares the text revision, so reloaded texts remake it.
    show(m_view->getCurrentPaceLabel(), m_shownPace, std::pair(pace, metric),
         [pace] { return ConvertingUtils::paceTextFromMinutesPerKm(pace); });
    show(m_view->getTotalDistanceTagLabel(), m_shownUnit, std::pair(metric, LocalizedText::revision()),
         [metric] { return ConvertingUtils::distanceUnitText(metric); });
    setText(m_view->getCurrentPaceTagLabel(), metric ? localized("MINKM", "min/km") : localized("MINMI", "min/mi"));
}

// showDistanceAndPace has already run, whether or not GPS is tracked, so these labels hold current
// texts when they come into view.
void TrainingController::showGpsElements(bool tracking)
{
    TrainingView* view = m_view;
    for (stage::Node* node :
         {static_cast<stage::Node*>(view->getGpsLevelIcon()), static_cast<stage::Node*>(view->getGpsTagLabel()),
          static_cast<stage::Node*>(view->getCurrentDistanceIcon()),
          static_cast<stage::Node*>(view->getCurrentSpeedIcon()),
          static_cast<stage::Node*>(view->getTotalDistanceLabel()),
          static_cast<stage::Node*>(view->getTotalDistanceTagLabel()),
          static_cast<stage::Node*>(view->getCurrentPaceLabel()),
          static_cast<stage::Node*>(view->getCurrentPaceTagLabel())})
        setShown(node, tracking);
}

// Before the start this leaves for the main menu without a question, during the workout it pauses
// and asks, and after the end it goes straight to the results.
void TrainingController::finishPressed(float)
{
    unschedule(FinishKey);
    QEngine* engine = QEngine::sharedObject();
    switch (engine->getWorkoutState()) {
    case WorkoutNotStarted:
        engine->finishWorkout();
        SceneFlow::backToMainMenu();
        return;
    // Pauses first, so that the workout does not run on behind the question. Answering "No" leaves
    // it paused, and the centre button resumes it.
    case WorkoutRunning: startPauseWorkoutPressed(); [[fallthrough]];
    case WorkoutPaused: {
        const std::string yes = localized("YES", "Yes");
        const std::string no = localized("NO", "No");
        const std::string head = localized("FINISH_TRAINING_HEAD", "Finish the workout?");
        const std::string text = localized("FINISH_TRAINING_TEXT", "Are you sure you want to quit?");
        // The first text belongs to the cancel button and the second to the OK button, so "Yes"
        // arrives in cancelButtonPressed.
        auto* popup = PopupControllerEqualButtons::create(yes, no, head, text);
        if (!popup) {
            // Without the question the end button must still work next time.
            m_view->setIsFinishScheduled(false);
            return;
        }
        popup->setDelegate(this);
        popup->setTag(FinishQuestionTag);
        addChild(popup, PopupZOrder);
        return;
    }
    case WorkoutFinished: goToResults(); return;
    }
}

// finishWorkout runs before the log is read, and its save outcome travels on to the results scene.
// Without a log the id passed is -1.
void TrainingController::goToResults()
{
    QEngine* engine = QEngine::sharedObject();
    const SaveOutcome saved = engine->finishWorkout();
    QTrainingLog* log = engine->getTrainingLog();
    SceneFlow::replaceScene(resultsScene(log ? log->getId() : -1, saved));
}

// Clearing the flag lets the end button ask again, since endButtonPressed ignores presses while it
// is set.
void TrainingController::okButtonPressed(PopupController*)
{
    if (m_view)
        m_view->setIsFinishScheduled(false);
}

void TrainingController::cancelButtonPressed(PopupController* popup)
{
    if (!popup || popup->getTag() != FinishQuestionTag)
        return;
    goToResults();
}

// A missing panel returns before touches are turned off, so the screen stays usable. Otherwise the
// panel is added after that call and is not affected by it, while the screen beneath ignores taps.
void TrainingController::openPanel(stage::Node* panel)
{
    if (!panel) {
        stage::log("TrainingController: that panel is not available yet");
        return;
    }
    // The panel turns touches back on when its closing slide ends.
    UIUtils::setTouchesEnabledForNodeAndChilds(this, false);
    panel->setPosition(0, HiddenPanelY);
    addChild(panel, PanelZOrder);
    panel->runAction(stage::MoveTo::create(PanelSlideDuration, {0, 0}));
}

void TrainingController::showSettingsButtonPressed() { openPanel(Navigator::current().runSettingsPanel()); }

void TrainingController::showPlayerButtonPressed()
{
    Analytics::logEvent("SET_MUSIC_FROM_RUN_SCREEN_EVENT");
    openPanel(Navigator::current().musicPlayerPanel());
}
