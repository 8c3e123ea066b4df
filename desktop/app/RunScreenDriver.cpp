/*
 * Plays the runner's part on the real run screen: the flags become a list of timed actions, and
 * each frame compares them with the workout or the simulation clock and turns a due one into
 * touches on the view. parse() has to come before open(), which builds the view from the parsed
 * frame size, and open() before the frames. Pauses, locks and finishes queue their own follow-ups
 * on the same list, so one scan drives it all. Pictures and layout checks hang on the same frames,
 * one per name. The run ends when the navigator override sees the results scene being asked for,
 * after which showResults() takes over the loop.
 */
#include "RunScreenDriver.h"

#include "DesktopOptions.h"
#include "LayoutCheck.h"

#include "app/SceneFlow.h"
#include "app/ScreenClasses.h"
#include "app/UIUtils.h"
#include "data/QTrainingExercise.h"
#include "data/QTrainingLog.h"
#include "engine/QEngine.h"
#include "screens/Screens.h"
#include "screens/run/SlideUnlockView.h"
#include "screens/achievements/AchievmentPopup.h"
#include "screens/results/ResultsController.h"
#include "screens/run/TrainingController.h"
#include "screens/run/TrainingView.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/Log.h"
#include "stage/SimulationClock.h"
#include "ui/PopupController.h"
#include "window/Window.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

// What a finger needs to see before it answers the question.
constexpr double AnswerDelay = 0.5;
// Simulated seconds after the countdown screen is entered, so the picture shows the count under
// way and not its first frame.
constexpr double CountdownShotDelay = 1.2;
constexpr double LockedShotDelay = 1.0;
// Counted from the first frame that finds the workout finished, see m_finishedAt.
constexpr double EndShotDelay = 0.5;
constexpr double NoticeReadSeconds = 1.0;
// Measured on the workout's clock, which reads -1 until the start, so the watch for a notice also
// spans the whole countdown.
constexpr double NoticeWatchSeconds = 5.0;
// Long enough for the medal to come and go (1 s in, 3 s up, 1 s out).
constexpr double ResultsSettle = 6.0;

// A press is at most a day into the workout; a pause or a lock lasts at most an
// hour, since the run loop draws every 1/60 s of it.
constexpr double MaxHoldSeconds = 3600;

// Turns the OptionError of parseNumber into the std::invalid_argument that parse() promises, with
// a hint on the unit. Both flags with a plain AT and the first half of a span come through here.
double parseTime(const std::string& flag, const std::string& text)
{
    try {
        return parseNumber(flag, text, 0, MaxWorkoutSeconds);
    } catch (const OptionError& e) {
        throw std::invalid_argument(std::string(e.what()) + " (seconds of the workout, e.g. 90)");
    }
}

// Splits at the first colon: "120:30" gives {120, 30}, a press at 120 s held for 30 s.
std::pair<double, double> parseSpan(const std::string& flag, const std::string& text)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        throw std::invalid_argument(flag + " " + text + ": give AT:SECONDS, e.g. 120:30 (at 120 s, for 30 s)");
    const double at = parseTime(flag + " AT", text.substr(0, colon));
    double seconds = 0;
    try {
        seconds = parseNumber(flag + " SECONDS", text.substr(colon + 1), 0, MaxHoldSeconds);
    } catch (const OptionError& e) {
        throw std::invalid_argument(e.what());
    }
    // The range given to parseNumber starts at 0, so a hold of 0 gets this far and is refused
    // here: the follow-up would come due with no time in between.
    if (seconds <= 0)
        throw std::invalid_argument(flag + " " + text + ": SECONDS must be above 0 and at most 3600");
    return {at, seconds};
}

} // namespace

// Notes the outcome before delegating, so that resultsShown() and saveOutcome() are set by the
// time the run screen gets its scene back. The scene itself is the one the app's navigator builds.
stage::Scene* RunScreenDriver::ResultsWatcher::workoutResultsScene(long logId, const SaveOutcome& saved)
{
    m_driver.m_resultsShown = true;
    m_driver.m_saved = saved;
    return ScreenNavigator::workoutResultsScene(logId, saved);
}

RunScreenDriver::RunScreenDriver() = default;
RunScreenDriver::~RunScreenDriver() = default;

