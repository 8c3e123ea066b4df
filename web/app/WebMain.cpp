// The page's program: the app started as a phone's host starts it, then driven
// by the browser's animation frames. The page (web/site/velora-page.js) mounts the
// stored data and calls velora_start; everything here runs on the page's one
// thread, which is also the frame loop's.

#include "PageMusic.h"
#include "PageScript.h"
#include "PageTexts.h"
#include "PhonePage.h"

#include "app/AppStart.h"
#include "data/DAO.h"
#include "data/QTrainingLog.h"
#include "desktop/app/ScriptPlayer.h"
#include "desktop/app/TourScreens.h"
#include "desktop/app/TourSeed.h"
#include "desktop/host/DesktopHost.h"
#include "desktop/host/DesktopHostConfig.h"
#include "desktop/host/GpsUtilsHost.h"
#include "desktop/host/HostTimeline.h"
#include "desktop/host/MusicOutput.h"
#include "desktop/host/SoundsAndroidMusic.h"
#include "desktop/host/PlatformUtilsTips.h"
#include "host/Bridge.h"
#include "host/Registry.h"
#include "host/exports/Callbacks.h"
#include "host/exports/StageRenderer.h"
#include "screens/Screens.h"
#include "stage/Application.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/IMEDispatcher.h"
#include "stage/LanguageType.h"
#include "stage/Log.h"
#include "stage/Renderer.h"
#include "web/host/BrowserPosition.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

// The page's side (web/site/velora-page.js).
EM_JS(void, velora_show_frame, (const uint8_t* pixels, int width, int height),
      { veloraPage.show(pixels, width, height); });
EM_JS(void, velora_ask, (int id, const char* title, const char* confirm, const char* cancel),
      { veloraPage.ask(id, UTF8ToString(title), UTF8ToString(confirm), UTF8ToString(cancel)); });
EM_JS(void, velora_web_view, (const char* state), { veloraPage.webView(UTF8ToString(state)); });
// Boolean(), not a strict comparison: clang-format takes the JS in the macro for C++.
EM_JS(void, velora_keyboard, (int shown), { veloraPage.keyboard(Boolean(shown)); });

