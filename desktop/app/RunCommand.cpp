#include "RunCommand.h"
#include "ResultsExit.h"

#include "CueAudio.h"
#include "DesktopOptions.h"
#include "DesktopStart.h"
#include "IdleTime.h"
#include "MusicPlayback.h"
#include "StopSignals.h"

#include "app/EventsListner.h"
#include "data/ConvertingUtils.h"
#include "data/ConvertingUtilsLocale.h"
#include "data/WorkoutTotals.h"
#include "data/DAO.h"
#include "data/SaveOutcome.h"
#include "data/DatabaseFiles.h"
#include "data/ExerciseTypes.h"
#include "data/LocalizedText.h"
#include "data/QTraining.h"
#include "data/QTrainingExercise.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "data/TrainingTypes.h"
#include "data/WorkoutJournal.h"
#include "desktop/host/BuiltInRoute.h"
#include "desktop/host/DesktopHost.h"
#include "desktop/host/GpsUtilsHost.h"
#include "desktop/host/GpsdFeed.h"
#include "desktop/host/GpxTrack.h"
#include "desktop/host/HostLog.h"
#include "desktop/host/HostTimeline.h"
#include "desktop/host/SoundsAndroidMusic.h"
#include "desktop/host/PlatformUtilsWorkout.h"
#include "desktop/host/SoundsAndroidCues.h"
#include "engine/PlatformUtils.h"
#include "engine/QEngine.h"
#include "events/KVNotificationsCenter.h"
#include "events/NotificationNames.h"
#include "host/Bridge.h"
#include "host/Registry.h"
#include "host/exports/FrameThread.h"
#include "host/ResourceRoot.h"
#include "stage/AutoreleasePool.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/LanguageType.h"
#include "stage/Log.h"
#include "stage/NotificationCenter.h"
#include "stage/SimulationClock.h"
#include "window/Window.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>
#include <type_traits>
#include <unistd.h>

namespace {

constexpr float FrameTime = 1.0f / 60;
// The run screen's entry transition, after which it starts the host's countdown.
constexpr double TransitionTime = 0.2;
// A finished workout's results appear one second later.
constexpr double ResultsDelay = 1.0;

// Bad arguments (exit code 2) and a run that failed (exit code 1).
using Usage = OptionError;
using Failure = CommandError;

// "N" or "W:D": whole numbers only, so a wrapped-around one cannot pass for a day.
int parseDay(const std::string& text)
{
    const auto whole = [](const std::string& part) -> std::optional<long long> {
        try {
            return parseWhole("--day", part, LLONG_MIN, LLONG_MAX);
        } catch (const OptionError&) {
            return std::nullopt;
        }
    };
    if (const size_t colon = text.find(':'); colon != std::string::npos) {
        const auto week = whole(text.substr(0, colon)), day = whole(text.substr(colon + 1));
        if (week && day) {
            if (*week < 1 || *week > 9 || *day < 1 || *day > 3)
                throw Usage{"--day " + text + ": week must be 1 to 9 and day 1 to 3"};
            return static_cast<int>((*week - 1) * 3 + (*day - 1));
        }
    } else if (const auto n = whole(text)) {
        if (*n < 1 || *n > 27)
            throw Usage{"--day " + text + ": the plan has days 1 to 27"};
        return static_cast<int>(*n - 1);
    }
    throw Usage{"--day " + text + ": give a plan day 1 to 27, or WEEK:DAY such as 3:2"};
}

// The factors --speed takes: slower than a hundredth of real time a 30-minute
// workout takes days, and faster than a million times it is "max" in all but name;
// outside them the pacing arithmetic would overflow.
constexpr double MinSpeed = 0.01, MaxSpeed = 1e6;
constexpr double MaxBackgroundSeconds = 1e10;
// The longest the pacing ever waits for: the steady clock's nanoseconds must not
// overflow however slow the speed and however long the background.
constexpr double MaxPaceSeconds = 1e9;
// --clock: dates the store, the exports and the journal all write as dates.
constexpr double MaxClock = 4102444800; // 2100-01-01

// 0 for "max": as fast as the machine goes.
double parseSpeed(const std::string& text)
{
    if (text == "max")
        return 0;
    try {
        return parseNumber("--speed", text, MinSpeed, MaxSpeed);
    } catch (const OptionError&) {
        throw Usage{"--speed " + text + ": give a factor from 0.01 to 1000000 (60 runs a minute a second) or max"};
    }
}

std::pair<double, double> parseBackground(const std::string& text)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        throw Usage{"--background " + text + ": give AT:SECONDS, e.g. 400:120 (from 400 s, for 120 s)"};
    const double at = parseNumber("--background AT", text.substr(0, colon), 0, MaxWorkoutSeconds);
    double seconds = 0;
    try {
        seconds = parseNumber("--background SECONDS", text.substr(colon + 1), 0, MaxBackgroundSeconds);
    } catch (const OptionError&) {
        seconds = -1;
    }
    // Beyond centuries the clock's dates stop being dates.
    if (seconds <= 0)
        throw Usage{"--background " + text
                    + ": SECONDS must be above 0 and can be at most 10000000000 (about 300 years)"};
    return {at, seconds};
}