void RunScreenDriver::parse(const RunScreenActions& actions)
{
    m_frameSize = parseFrame(actions.frame);
    // The list is filled kind by kind, not sorted by time; frame() looks at each entry's own time,
    // and entries due in the same frame go in list order.
    for (const auto& text : actions.pause) {
        auto [at, seconds] = parseSpan("--pause", text);
        // The false marks a time of the workout; follow-ups are queued with true, a time of the
        // simulation clock.
        m_actions.push_back({Action::Pause, at, false, seconds});
    }
    for (const auto& text : actions.lock) {
        auto [at, seconds] = parseSpan("--lock", text);
        m_actions.push_back({Action::Lock, at, false, seconds});
    }
    for (const auto& text : actions.skip)
        m_actions.push_back({Action::Skip, parseTime("--skip", text)});
    for (const auto& text : actions.back)
        m_actions.push_back({Action::Back, parseTime("--back", text)});
    for (const auto& text : actions.finish)
        m_actions.push_back({Action::Finish, parseTime("--finish", text)});
    m_shotsDir = actions.shots;
    m_checkFile = actions.layoutCheck;
    if (!m_shotsDir.empty()) {
        std::error_code ec;
        // The error code is not looked at: the folder may exist already, and the is_directory test
        // below decides either way.
        std::filesystem::create_directories(m_shotsDir, ec);
        if (!std::filesystem::is_directory(m_shotsDir, ec))
            throw std::invalid_argument("--shots " + m_shotsDir + ": cannot write pictures there");
    }
}

// Adds up the holds: a pause of 30 s and a lock of 60 s give 90, even if they overlap. Ask before
// the frames start, since a performed action leaves the list and its follow-up carries no hold.
double RunScreenDriver::extraSeconds() const
{
    double extra = 0;
    for (const Action& action : m_actions)
        extra += action.hold;
    return extra;
}

void RunScreenDriver::open(stage::Window* window)
{
    m_window = window;
    const int screenClass = ScreenClasses::forFrameWidth(static_cast<float>(m_frameSize.first));
    m_view = stage::View::create();
    // The frame size must be set first, as the scaling policy below is worked out from
    // getFrameSize().
    m_view->setFrameSize(static_cast<float>(m_frameSize.first), static_cast<float>(m_frameSize.second));
    const stage::Size design = ScreenClasses::designSize(screenClass);
    m_view->setDesignResolutionSize(design.width, design.height,
                                    ScreenClasses::policy(screenClass, m_view->getFrameSize()));
    auto* director = stage::Director::sharedDirector();
    director->setOpenGLView(m_view);
    director->setContentScaleFactor(
        ScreenClasses::contentScaleFactor(screenClass, static_cast<float>(m_frameSize.first)));
    // The search paths have to be in place before the run screen is built, or its pictures would
    // not be looked up in the folders of this screen class.
    stage::FileUtils::shared().setSearchPaths(ScreenClasses::searchPaths(screenClass));
    Screens::registerAll();
    // The scope puts the watching navigator in place before the run screen exists, so the change
    // to the results cannot pass unseen. Being a member, it lasts as long as the driver.
    m_navigatorScope.emplace(m_navigator);
    // Headless without pictures there is no renderer; shoot() tests for that, while a layout check
    // alone works without one.
    if (m_window || !m_shotsDir.empty())
        m_renderer = std::make_unique<stage::Renderer>();

    director->runWithScene(stage::Scene::create());
    // The reference held in m_scene keeps the scene alive after the director has moved on, so
    // view() can still ask whether it is running.
    m_scene = TrainingController::scene();
    if (!m_scene)
        throw std::runtime_error("the run screen cannot be built (pictures or fonts missing?)");
    SceneFlow::replaceScene(m_scene);
}

// Null while the run screen is not the running scene, before it enters and after it has left.
// Callers take that as nothing to press or picture.
TrainingView* RunScreenDriver::view() const
{
    if (!m_scene || !m_scene->isRunning())
        return nullptr;
    for (auto& child : m_scene->getChildren())
        if (auto* controller = dynamic_cast<TrainingController*>(child.get()))
            return controller->getView();
    return nullptr;
}

// Simulated seconds since the log's time stamp, or -1 before the workout starts. Times from the
// flags are 0 or more, so -1 keeps every one of them from coming due.
double RunScreenDriver::workoutSeconds() const
{
    QTrainingLog* log = QEngine::sharedObject()->getTrainingLog();
    if (!log || QEngine::sharedObject()->getWorkoutState() == WorkoutNotStarted)
        return -1;
    return stage::SimulationClock::shared().now() - log->getTimeStamp();
}

// Begin and end go out in one call, with no frame between them, at the node's centre converted
// from design to frame coordinates. Each touch gets a fresh id, and a null node is ignored.
void RunScreenDriver::tap(const stage::Node* node)
{
    if (!node)
        return;
    stage::Point p = m_view->convertDesignPointToFrame(UIUtils::worldCentre(node));
    int id = ++m_touchId;
    m_view->handleTouchesBegin(1, &id, &p.x, &p.y);
    m_view->handleTouchesEnd(1, &id, &p.x, &p.y);
}

