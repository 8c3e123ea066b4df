#include "host/exports/StageRenderer.h"

#include "host/Bridge.h"
#include "host/ResourceRoot.h"
#include "host/exports/Dispatch.h"
#include "stage/Log.h"
#include "stage/SimulationClock.h"

#include <chrono>
#include <cstdlib>
#include <optional>

namespace exports::StageRenderer {

namespace {
constexpr std::string_view ClassPath = "com/korvane/gamekit/StageRenderer";
constexpr double DefaultInterval = 1.0 / 60;

struct State {
    int width = 0;
    int height = 0;
    int inits = 0;
    double fixed = 0;
    double last = 0;
    std::optional<std::chrono::steady_clock::time_point> previous;
};

State& state()
{
    static State s;
    return s;
}

void readFixedIntervalFromEnvironment()
{
    const char* env = std::getenv("VELORA_FRAME_DT");
    if (!env || !*env)
        return;
    char* end = nullptr;
    double dt = std::strtod(env, &end);
    if (end && *end == '\0' && dt > 0 && dt < 10)
        state().fixed = dt;
    else
        stage::log("VELORA_FRAME_DT=\"%s\" is not a frame interval in seconds; using the steady clock", env);
}

// Until the app installs its launch: say where things are, asking the host for its
// writable folder as the app's start-up does.
void defaultInit(int width, int height)
{
    stage::log("renderer initialised: %d x %d pixels", width, height);
    stage::log("resource root: %s", host::resourceRoot().c_str());
    std::string data = host::callStatic("com/korvane/gamekit/FileUtilsExtensions", "getInternalPath",
                                        "()Ljava/lang/String;")
                           .asString();
    stage::log("writable folder: %s", data.empty() ? "(none)" : data.c_str());
}

void touch(std::string_view method, const std::function<void(int, float, float)>& handler, int id, float x,
           float y)
{
    detail::dispatch(ClassPath, method, handler, {host::Value(id), host::Value(x), host::Value(y)}, id, x, y);
}
} // namespace

void nativeInit(int width, int height)
{
    State& s = state();
    s.width = width;
    s.height = height;
    ++s.inits;
    s.previous.reset();
    readFixedIntervalFromEnvironment();
    detail::report(ClassPath, "nativeInit", {host::Value(width), host::Value(height)});
    auto handler = handlers().rendererInit;
    if (!handler) {
        defaultInit(width, height);
        return;
    }
    try {
        handler(width, height);
    } catch (const std::exception& e) {
        detail::logFailure(ClassPath, "nativeInit", e.what());
    }
}

void nativeRender()
{
    State& s = state();
    auto now = std::chrono::steady_clock::now();
    double dt = DefaultInterval;
    if (s.fixed > 0)
        dt = s.fixed;
    else if (s.previous)
        dt = std::chrono::duration<double>(now - *s.previous).count();
    s.previous = now;
    s.last = dt;

    // Not reported to the callback listener: one line a frame would drown the host log.
    auto handler = handlers().renderFrame;
    if (!handler) {
        stage::SimulationClock::shared().advance(dt);
        return;
    }
    try {
        handler(dt);
    } catch (const std::exception& e) {
        detail::logFailure(ClassPath, "nativeRender", e.what());
    }
}

void nativeOnPause() { detail::dispatch(ClassPath, "nativeOnPause", handlers().rendererPause, {}); }

void nativeOnResume()
{
    state().previous.reset();
    detail::dispatch(ClassPath, "nativeOnResume", handlers().rendererResume, {});
}

void nativeTouchesBegin(int id, float x, float y) { touch("nativeTouchesBegin", handlers().touchesBegin, id, x, y); }
void nativeTouchesMove(int id, float x, float y) { touch("nativeTouchesMove", handlers().touchesMove, id, x, y); }
void nativeTouchesEnd(int id, float x, float y) { touch("nativeTouchesEnd", handlers().touchesEnd, id, x, y); }
void nativeTouchesCancel(int id, float x, float y) { touch("nativeTouchesCancel", handlers().touchesCancel, id, x, y); }

int frameWidth() { return state().width; }
int frameHeight() { return state().height; }
int initCount() { return state().inits; }

void setFixedFrameInterval(double seconds) { state().fixed = seconds > 0 ? seconds : 0; }
double fixedFrameInterval() { return state().fixed; }
double lastFrameInterval() { return state().last; }

} // namespace exports::StageRenderer