// A kind whose text has an empty key gives "-" without a lookup.
std::string stageName(int kind)
{
    ExerciseTypeText text = exerciseTypeText(kind);
    return *text.key ? LocalizedText::get(text.key, text.english) : std::string("-");
}

// The run is outdoor unless --indoor and metric unless --imperial, whatever is
// stored: the profile answers these for this run only and nothing is written, so
// no way the process ends (a signal, a kill, a locked log) can leave the stored
// settings changed.
struct RunOnlySettings {
    DAO* dao = nullptr;
    RunOnlySettings(DAO* store, bool indoor, bool imperial)
        : dao(store)
    {
        dao->setRunOnlyOutdoor(!indoor);
        dao->setRunOnlyMetricSystem(!imperial);
    }
    // Music too (MusicPlayback sets a run-only choice).
    ~RunOnlySettings() { dao->clearRunOnlySettings(); }
    RunOnlySettings(const RunOnlySettings&) = delete;
    RunOnlySettings& operator=(const RunOnlySettings&) = delete;
};

// How long the start waits for gpsd's first answer before saying it has none.
constexpr double GpsdAnswerSeconds = 2.0;

class WorkoutRun {
public:
    explicit WorkoutRun(const RunOptions& options)
        : m_options(options)
    {
    }
    // It keeps a reference: a temporary option set would be gone before run().
    WorkoutRun(RunOptions&&) = delete;
    int run();

private:
    void checkArguments();
    void startHost();
    void openStore();
    void openScreen();
    void runToTheEnd();
    void report();

    void frame();
    void skipIdleBackground();
    void pace();
    void status(bool force);
    void printResults(const SaveOutcome& saved);
    std::string routeText() const;

    const RunOptions& m_options;
    double m_speed = 1;
    bool m_tty = false;
    std::optional<std::pair<double, double>> m_background;
    bool m_inBackground = false, m_backgroundDone = false;
    double m_backgroundStart = 0;
    std::chrono::steady_clock::time_point m_realStart;
    double m_simStart = 0;
    // In a window at a finite speed, an idle stretch is slept through and then
    // stepped over in one frame of this length.
    float m_step = FrameTime;
    std::chrono::steady_clock::time_point m_lastStatus;
    int m_lastStage = -1;
    int m_lastPlainMinute = -1;
    int m_lastStageSeconds = -1;
    int m_sequence = 0;
    std::optional<desktop::GpxTrack> m_track;
    std::optional<desktop::GpsdEndpoint> m_gpsd;
    // What the store kept: the results screen is handed it, or a finish here.
    std::optional<SaveOutcome> m_saved;
    DesktopStart m_start;
    std::optional<RunOnlySettings> m_runOnly;
    stage::RefPtr<QTraining> m_training;
    // Outlives the window, as it did when both were made in one function.
    RunScreenDriver m_driver;
    std::unique_ptr<stage::Window> m_window;
    // Host callbacks from other threads wake the window while it sleeps; let go
    // of before the window closes.
    struct WakeWhileOpen {
        WakeWhileOpen() { IdleTime::installWake(); }
        ~WakeWhileOpen() { IdleTime::uninstallWake(); }
        WakeWhileOpen(const WakeWhileOpen&) = delete;
        WakeWhileOpen& operator=(const WakeWhileOpen&) = delete;
    };
    std::optional<WakeWhileOpen> m_wake;
    std::unique_ptr<CueAudio> m_audio;
    std::optional<MusicPlayback> m_music;
};
static_assert(!std::is_constructible_v<WorkoutRun, RunOptions&&>, "a run must not keep a temporary's options");

