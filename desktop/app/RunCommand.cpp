#include "RunCommand.h"
#include "ResultsExit.h"

#include "CueAudio.h"
#include "DesktopOptions.h"
#include "MusicPlayback.h"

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

using Failure = OptionError;

int parseDay(const std::string& text)
{
    int week = 0, day = 0, n = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d:%d%c", &week, &day, &tail) == 2) {
        if (week < 1 || week > 9 || day < 1 || day > 3)
            throw Failure{"--day " + text + ": week must be 1 to 9 and day 1 to 3"};
        return (week - 1) * 3 + (day - 1);
    }
    if (std::sscanf(text.c_str(), "%d%c", &n, &tail) == 1) {
        if (n < 1 || n > 27)
            throw Failure{"--day " + text + ": the plan has days 1 to 27"};
        return n - 1;
    }
    throw Failure{"--day " + text + ": give a plan day 1 to 27, or WEEK:DAY such as 3:2"};
}

// The factors --speed takes: slower than a hundredth of real time a 30-minute
// workout takes days, and faster than a million times it is "max" in all but name;
// outside them the pacing arithmetic would overflow.
constexpr double MinSpeed = 0.01, MaxSpeed = 1e6;
constexpr double MaxBackgroundSeconds = 1e10;
// The longest the pacing ever waits for: the steady clock's nanoseconds must not
// overflow however slow the speed and however long the background.
constexpr double MaxPaceSeconds = 1e9;

// 0 for "max": as fast as the machine goes.
double parseSpeed(const std::string& text)
{
    if (text == "max")
        return 0;
    char* end = nullptr;
    double speed = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end || !std::isfinite(speed) || speed < MinSpeed || speed > MaxSpeed)
        throw Failure{"--speed " + text + ": give a factor from 0.01 to 1000000 (60 runs a minute a second) or max"};
    return speed;
}

std::pair<double, double> parseBackground(const std::string& text)
{
    double at = 0, seconds = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%lf:%lf%c", &at, &seconds, &tail) != 2 || !std::isfinite(at)
        || !std::isfinite(seconds) || at < 0 || seconds <= 0)
        throw Failure{"--background " + text + ": give AT:SECONDS, e.g. 400:120 (from 400 s, for 120 s)"};
    // Beyond centuries the clock's dates stop being dates.
    if (seconds > MaxBackgroundSeconds)
        throw Failure{"--background " + text + ": SECONDS can be at most 10000000000 (about 300 years)"};
    return {at, seconds};
}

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
    RunOnlySettings(DAO* store, bool indoor, bool imperial) : dao(store)
    {
        dao->setRunOnlyOutdoor(!indoor);
        dao->setRunOnlyMetricSystem(!imperial);
    }
    ~RunOnlySettings() { dao->clearRunOnlySettings(); }
    RunOnlySettings(const RunOnlySettings&) = delete;
    RunOnlySettings& operator=(const RunOnlySettings&) = delete;
};

class WorkoutRun {
public:
    explicit WorkoutRun(const RunOptions& options) : m_options(options) {}
    // It keeps a reference: a temporary option set would be gone before run().
    WorkoutRun(RunOptions&&) = delete;
    int run();

private:
    void frame();
    void skipIdleBackground();
    void pace();
    void status(bool force);
    void printResults(const SaveOutcome& saved);