// Moves sideways in 12 even steps so the slider sees a drag and not a jump: a distance of 240
// gives moves of 20 design units, the last one at exactly the full distance.
void RunScreenDriver::slide(const stage::Node* knob, float distance)
{
    const stage::Point from = UIUtils::worldCentre(knob);
    int id = ++m_touchId;
    stage::Point p = m_view->convertDesignPointToFrame(from);
    m_view->handleTouchesBegin(1, &id, &p.x, &p.y);
    constexpr int Steps = 12;
    for (int i = 1; i <= Steps; ++i) {
        p = m_view->convertDesignPointToFrame({from.x + distance * i / Steps, from.y});
        m_view->handleTouchesMove(1, &id, &p.x, &p.y);
    }
    m_view->handleTouchesEnd(1, &id, &p.x, &p.y);
}

void RunScreenDriver::perform(Action::Kind kind)
{
    TrainingView* v = view();
    // Without the run screen the press is dropped, not kept for later.
    if (!v)
        return;
    const double now = stage::SimulationClock::shared().now();
    switch (kind) {
    case Action::Pause:
    case Action::Resume: tap(v->getStartButton()); break;
    case Action::Skip: tap(v->getNextExerciseButton()); break;
    case Action::Back: tap(v->getPreviousExerciseButton()); break;
    case Action::Lock:
        tap(v->getLockButton());
        // Starts the wait for the "locked" picture, which also needs the view to report that it is
        // locked.
        m_lockedAt = now;
        break;
    case Action::Unlock:
        // The slider is looked up when needed among the children of the blocking node. The finger
        // travels the whole track plus 20 units: with a start of 50 and an end of 250 it moves
        // 220.
        for (auto& child : v->getBlockingNode()->getChildren())
            if (auto* slider = dynamic_cast<SlideUnlockView*>(child.get()))
                slide(slider->getSlideButton(), slider->getEndCoordinate() - slider->getStartCoordinate() + 20);
        break;
    case Action::Finish:
        tap(v->getEndButton());
        // The question needs time to appear, so the answer is a separate action on the simulation
        // clock. This grows m_actions, so frame() must not hold a reference into it across this
        // call.
        m_actions.push_back({Action::Answer, now + AnswerDelay, true});
        break;
    // Does nothing when the question is not up. The popup is a child of the controller, not of the
    // view, and is found by its tag.
    case Action::Answer: {
        stage::Node* controller = v->getParent();
        auto* question
            = controller
                  ? dynamic_cast<PopupController*>(controller->getChildByTag(TrainingController::FinishQuestionTag))
                  : nullptr;
        if (question && question->getView()) {
            shoot("finish-question");
            tap(question->getView()->getCancelButton()); // "Yes"
            // Taken straight after the answer, before the screen can give way to the results;
            // shots() then finds the name used and does not take it again.
            shoot("end");
        }
        break;
    }
    }
}

// Takes each name once, so callers may ask on every frame while their moment lasts. The name
// counts as used even if the picture then fails; only written pictures reach m_written.
void RunScreenDriver::shoot(const std::string& name)
{
    if (m_taken.count(name) || (m_shotsDir.empty() && m_checkFile.empty()))
        return;
    m_taken.insert(name);
    if (!m_checkFile.empty()) {
        LayoutCheck check;
        check.scene(name, stage::Director::getInstance()->getRunningScene());
        // Findings pile up over all moments, since the file is rewritten from the start each time.
        m_findings.insert(m_findings.end(), check.findings().begin(), check.findings().end());
        // Whole each time, so the file holds every moment checked so far.
        std::ofstream out(m_checkFile, std::ios::binary | std::ios::trunc);
        for (const std::string& line : m_findings)
            out << line << '\n';
        if (!out)
            throw std::runtime_error("cannot write " + m_checkFile);
    }
    if (m_shotsDir.empty() || !m_renderer)
        return;
    const std::string path = (std::filesystem::path(m_shotsDir) / (name + ".png")).string();
    m_renderer->renderRunningScene();
    if (m_renderer->snapshot(path))
        m_written.push_back(path);
}

void RunScreenDriver::shots()
{
    // Asked first: finding the view costs a search of the scene every frame.
    if (m_shotsDir.empty() && m_checkFile.empty())
        return;
    TrainingView* v = view();
    if (!v)
        return;
    QEngine* engine = QEngine::sharedObject();
    const double now = stage::SimulationClock::shared().now();
    auto* controller = dynamic_cast<TrainingController*>(v->getParent());
    // An entering time of 0 means the countdown has not begun.
    if (controller && controller->getEnteringTime() != 0 && now - controller->getEnteringTime() >= CountdownShotDelay)
        shoot("countdown");
    const WorkoutState state = engine->getWorkoutState();
    if (state == WorkoutRunning) {
        QTrainingExercise* exercise = engine->getCurrentTrainingExercise();
        // From the middle of the stage on: one of 300 s is due at 150 s. The index counts from 0
        // and the name from 1.
        if (exercise && engine->getCurrentExerciseDuration() * 2 >= exercise->getDuration())
            shoot("stage-" + std::to_string(engine->getcurrentExercise() + 1));
    }
    if (m_lockedAt >= 0 && v->getIsLocked() && now - m_lockedAt >= LockedShotDelay)
        shoot("locked");
    if (state == WorkoutFinished) {
        // The first finished frame only sets the time; the picture follows half a second later.
        if (m_finishedAt < 0)
            m_finishedAt = now;
        else if (now - m_finishedAt >= EndShotDelay)
            shoot("end");
    }
}