void WorkoutRun::frame()
{
    // This loop is the frame thread: callbacks from the host's other threads (audio,
    // music) wait for it instead of racing it.
    exports::FrameThread::Lock frameLock = exports::FrameThread::enterFrame();
    QEngine* engine = QEngine::sharedObject();
    auto* director = stage::Director::sharedDirector();
    if (m_inBackground)
        skipIdleBackground();
    director->mainLoop(m_step);
    m_step = FrameTime;
    desktop::HostTimeline::shared().pump();
    desktop::GpsUtilsHost::shared().pump();
    desktop::SoundsAndroidMusic::shared().pump();

    if (m_background && !m_backgroundDone && engine->getTrainingLog()) {
        double since = stage::SimulationClock::shared().now() - engine->getTrainingLog()->getTimeStamp();
        if (!m_inBackground && since >= m_background->first && engine->getWorkoutState() == WorkoutRunning) {
            // What the application delegate does on the way to the background.
            m_inBackground = true;
            m_backgroundStart = stage::SimulationClock::shared().now();
            engine->applicationDidEnterBackground();
            director->stopAnimation();
        } else if (m_inBackground
                   && stage::SimulationClock::shared().now() - m_backgroundStart >= m_background->second) {
            m_inBackground = false;
            m_backgroundDone = true;
            director->startAnimation();
            KVNotificationsCenter::postKvNotificationWithDelay(APPLICATION_DID_ENTER_FOREGROUND, 0.2);
        }
    }
    pace();
}

// In the background nothing ticks or draws but the host's own timers, so the clock
// goes straight to the next of them (or the end of the background): a phone left
// in a drawer for days costs a step per host event, not a frame per 1/60 s.
void WorkoutRun::skipIdleBackground()
{
    auto& clock = stage::SimulationClock::shared();
    double until = m_backgroundStart + m_background->second;
    // A negative time is taken as no timer waiting, and the jump then goes to the end of the
    // background.
    double next = desktop::HostTimeline::shared().nextTime();
    if (next >= 0 && next < until)
        until = next;
    // One frame is left over because the main loop adds it right after this. With the clock at
    // 1000 s and the next timer at 1060 s, the jump stops at about 1059.983 s and the frame lands
    // on the timer. When the timer is less than a frame away the gap is not positive and the clock
    // is left alone.
    double gap = until - clock.now() - FrameTime;
    if (gap > 0)
        clock.advance(gap);
}

// Sleeps so that simulated time runs m_speed times real time; "max" never sleeps.
void WorkoutRun::pace()
{
    if (m_speed <= 0)
        return;
    double simulated = stage::SimulationClock::shared().elapsed() - m_simStart;
    auto now = std::chrono::steady_clock::now();
    if (m_window && !m_inBackground) {
        const double idle = IdleTime::secondsUntilWork();
        if (idle > 2 * FrameTime) {
            // Nothing due for a while: the window sleeps until it is or input comes.
            const double real = std::chrono::duration<double>(now - m_realStart).count();
            m_window->waitForEvent((simulated + idle) / m_speed - real);
            const double woke = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_realStart).count();
            m_step = static_cast<float>(std::clamp(woke * m_speed - simulated, double(FrameTime), idle));
            return;
        }
    }
    double wait = std::min(simulated / m_speed, MaxPaceSeconds);
    auto due = m_realStart
               + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(wait));
    if (due - now > std::chrono::milliseconds(2))
        std::this_thread::sleep_until(due);
}

