#include "PhonePage.h"

#include "data/DAO.h"
#include "data/QTraining.h"
#include "data/QTrainingLog.h"
#include "desktop/host/HostTimeline.h"
#include "desktop/host/PlatformUtilsScreen.h"
#include "desktop/host/RouteFiles.h"
#include "desktop/host/SoundsAndroidCues.h"
#include "engine/QEngine.h"
#include "stage/Application.h"
#include "stage/RefPtr.h"
#include "stage/SimulationClock.h"
#include "web/host/BrowserPosition.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

// The page's audio (web/site/velora-phone.js), at the simulation time it was asked for.
EM_JS(void, velora_play_cue, (const char* wav, int volume, double time),
      { veloraPhone.audio.play(UTF8ToString(wav), volume, time); });

namespace {

constexpr double FrameTime = 1.0 / 60;

PhonePage::Loop& loop()
{
    static PhonePage::Loop l;
    return l;
}

bool& hidden()
{
    static bool h = false;
    return h;
}

QTraining* planDay(DAO& dao, const QTrainingLog& log)
{
    try {
        return dao.getTrainingById(log.gettrainingId());
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string planDayName(DAO& dao, const QTrainingLog& log, bool forFile)
{
    QTraining* day = planDay(dao, log);
    if (!day)
        return (forFile ? "day" : "Day ") + std::to_string(log.gettrainingId());
    if (forFile)
        return "week" + std::to_string(day->getWeek()) + "-day" + std::to_string(day->getDay());
    return "Week " + std::to_string(day->getWeek()) + " Day " + std::to_string(day->getDay());
}

// Digits and fixed letters only, as the desktop's export names its files.
std::string fileName(DAO& dao, const QTrainingLog& log, desktop::RouteFormat format)
{
    std::string time = desktop::RouteFiles::utcTime(log.getTimeStamp());
    std::string date
        = time.size() >= 16 ? time.substr(0, 10) + "_" + time.substr(11, 2) + time.substr(14, 2) : "undated";
    return date + "_" + planDayName(dao, log, true) + "_" + std::to_string(log.getId()) + "."
           + desktop::RouteFiles::extension(format);
}

} // namespace

void PhonePage::install(Loop l)
{
    loop() = std::move(l);
    web::BrowserPosition::install([] { return loop().speed ? loop().speed() : 1.0; });
    // Each recording is handed over as the host plays it; the page queues a second
    // one after the first, as the desktop's audio does.
    desktop::SoundsAndroidCues::shared().setAudioOutput([](const std::string& wav, int volume) {
        velora_play_cue(wav.c_str(), volume, stage::SimulationClock::shared().now());
    });
}

void PhonePage::hide()
{
    if (hidden())
        return;
    hidden() = true;
    if (auto* app = stage::Application::sharedApplication())
        app->enterBackground();
}

bool PhonePage::isHidden() { return hidden(); }

void PhonePage::show(double seconds)
{
    if (!hidden())
        return;
    hidden() = false;
    auto& clock = stage::SimulationClock::shared();
    const double speed = loop().speed ? loop().speed() : 1.0;
    const double until = clock.now() + std::max(0.0, seconds) * speed;
    // As a phone in a pocket: only the host's timers (the background clock, the
    // countdown) ran; the clock goes from one to the next, a frame at each.
    while (clock.now() < until - FrameTime / 2) {
        double next = desktop::HostTimeline::shared().nextTime();
        double to = next >= 0 && next < until ? next : until;
        double gap = to - clock.now() - FrameTime;
        if (gap > 0)
            clock.advance(gap);
        if (loop().frame)
            loop().frame();
    }
    if (loop().restartFrameClock)
        loop().restartFrameClock();
    if (auto* app = stage::Application::sharedApplication())
        app->enterForeground();
}

extern "C" {

EMSCRIPTEN_KEEPALIVE int velora_position(double latitude, double longitude, double altitude, int hasAltitude,
                                         double accuracy, double speed, double timestamp, double now)
{
    web::BrowserPosition::Reading r;
    r.latitude = latitude;
    r.longitude = longitude;
    r.altitude = altitude;
    r.hasAltitude = hasAltitude != 0;
    r.accuracy = accuracy;
    r.speed = speed;
    r.timestamp = timestamp;
    r.now = now;
    return web::BrowserPosition::fix(r) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void velora_position_lost() { web::BrowserPosition::lost(); }

EMSCRIPTEN_KEEPALIVE void velora_use_park_route() { web::BrowserPosition::uninstall(); }

EMSCRIPTEN_KEEPALIVE void velora_visibility(int isHidden, double hiddenSeconds)
{
    if (isHidden)
        PhonePage::hide();
    else
        PhonePage::show(hiddenSeconds);
}

// 1 while the screen should stay on: a workout is under way (running, paused or
// counting down) or the run screen asked for it.
EMSCRIPTEN_KEEPALIVE int velora_keep_screen_on()
{
    QEngine* engine = QEngine::sharedObject();
    bool workout = engine && engine->getTrainingLog() && engine->getWorkoutState() != WorkoutFinished;
    return workout || desktop::PlatformUtilsScreen::shared().isAutolockPrevented() ? 1 : 0;
}

// The seconds of the workout under way, -1 when there is none.
EMSCRIPTEN_KEEPALIVE double velora_workout_seconds()
{
    QEngine* engine = QEngine::sharedObject();
    if (!engine || !engine->getTrainingLog() || engine->getWorkoutState() == WorkoutFinished)
        return -1;
    return stage::SimulationClock::shared().now() - engine->getTrainingLog()->getTimeStamp();
}

// The stored workouts, newest last, as JSON: id, start time, plan day (its name,
// and its week and day for the page to name it in the runner's language; 0 when
// the plan has no such day), seconds, metres and whether it has a route.
EMSCRIPTEN_KEEPALIVE const char* velora_runs()
{
    static std::string text;
    nlohmann::json runs = nlohmann::json::array();
    if (DAO* dao = DAO::sharedObject()) {
        for (int id : dao->getTrainingLogIds(std::nullopt, false)) {
            stage::RefPtr<QTrainingLog> log = dao->getFullQTrainingLog(id);
            if (!log)
                continue;
            QTraining* day = planDay(*dao, *log);
            runs.push_back({{"id", id},
                            {"time", desktop::RouteFiles::utcTime(log->getTimeStamp())},
                            {"name", planDayName(*dao, *log, false)},
                            {"week", day ? day->getWeek() : 0},
                            {"day", day ? day->getDay() : 0},
                            {"seconds", log->getDuration()},
                            {"metres", log->getDistance()},
                            {"route", desktop::RouteFiles::hasPositions(*log)}});
        }
    }
    text = runs.dump();
    return text.c_str();
}

// One stored workout as a file: {"name", "text"} or {"error"}.
EMSCRIPTEN_KEEPALIVE const char* velora_export(int id, const char* formatName)
{
    static std::string text;
    nlohmann::json answer;
    auto format = desktop::RouteFiles::parseFormat(formatName ? formatName : "");
    DAO* dao = DAO::sharedObject();
    stage::RefPtr<QTrainingLog> log = dao && format ? dao->getFullQTrainingLog(id) : nullptr;
    if (!format) {
        answer["error"] = "give gpx, tcx or csv";
    } else if (!log) {
        answer["error"] = "workout " + std::to_string(id) + " cannot be read";
    } else {
        std::string error;
        auto file = desktop::RouteFiles::write(*log, *format, planDayName(*dao, *log, false), error);
        if (file) {
            answer["name"] = fileName(*dao, *log, *format);
            answer["text"] = *file;
        } else {
            answer["error"] = error;
        }
    }
    text = answer.dump();
    return text.c_str();
}

} // extern "C"