    const RunOptions& m_options;
    double m_speed = 1;
    bool m_tty = false;
    std::optional<std::pair<double, double>> m_background;
    bool m_inBackground = false, m_backgroundDone = false;
    double m_backgroundStart = 0;
    std::chrono::steady_clock::time_point m_realStart;
    double m_simStart = 0;
    std::chrono::steady_clock::time_point m_lastStatus;
    int m_lastStage = -1;
    int m_lastPlainMinute = -1;
    int m_lastStageSeconds = -1;
    QTraining* m_training = nullptr;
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
    director->mainLoop(FrameTime);
    desktop::HostTimeline::shared().pump();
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
    double next = desktop::HostTimeline::shared().nextTime();
    if (next >= 0 && next < until)
        until = next;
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
    double wait = std::min(simulated / m_speed, MaxPaceSeconds);
    auto due = m_realStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(wait));
    auto now = std::chrono::steady_clock::now();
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
    } else if (!force && (engine->getWorkoutState() == WorkoutNotStarted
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
        std::snprintf(text, sizeof text, "%-9s %2d/%d  %s left  %3d min to go", stageName(exercise ? exercise->getExerciseType() : -1).c_str(),
                      std::min(stage + 1, count), count,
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
    QTrainingLog* stored = engine->getTrainingLog() ? dao->getFullQTrainingLog(engine->getTrainingLog()->getId()) : nullptr;
    if (!stored)
        throw Failure{"the workout was not stored (see the messages above)"};
    // A workout stored in halves is no stored workout: say what was kept instead.
    if (!saved.complete())
        throw Failure{saved.describe() + " (log " + std::to_string(stored->getId()) + ")"};
    const WorkoutTotals totals = WorkoutTotals::of(stored);
    bool metric = dao->isMetricSystem();
    std::printf("\nWorkout stored: log %d, week %d day %d, %.0f%% completed\n", stored->getId(),
                m_training->getWeek(), m_training->getDay(), stored->getPercentCompleted());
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

int WorkoutRun::run()
{
    // Everything that can be wrong with the arguments is found before anything is
    // touched.
    const int sequence = parseDay(m_options.day);
    RunScreenDriver driver;
    try {
        driver.parse(m_options.screen);
    } catch (const std::invalid_argument& e) {
        throw Failure{e.what()};
    }
    m_speed = parseSpeed(m_options.speed);
    if (!m_options.background.empty())
        m_background = parseBackground(m_options.background);
    std::optional<desktop::GpxTrack> track;
    if (!m_options.gpx.empty()) {
        if (m_options.indoor)
            throw Failure{"--gpx and --indoor do not go together: an indoor workout records no route"};
        std::string error;
        track = desktop::GpxTrack::load(m_options.gpx, error);
        if (!track)
            throw Failure{error};
    }
    std::error_code musicError;
    if (!m_options.music.empty() && !std::filesystem::is_directory(m_options.music, musicError))
        throw Failure{"--music " + m_options.music + ": not a folder"};
    std::optional<stage::LanguageType> language;
    if (!m_options.lang.empty()) {
        language = stage::parseLanguageCode(m_options.lang);
        if (!language)
            throw Failure{"--lang " + m_options.lang + ": not a language code such as en, de or pt"};
    }

    std::string data = dataDirectoryOrDefault(m_options.data);
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    if (!std::filesystem::is_directory(data, ec))
        throw Failure{"cannot use the data directory " + data};

    desktop::DesktopHostConfig config;
    config.dataDirectory = data;
    if (language)
        config.setLocale(m_options.lang);
    else
        config.setLocaleFromEnvironment();
    desktop::HostLog hostLog;
    if (!m_options.hostLog.empty()) {
        if (!hostLog.open(m_options.hostLog))
            throw Failure{"cannot write the host log " + m_options.hostLog};
        hostLog.install();
        config.hostLog = &hostLog;
    }
    if (language)
        LocalizedText::setLanguage(*language);
    else if (auto fromConfig = stage::parseLanguageCode(config.language))
        LocalizedText::setLanguage(*fromConfig);

    auto& clock = stage::SimulationClock::shared();
    if (m_options.clock)
        clock.reset(*m_options.clock);
    else
        clock.reset(std::floor(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count()));

    stage::RefPtr<host::Registry> registry = host::Registry::create();
    desktop::registerDesktopHost(*registry, config);
    host::setBackend(registry);
    auto& gps = desktop::GpsUtilsHost::shared();
    gps.reset();
    gps.setTrack(std::move(track));
    gps.setMetricSource(&ConvertingUtils::isMetric);
    gps.setSpeedSource([] {
        QEngine* engine = QEngine::sharedObject();
        if (engine->getWorkoutState() != WorkoutRunning || !engine->getCurrentTrainingExercise())
            return 0.0;
        return desktop::BuiltInRoute::speedForStageKind(engine->getCurrentTrainingExercise()->getExerciseType());
    });

    auto& files = stage::FileUtils::shared();
    files.setResourceRoot(host::resourceRoot());
    files.setSearchPaths({"Velora"});
    DatabaseFiles::LogRepair repair = DatabaseFiles::repairLog(static_cast<double>(std::time(nullptr)));
    if (!repair.describe().empty())
        std::printf("%s\n", repair.describe().c_str());
    if (!DatabaseFiles::provision())
        throw Failure{"cannot set up the databases in " + data + ": " + DatabaseFiles::lastProblem()};
    DAO* dao = DAO::sharedObject();
    if (!dao)
        throw Failure{"cannot open the databases in " + data};
    // Found now, not after a 30-minute run that could not be stored.
    if (auto why = dao->checkWritable())
        throw Failure{"the workout log in " + data + " cannot be written (" + *why + "): a workout would not be stored"};
    if (auto recovered = WorkoutJournal::recover(*dao, WorkoutJournal::pathInFolder(data)))
        std::printf("An interrupted workout was stored: log %d, %s, %.0f%% completed\n", recovered->logId,
                    ConvertingUtils::GetTimeStringFromSeconds(recovered->seconds).c_str(), recovered->percentCompleted);

    RunOnlySettings runOnly(dao, m_options.indoor, m_options.imperial);

    m_training = dao->getTraining(TrainingTypeVelora, sequence);
    if (!m_training)
        throw Failure{"--day " + m_options.day + ": the plan has no such day"};
    stage::RefPtr<QTraining> keepTraining = m_training;

    // The app's permanent listener: the countdown's start signal starts the workout.
    EventsListner::getInstance();

    QEngine* engine = QEngine::sharedObject();
    engine->initializeWorkout(m_training->getId());
    if (!engine->getExercises() || engine->getExercises()->empty())
        throw Failure{"--day " + m_options.day + ": the plan day has no stages"};

    m_tty = isatty(STDOUT_FILENO);
    std::printf("Week %d Day %d: %d stages, %s, %s\n", m_training->getWeek(), m_training->getDay(),
                static_cast<int>(engine->getExercises()->count()),
                ConvertingUtils::GetTimeStringFromSeconds(engine->getTotalExTime()).c_str(),
                m_options.indoor ? "indoors" : (gps.hasTrack() ? ("route of " + m_options.gpx).c_str() : "built-in park route"));
    std::fflush(stdout);

    // The run screen starts the host's countdown once it has slid in.
    std::unique_ptr<stage::Window> window;
    if (!m_options.headless)
        window = stage::Window::open({"Velora run", driver.frameSize().first, driver.frameSize().second, true});
    CueAudio audio(window.get());
    std::optional<MusicPlayback> music;
    if (!m_options.music.empty()) {
        music.emplace(m_options.music, window != nullptr);
        music->handOverForWorkout();
    }
    driver.open(window.get());

    m_realStart = std::chrono::steady_clock::now();
    m_simStart = clock.elapsed();
    const double start = clock.now();
    const double limit = TransitionTime + 4 + engine->getTotalExTime() + (m_background ? m_background->second : 0)
                         + driver.extraSeconds() + ResultsDelay + 60;
    // What the store kept: the results screen is handed it, or the finish below.
    std::optional<SaveOutcome> saved;
    while (!driver.resultsShown()) {
        frame();
        double t = clock.now() - start;
        if (!driver.frame()) {
            // The window was closed: the workout ends as with a confirmed finish.
            saved = engine->finishWorkout();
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
    // The run screen goes, and with it location delivery.
    gps.stopDelivery();
    if (driver.resultsShown()) {
        saved = driver.saveOutcome();
        driver.showResults([&] { frame(); });
    }
    printResults(saved.value_or(SaveOutcome()));
    leaveResults(engine->getTrainingLog()->getId(), [this] { frame(); });
    return 0;
}

} // namespace

CLI::App* addRunCommand(CLI::App& app, RunOptions& options)
{
    CLI::App* run = app.add_subcommand("run", "One guided workout on the run screen (in a window when there is a display): "
                                                   "countdown, cues, GPS; stores it and prints the results");
    run->add_option("--day", options.day, "Plan day: 1 to 27, or WEEK:DAY (e.g. 2:3)")->required();
    run->add_option("--gpx", options.gpx, "Replay the fixes of a GPX file (default: the built-in park route)");
    run->add_option("--speed", options.speed, "Times real time (e.g. 60), or max")->default_str("1");
    run->add_flag("--indoor", options.indoor, "Indoor workout: no GPS");
    run->add_flag("--imperial", options.imperial, "Miles instead of kilometres");
    run->add_option("--background", options.background,
                    "AT:SECONDS: send the app to the background AT seconds into the workout for SECONDS");
    run->add_option("--data", options.data, "Data directory (default: ~/.local/share/velora)");
    run->add_option("--lang", options.lang, "Language code (en, de, fr, it, es, ru, ko, ja, zh, pt)");
    run->add_option("--host-log", options.hostLog, "Write every host call and callback to this file (JSON lines)");
    run->add_option("--clock", options.clock, "Start the simulation clock at this time (seconds since 1970)");
    run->add_option("--pause", options.screen.pause, "AT:SECONDS: press pause AT seconds into the workout, resume SECONDS later");
    run->add_option("--skip", options.screen.skip, "AT: press the next-stage button AT seconds into the workout");
    run->add_option("--back", options.screen.back, "AT: press the previous-stage button");
    run->add_option("--lock", options.screen.lock, "AT:SECONDS: lock the screen, slide to unlock SECONDS later");
    run->add_option("--finish", options.screen.finish, "AT: press the end button and answer Yes");
    run->add_option("--shots", options.screen.shots, "Write pictures of the run screen to this folder");
    run->add_option("--frame", options.screen.frame, "Screen size in pixels (320x480, 480x800, 720x1280...)")
        ->default_str("480x800");
    run->add_flag("--headless", options.headless, "Never open a window");
    run->add_option("--music", options.music, "Play the stored music choice from this folder (no music stored: all of it shuffled)");
    return run;
}

int runWorkout(const RunOptions& options)
{
    int code = 1;
    try {
        WorkoutRun run(options);
        code = run.run();
    } catch (const Failure& failure) {
        std::fprintf(stderr, "velora run: %s\n", failure.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velora run: %s\n", e.what());
    }
    host::setBackend(nullptr);
    desktop::HostTimeline::shared().clear();
    desktop::GpsUtilsHost::shared().reset();
    stage::AutoreleasePool::shared().drain();
    return code;
}