void WorkoutRun::status(bool force)
{
    QEngine* engine = QEngine::sharedObject();
    int stage = engine->getcurrentExercise();
    // Between the engine's ticks nothing a line shows can change: most frames end here.
    const int stageSeconds = engine->getCurrentExerciseDuration();
    if (!force && !m_tty && stage == m_lastStage && stageSeconds == m_lastStageSeconds)
        return;
    m_lastStageSeconds = stageSeconds;
    int minute = engine->fullTimePassed() / 60;
    // Asked only of a terminal: the clock costs more than the rest of a frame.
    const auto now = m_tty ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
    if (m_tty) {
        if (!force && now - m_lastStatus < std::chrono::milliseconds(100))
            return;
    } else if (!force
               && (engine->getWorkoutState() == WorkoutNotStarted
                   || (stage == m_lastStage && minute == m_lastPlainMinute))) {
        // Not a terminal: a plain line at each stage change and each whole minute.
        return;
    }
    std::string line;
    int count = engine->getExercises() ? static_cast<int>(engine->getExercises()->count()) : 0;
    if (engine->getWorkoutState() == WorkoutNotStarted) {
        auto shown = desktop::PlatformUtilsWorkout::shared().countdownShown();
        line = "Starting in " + (shown.empty() ? std::string("3") : shown.back());
    } else {
        QTrainingExercise* exercise = engine->getCurrentTrainingExercise();
        int left = exercise ? exercise->getDuration() - engine->getCurrentExerciseDuration() : 0;
        char text[256];
        std::snprintf(text, sizeof text, "%-9s %2d/%d  %s left  %3d min to go",
                      stageName(exercise ? exercise->getExerciseType() : -1).c_str(), std::min(stage + 1, count), count,
                      ConvertingUtils::GetTimeStringFromSeconds(std::max(left, 0)).c_str(), engine->getMinsLeft());
        line = text;
        if (engine->getTrackingGPS()) {
            bool metric = DAO::sharedObject()->isMetricSystem();
            line += "  " + ConvertingUtils::distanceText(engine->getTotalDistance()) + (metric ? " km  " : " mi  ")
                    + ConvertingUtils::paceTextFromMinutesPerKm(engine->getCurrentPace())
                    + (metric ? " min/km" : " min/mi");
        }
        if (m_inBackground)
            line += "  (in the background)";
    }
    if (m_tty) {
        std::printf("\r\033[K%s", line.c_str());
        std::fflush(stdout);
        m_lastStatus = now;
        return;
    }
    m_lastStage = stage;
    m_lastPlainMinute = minute;
    std::printf("%s\n", line.c_str());
    // Piped, each line goes out as it is made: a reader (or a killed run) sees it.
    std::fflush(stdout);
}