namespace {

constexpr double FrameInterval = 1.0 / 60;
// A hidden tab gets no frames; on its return the engine's catch-up handles the
// gap, so one callback never runs more than this many frames.
constexpr int MaxFramesPerCallback = 3600;
// The tour's sample music, in the page's memory.
constexpr const char* TourMusicFolder = "/tour-music";

struct Page {
    desktop::DesktopHostConfig config;
    stage::RefPtr<host::Registry> registry;
    std::unique_ptr<stage::Renderer> renderer;
    // The canvas's copy of the frame, kept: the page shows it without copying.
    std::vector<uint8_t> rgba;
    double speed = 1;
    double lastTime = -1;
    double owed = 0;
    uint64_t shownFrame = 0;
    uint64_t framesShown = 0;
    bool started = false;
    bool tour = false;
    // What the web view element shows ("" none), as last told to the page.
    std::string webViewShown;
    // The questions the page's dialogs show, by their number.
    std::map<int, std::function<void(std::optional<bool>)>> questions;
};

// The tour's music plays into nothing, as the desktop's headless player plays
// through SDL's dummy driver: a song paused and resumed keeps its place.
class SilentMusicOutput : public desktop::MusicOutput {
public:
    bool play(const std::string&, std::string&) override { return true; }
    void pause() override { }
    void resume() override { }
    void stop() override { }
    void setVolume(float) override { }
};

Page& page()
{
    static Page p;
    return p;
}

void simulateFrame()
{
    exports::StageRenderer::nativeRender();
    desktop::HostTimeline::shared().pump();
    desktop::SoundsAndroidMusic::shared().pump();
}

// The host's web view is the page's own element over the canvas: told when what
// it shows or where changes, and closed when the core takes it away.
void showWebView()
{
    Page& p = page();
    const auto& web = desktop::PlatformUtilsTips::shared().webView();
    std::string state;
    if (web) {
        nlohmann::json tips = nlohmann::json::array();
        for (const auto& [header, text] : web->tips)
            tips.push_back({header, text});
        const nlohmann::json view = {{"programDetails", web->programDetails},
                                     {"tips", tips},
                                     {"quote", web->quote},
                                     {"address", web->address},
                                     {"top", web->top},
                                     {"bottom", web->bottom},
                                     {"side", web->side}};
        state = view.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    if (state == p.webViewShown)
        return;
    p.webViewShown = state;
    velora_web_view(state.c_str());
}

// Draws the running scene and hands it to the canvas, only when it changed.
void present()
{
    Page& p = page();
    p.renderer->renderRunningScene();
    showWebView();
    if (p.renderer->frameCount() == p.shownFrame)
        return;
    p.shownFrame = p.renderer->frameCount();
    ++p.framesShown;
    p.renderer->copyRGBA(p.rgba);
    velora_show_frame(p.rgba.data(), p.renderer->width(), p.renderer->height());
}

// After steps run at once (script, wait): the real time they took is not owed
// to the clock again by the next animation frame.
void presentAfterSteps()
{
    present();
    page().lastTime = -1;
    page().owed = 0;
}

EM_BOOL animationFrame(double time, void*)
{
    Page& p = page();
    if (PhonePage::isHidden()) {
        p.lastTime = -1;
        return EM_TRUE;
    }
    if (p.lastTime >= 0)
        p.owed += std::clamp((time - p.lastTime) / 1000.0, 0.0, 60.0) * p.speed;
    p.lastTime = time;
    int frames = 0;
    while (p.owed >= FrameInterval - 1e-9 && frames < MaxFramesPerCallback) {
        simulateFrame();
        p.owed -= FrameInterval;
        ++frames;
    }
    if (frames >= MaxFramesPerCallback)
        p.owed = 0;
    present();
    return stage::Director::sharedDirector()->isEnded() ? EM_FALSE : EM_TRUE;
}

bool startApp(int width, int height, const char* language, double speed, bool tour)
{
    Page& p = page();
    if (p.started)
        return false;
    p.started = true;
    p.tour = tour;
    p.speed = speed > 0 ? speed : 1;
    setenv("VELORA_RESOURCES", "/app", 1);
    p.config.setLocale(language && *language ? language : "en");
    p.config.dataDirectory = "/data";
    // Links and mail open as the browser opens them.
    p.config.openLinks = true;
    stage::FileUtils::shared().setWritablePath(p.config.dataDirectory);
    if (auto lang = stage::parseLanguageCode(p.config.language))
        stage::Application::setCurrentLanguage(*lang);
    if (tour) {
        // Answered no, as the desktop's tour answers.
        p.config.ask = [](const std::string&, const std::string&, const std::string&) { return false; };
    } else {
        // The page's dialog; the app runs on while it waits for a button.
        p.config.askLater = [](const std::string& title, const std::string& confirm, const std::string& cancel,
                               std::function<void(std::optional<bool>)> answer) {
            static int lastQuestion = 0;
            const int id = ++lastQuestion;
            page().questions[id] = std::move(answer);
            velora_ask(id, title.c_str(), confirm.c_str(), cancel.c_str());
        };
    }
    if (tour) {
        TourScreens::prepare(p.config.dataDirectory);
        writeTourMusic(TourMusicFolder);
    }
    p.registry = host::Registry::create();
    desktop::registerDesktopHost(*p.registry, p.config);
    host::setBackend(p.registry);
    desktop::GpsUtilsHost::shared().setMetricSource(
        [] { return DAO::sharedObject() ? DAO::sharedObject()->isMetricSystem() : true; });
    Screens::registerAll();
    AppStart::install();
    exports::StageRenderer::setFixedFrameInterval(FrameInterval);
    // A text field with the keyboard (the share message): the page's own text box.
    stage::IMEDispatcher::shared().setKeyboardListener([](bool shown) { velora_keyboard(shown ? 1 : 0); });
    p.renderer = std::make_unique<stage::Renderer>();
    exports::StageRenderer::nativeInit(width, height);
    PhonePage::install({[] { return page().speed; }, simulateFrame,
                        [] {
                            page().lastTime = -1;
                            page().owed = 0;
                        }});
    if (tour) {
        // As the desktop's music: songs timed by the simulation clock, nothing heard.
        auto& music = desktop::SoundsAndroidMusic::shared();
        music.followSimulationClock(true);
        music.setOutput(std::make_unique<SilentMusicOutput>());
        music.startScan(TourMusicFolder);
        // The tour's positions are the desktop's: its park loop.
        web::BrowserPosition::uninstall();
    } else {
        // The runner's own songs, picked on the phone.
        PageMusic::install();
    }
    exports::PlatformUtils::applicationBecameActive();
    return true;
}

} // namespace

extern "C" {

// Starts the app at a frame of width x height pixels, in a language ("" for
// English), with simulated time running `speed` times as fast as real time.
EMSCRIPTEN_KEEPALIVE int velora_start(int width, int height, const char* language, double speed)
{
    if (!startApp(width, height, language, speed, false))
        return 0;
    emscripten_request_animation_frame_loop(animationFrame, nullptr);
    return 1;
}

// Starts the app as velora tour starts it (the tour's clock, accounts and music
// over the fresh /data) and walks its screens at once, each picture in
// /shots/SCREEN-WIDTHxHEIGHT.png; then the page runs on as after velora_start.
// JSON: {"shots": [ids drawn], "workout": [ids only a velora run child draws],
// "error": the first failure or ""}.
EMSCRIPTEN_KEEPALIVE const char* velora_tour(int width, int height, const char* language)
{
    static std::string result;
    nlohmann::json out = {{"shots", nlohmann::json::array()}, {"workout", nlohmann::json::array()}, {"error", ""}};
    for (const TourScreen& screen : tourScreens())
        if (screen.workout)
            out["workout"].push_back(screen.id);
    try {
        if (!startApp(width, height, language, 1, true))
            throw std::runtime_error("the app has already started");
        std::error_code ec;
        std::filesystem::create_directories(PageScript::ShotsFolder, ec);
        ScriptPlayer player(nullptr, PageScript::ShotsFolder);
        const std::string frame = "-" + std::to_string(width) + "x" + std::to_string(height);
        TourScreens::walk(player, [&](const char* id) {
            player.shot(id + frame);
            out["shots"].push_back(id);
        });
    } catch (const std::exception& e) {
        out["error"] = e.what();
    }
    if (page().started) {
        presentAfterSteps();
        emscripten_request_animation_frame_loop(animationFrame, nullptr);
    }
    result = out.dump();
    return result.c_str();
}

// A finger (the mouse is finger 0): phase 0 down, 1 moved, 2 up, 3 cancelled;
// frame pixels, origin top left.
EMSCRIPTEN_KEEPALIVE void velora_touch(int phase, int id, float x, float y)
{
    if (!page().started)
        return;
    switch (phase) {
    case 0: exports::StageRenderer::nativeTouchesBegin(id, x, y); break;
    case 1: exports::StageRenderer::nativeTouchesMove(id, x, y); break;
    case 2: exports::StageRenderer::nativeTouchesEnd(id, x, y); break;
    default: exports::StageRenderer::nativeTouchesCancel(id, x, y); break;
    }
}

// What the page's text box gives the field that has the keyboard, then its done
// key; 0 when no field has it.
EMSCRIPTEN_KEEPALIVE int velora_type(const char* text)
{
    auto& ime = stage::IMEDispatcher::shared();
    if (!ime.attached())
        return 0;
    bool taken = ime.insertText(text ? text : "");
    ime.closeKeyboard();
    return taken ? 1 : 0;
}

// The answer to question `id` of veloraPage.ask: 1 the confirm button, 0 the
// cancel one, -1 closed without either (Escape), which counts as no.
EMSCRIPTEN_KEEPALIVE void velora_answer(int id, int answer)
{
    auto& questions = page().questions;
    auto found = questions.find(id);
    if (found == questions.end())
        return;
    auto reply = std::move(found->second);
    questions.erase(found);
    reply(answer < 0 ? std::nullopt : std::optional<bool>(answer == 1));
}

// Runs `seconds` of simulated time at once (the script API's wait), then shows
// the frame.
EMSCRIPTEN_KEEPALIVE void velora_run(double seconds)
{
    if (!page().started)
        return;
    for (double done = 0; done < seconds - FrameInterval / 2; done += FrameInterval)
        simulateFrame();
    presentAfterSteps();
}

EMSCRIPTEN_KEEPALIVE void velora_set_speed(double speed)
{
    if (speed > 0)
        page().speed = speed;
}

// Runs script steps (the desktop's velora script language); "" when every step
// held, else the first failure. The frame is shown afterwards either way.
EMSCRIPTEN_KEEPALIVE const char* velora_script(const char* text)
{
    static std::string message;
    if (!page().started)
        return "the app has not started";
    PageScript::Result result = PageScript::run(text ? text : "");
    message = result.ok ? "" : result.message;
    presentAfterSteps();
    return message.c_str();
}

// Runs frames until the main menu shows, at most `seconds`; 1 when it does.
EMSCRIPTEN_KEEPALIVE int velora_wait_main_menu(double seconds)
{
    if (!page().started)
        return 0;
    ScriptPlayer player(nullptr, PageScript::ShotsFolder);
    bool shown = player.waitForMainMenu(seconds);
    presentAfterSteps();
    return shown ? 1 : 0;
}

// How many workouts the store holds (-1 before it opens).
EMSCRIPTEN_KEEPALIVE int velora_stored_workouts()
{
    DAO* dao = DAO::sharedObject();
    if (!dao)
        return -1;
    stage::Array<QTrainingLog>* logs = dao->getAllTrainingLogs();
    return logs ? int(logs->count()) : 0;
}

// What one run-screen refresh and drawn frame costs in the page, in ms, as the
// native run-screen benchmark measures it (a 0.1 s main-loop step and the frame
// drawn every time), over `iterations` steps of the running scene.
EMSCRIPTEN_KEEPALIVE double velora_frame_cost(int iterations)
{
    if (!page().started || iterations <= 0)
        return -1;
    stage::Renderer renderer;
    renderer.setDrawEveryFrame(true);
    auto* director = stage::Director::sharedDirector();
    double start = emscripten_get_now();
    for (int i = 0; i < iterations; ++i) {
        director->mainLoop(0.1f);
        renderer.renderRunningScene();
    }
    return (emscripten_get_now() - start) / iterations;
}

// The phone's language changed (an address without ?lang=): the host's month
// names and numbers, the texts, the tips and the cues follow it; what the screens
// already show stays until they are built again. 1 when the app knows it.
EMSCRIPTEN_KEEPALIVE int velora_set_language(const char* locale)
{
    Page& p = page();
    if (!p.started || !locale || !PageTexts::setLanguage(locale))
        return 0;
    p.config.setLocale(locale);
    return 1;
}

// Frames handed to the canvas so far.
EMSCRIPTEN_KEEPALIVE double velora_frames_shown() { return double(page().framesShown); }

// A package came after the start (the pictures of later screens, the whole CJK
// face): names looked up before it are looked up again.
EMSCRIPTEN_KEEPALIVE void velora_resources_added() { stage::FileUtils::shared().purgeCachedEntries(); }

} // extern "C"