// Runs on simulated time, so mainLoopFrame has to advance the simulation clock or the loop would
// not end. Closing the window ends it early, possibly without the "results" picture.
void RunScreenDriver::showResults(const std::function<void()>& mainLoopFrame)
{
    // The screen slides in, the medal pops up and leaves on its own, the map stays.
    auto& clock = stage::SimulationClock::shared();
    const double start = clock.now();
    while (clock.now() - start < ResultsSettle) {
        mainLoopFrame();
        const double t = clock.now() - start;
        stage::Scene* scene = stage::Director::getInstance()->getRunningScene();
        auto* results = scene && scene->getChildrenCount() > 0
                            ? dynamic_cast<ResultsController*>(scene->getChildren().front().get())
                            : nullptr;
        if (results && results->getAchPopup() && results->getAchPopup()->getAppearanceEnded())
            shoot("achievement");
        // True from 5.5 s to the end, but shoot() takes only the first of these frames.
        if (t >= ResultsSettle - 0.5)
            shoot("results");
        if (m_window) {
            if (!m_window->pollEvents(m_view))
                return;
            m_renderer->renderRunningScene();
            m_window->present(*m_renderer);
        }
    }
}

// A notice the run screen shows as it opens (the GPS signal is low: a receiver
// without a fix yet) covers the buttons until the runner taps its Ok; they read it
// for a moment first.
void RunScreenDriver::answerNotice(double now)
{
    if (!m_watchNotice)
        return;
    TrainingView* v = view();
    stage::Node* controller = v ? v->getParent() : nullptr;
    if (!controller)
        return;
    for (auto& child : controller->getChildren()) {
        auto* popup = dynamic_cast<PopupController*>(child.get());
        // The finish question is a popup too, and its cancel button means "Yes"; without this test
        // the driver would end the workout here.
        if (!popup || popup->getTag() == TrainingController::FinishQuestionTag || !popup->getView())
            continue;
        if (m_noticeSeenAt < 0)
            m_noticeSeenAt = now;
        // The notice stays up for a second of simulated time, counted from the frame it was first
        // seen.
        if (now - m_noticeSeenAt < NoticeReadSeconds)
            return;
        shoot("gps-notice");
        tap(popup->getView()->getCancelButton());
        m_watchNotice = false;
        // Leaves at once, as the tap may have changed the children this loop walks over.
        return;
    }
    // The notice comes as the screen opens or not at all.
    if (workoutSeconds() > NoticeWatchSeconds)
        m_watchNotice = false;
}

bool RunScreenDriver::frame()
{
    const double now = stage::SimulationClock::shared().now();
    answerNotice(now);
    const double workout = m_actions.empty() ? -1 : workoutSeconds();
    // One action a frame, in order of their times, as a finger would.
    for (size_t i = 0; i < m_actions.size(); ++i) {
        Action& action = m_actions[i];
        // Presses from the flags wait for workout time, follow-ups for the simulation clock.
        const bool due = action.onClock ? now >= action.at : (workout >= 0 && workout >= action.at);
        if (!due)
            continue;
        // A copy, because the erase and the push_backs in perform() would leave the reference
        // dangling.
        Action done = action;
        m_actions.erase(m_actions.begin() + static_cast<long>(i));
        // Before a stage is left, its picture (if it was not taken yet).
        if (done.kind == Action::Skip || done.kind == Action::Back || done.kind == Action::Finish)
            if (QEngine::sharedObject()->getWorkoutState() == WorkoutRunning)
                shoot("stage-" + std::to_string(QEngine::sharedObject()->getcurrentExercise() + 1));
        perform(done.kind);
        // Follow-ups count from the moment of the press.
        if (done.kind == Action::Pause)
            m_actions.push_back({Action::Resume, now + done.hold, true});
        else if (done.kind == Action::Lock)
            m_actions.push_back({Action::Unlock, now + done.hold, true});
        break;
    }
    shots();
    if (!m_window)
        return true;
    // Events are polled on every frame, but drawing below is held to 60 a second of real time, so
    // a run faster than real time does not wait for the display.
    if (!m_window->pollEvents(m_view))
        return false;
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (real - m_lastPresent >= 1.0 / 60) {
        m_lastPresent = real;
        m_renderer->renderRunningScene();
        m_window->present(*m_renderer);
    }
    return true;
}