void WorkoutRun::printResults(const SaveOutcome& saved)
{
    QEngine* engine = QEngine::sharedObject();
    DAO* dao = DAO::sharedObject();
    if (!engine->getTrainingLog() && StopSignals::received())
        throw Failure{"stopped before the workout began: there is nothing to store"};
    QTrainingLog* stored
        = engine->getTrainingLog() ? dao->getFullQTrainingLog(engine->getTrainingLog()->getId()) : nullptr;
    if (!stored)
        throw Failure{"the workout was not stored (see the messages above)"};
    // A workout stored in halves is no stored workout: say what was kept instead.
    if (!saved.complete())
        throw Failure{saved.describe() + " (log " + std::to_string(stored->getId()) + ")"};
    const WorkoutTotals totals = WorkoutTotals::of(stored);
    bool metric = dao->isMetricSystem();
    std::printf("\nWorkout stored: log %d, week %d day %d, %.0f%% completed\n", stored->getId(), m_training->getWeek(),
                m_training->getDay(), stored->getPercentCompleted());
    std::printf("%-9s %10s %8s %10s\n", "", metric ? "km" : "mi", "time", metric ? "min/km" : "min/mi");
    auto row = [&](const char* name, const WorkoutTotals::Row& figures) {
        std::printf("%-9s %10s %8s %10s\n", name, figures.distanceText().c_str(), figures.durationText().c_str(),
                    figures.paceText().c_str());
    };
    row(LocalizedText::get("LOG_RUNNING", "Running").c_str(), totals.running);
    row(LocalizedText::get("LOG_WALK", "Walking").c_str(), totals.walking);
    row(LocalizedText::get("LOG_TOTAL", "Total").c_str(), totals.total());
    std::fflush(stdout);
}

std::string WorkoutRun::routeText() const
{
    if (m_options.indoor)
        return "indoors";
    if (m_gpsd)
        return "positions from gpsd at " + m_gpsd->text();
    if (!m_options.gpx.empty())
        return "route of " + m_options.gpx;
    return "built-in park route";
}

int WorkoutRun::run()
{
    checkArguments();
    startHost();
    openStore();
    openScreen();
    runToTheEnd();
    report();
    return 0;
}

// Everything that can be wrong with the arguments is found before anything is
// touched.
void WorkoutRun::checkArguments()
{
    m_sequence = parseDay(m_options.day);
    RunScreenActions screen = m_options.screen;
    screen.frame = m_options.session.frame;
    try {
        m_driver.parse(screen);
    } catch (const std::invalid_argument& e) {
        throw Usage{e.what()};
    }
    m_speed = parseSpeed(m_options.speed);
    if (!m_options.background.empty())
        m_background = parseBackground(m_options.background);
    if (!m_options.clock.empty())
        parseNumber("--clock", m_options.clock, 0, MaxClock);
    if (!m_options.session.gps.empty()) {
        std::string error;
        m_gpsd = desktop::GpsdEndpoint::parse(m_options.session.gps, error);
        if (!m_gpsd)
            throw Usage{error};
        if (m_options.indoor)
            throw Usage{"--gps and --indoor do not go together: an indoor workout records no route"};
        if (!m_options.gpx.empty())
            throw Usage{"--gps and --gpx do not go together: give one source of positions"};
        // A receiver reports where the runner is now: a faster clock would pace a
        // route that is not being run.
        if (m_speed != 1)
            throw Usage{"--gps " + m_options.session.gps + " runs in real time: leave out --speed or give --speed 1"};
    }
    if (!m_options.gpx.empty()) {
        if (m_options.indoor)
            throw Usage{"--gpx and --indoor do not go together: an indoor workout records no route"};
        std::string error;
        m_track = desktop::GpxTrack::load(m_options.gpx, error);
        if (!m_track)
            throw Failure{error, 2};
    }
    std::error_code musicError;
    if (!m_options.session.music.empty() && !std::filesystem::is_directory(m_options.session.music, musicError))
        throw Usage{"--music " + m_options.session.music + ": not a folder"};
    if (!m_options.session.lang.empty() && !stage::parseLanguageCode(m_options.session.lang))
        throw Usage{"--lang " + m_options.session.lang + ": not a language code such as en, de or pt"};
}

// The logs, the language and the host, and the window (before the store, so a
// display that cannot be opened touches nothing); the clock and the GPS source.
void WorkoutRun::startHost()
{
    m_start.begin(m_options.session);
    if (!m_options.session.headless)
        m_window = openWindowOrFail("Velora run", m_driver.frameSize());
    auto& clock = stage::SimulationClock::shared();
    if (!m_options.clock.empty())
        clock.reset(parseNumber("--clock", m_options.clock, 0, MaxClock));
    else
        clock.reset(
            std::floor(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count()));

    auto& gps = desktop::GpsUtilsHost::shared();
    gps.reset();
    gps.setTrack(std::move(m_track));
    if (m_gpsd) {
        auto source = std::make_shared<desktop::GpsdSource>(*m_gpsd);
        source->start();
        // Said before the workout starts; the stage clock and the cues never wait
        // for positions.
        if (!source->waitForAnswer(GpsdAnswerSeconds))
            std::fprintf(stderr,
                         "velora run: gpsd at %s does not answer: the workout runs without positions until it does\n",
                         m_gpsd->text().c_str());
        // The diagnostic log is quiet by default; the runner hears of the receiver.
        desktop::GpsdFeed::install(std::make_shared<desktop::GpsdFeed>(std::move(source), [](const std::string& line) {
            std::fprintf(stderr, "velora run: %s\n", line.c_str());
        }));
    }
    gps.setMetricSource(&ConvertingUtils::isMetric);
    gps.setSpeedSource([] {
        QEngine* engine = QEngine::sharedObject();
        if (engine->getWorkoutState() != WorkoutRunning || !engine->getCurrentTrainingExercise())
            return 0.0;
        return desktop::BuiltInRoute::speedForStageKind(engine->getCurrentTrainingExercise()->getExerciseType());
    });
}

// The store, checked writable, with an interrupted workout stored first; the
// plan day in the engine, under this run's own settings.
void WorkoutRun::openStore()
{
    const std::string& data = m_start.dataDirectory();
    DAO& dao = m_start.openStore();
    // Found now, not after a 30-minute run that could not be stored.
    if (auto why = dao.checkWritable())
        throw Failure{"the workout log in " + data + " cannot be written (" + *why
                      + "): a workout would not be stored"};
    if (auto recovered = WorkoutJournal::recover(dao, WorkoutJournal::pathInFolder(data)))
        std::printf("An interrupted workout was stored: log %d, %s, %.0f%% completed\n", recovered->logId,
                    ConvertingUtils::GetTimeStringFromSeconds(recovered->seconds).c_str(), recovered->percentCompleted);

    m_runOnly.emplace(&dao, m_options.indoor, m_options.imperial);
    m_training = dao.getTraining(TrainingTypeVelora, m_sequence);
    if (!m_training)
        throw Failure{"--day " + m_options.day + ": the plan has no such day"};

    // The app's permanent listener: the countdown's start signal starts the workout.
    EventsListner::getInstance();
    QEngine* engine = QEngine::sharedObject();
    engine->initializeWorkout(m_training->getId());
    if (!engine->getExercises() || engine->getExercises()->empty())
        throw Failure{"--day " + m_options.day + ": the plan day has no stages"};
}

// The first line, the cues, the music and the run screen.
void WorkoutRun::openScreen()
{
    QEngine* engine = QEngine::sharedObject();
    m_tty = isatty(STDOUT_FILENO);
    std::printf("Week %d Day %d: %d stages, %s, %s\n", m_training->getWeek(), m_training->getDay(),
                static_cast<int>(engine->getExercises()->count()),
                ConvertingUtils::GetTimeStringFromSeconds(engine->getTotalExTime()).c_str(), routeText().c_str());
    std::fflush(stdout);

    m_audio = std::make_unique<CueAudio>(m_window.get());
    if (m_window)
        m_wake.emplace();
    if (!m_options.session.music.empty()) {
        m_music.emplace(m_options.session.music, m_window != nullptr);
        m_music->handOverForWorkout();
    }
    // The run screen starts the host's countdown once it has slid in.
    m_driver.open(m_window.get());
}

// Frames until the results show, the window closes or a stop signal comes; the
// last two end the workout as a confirmed finish does, so it is stored either way.
void WorkoutRun::runToTheEnd()
{
    QEngine* engine = QEngine::sharedObject();
    auto& clock = stage::SimulationClock::shared();
    StopSignals stop;
    m_realStart = std::chrono::steady_clock::now();
    m_simStart = clock.elapsed();
    const double start = clock.now();
    const double limit = TransitionTime + 4 + engine->getTotalExTime() + (m_background ? m_background->second : 0)
                         + m_driver.extraSeconds() + ResultsDelay + 60;
    while (!m_driver.resultsShown()) {
        frame();
        double t = clock.now() - start;
        if (!m_driver.frame() || StopSignals::received()) {
            m_saved = engine->finishWorkout();
            break;
        }
        status(false);
        if (t > limit) {
            engine->finishWorkout();
            if (m_tty)
                std::printf("\n");
            throw Failure{"the workout did not end on time; what was recorded is stored"};
        }
    }
    status(true);
    if (m_tty)
        std::printf("\n");
}

// The results screen, the stored workout's figures, and the way out of the results.
void WorkoutRun::report()
{
    QEngine* engine = QEngine::sharedObject();
    // The run screen goes, and with it location delivery.
    desktop::GpsUtilsHost::shared().stopDelivery();
    if (m_driver.resultsShown()) {
        m_saved = m_driver.saveOutcome();
        m_driver.showResults([&] { frame(); });
    }
    printResults(m_saved.value_or(SaveOutcome()));
    leaveResults(engine->getTrainingLog()->getId(), [this] { frame(); });
}

} // namespace

CLI::App* addRunCommand(CLI::App& app, RunOptions& options)
{
    CLI::App* run
        = app.add_subcommand("run", "One guided workout on the run screen (in a window when there is a display): "
                                    "countdown, cues, GPS; stores it and prints the results");
    run->add_option("--day", options.day, "Plan day: 1 to 27, or WEEK:DAY (e.g. 2:3)")->required();
    run->add_option("--gpx", options.gpx, "Replay the fixes of a GPX file (default: the built-in park route)");
    run->add_option("--speed", options.speed, "Times real time, 0.01 to 1000000 (e.g. 60), or max")->default_str("1");
    run->add_flag("--indoor", options.indoor, "Indoor workout: no GPS (this run only)");
    run->add_flag("--imperial", options.imperial, "Miles instead of kilometres (this run only)");
    run->add_option("--background", options.background,
                    "AT:SECONDS: send the app to the background AT seconds (up to 86400) into the workout for SECONDS");
    run->add_option("--clock", options.clock,
                    "Start the simulation clock at this time (seconds since 1970, 0 to 4102444800)");
    run->add_option("--pause", options.screen.pause,
                    "AT:SECONDS: press pause AT seconds into the workout, resume SECONDS (up to 3600) later");
    run->add_option("--skip", options.screen.skip,
                    "AT: press the next-stage button AT seconds (up to 86400) into the workout");
    run->add_option("--back", options.screen.back, "AT: press the previous-stage button (up to 86400)");
    run->add_option("--lock", options.screen.lock,
                    "AT:SECONDS: lock the screen, slide to unlock SECONDS (up to 3600) later");
    run->add_option("--finish", options.screen.finish, "AT: press the end button and answer Yes (up to 86400)");
    run->add_option("--shots", options.screen.shots, "Write pictures of the run screen to this folder");
    // For velora tour --check; not a runner's flag.
    run->add_option("--layout-check", options.screen.layoutCheck)->group("");
    return run;
}

int runWorkout(const RunOptions& options)
{
    {
        struct Cleanup {
            ~Cleanup()
            {
                host::setBackend(nullptr);
                desktop::HostTimeline::shared().clear();
                desktop::GpsUtilsHost::shared().reset();
                stage::AutoreleasePool::shared().drain();
            }
        } cleanup;
        WorkoutRun run(options);
        run.run();
    }
    // Stopped by a signal: the workout is stored; the process ends as stopped.
    StopSignals::raiseReceived();
    return 0;
}
