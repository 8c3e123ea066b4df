/*
 * Runs the renderer's calls on the engine: an entry point holds the frame lock, updates the shared
 * State and lets run() call the installed handler or the default. Touches go through one helper
 * that brings them to the frame thread first. The timing fields link the calls: init and resume
 * clear the previous time stamp, and render derives dt from it. With the defaults, touches need an
 * earlier init, because defaultInit creates the view that takes them.
 */
#include "host/exports/StageRenderer.h"

#include "host/Bridge.h"
#include "host/ResourceRoot.h"
#include "host/exports/Dispatch.h"
#include "stage/Application.h"
#include "stage/Director.h"
#include "stage/Log.h"
#include "stage/RefPtr.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/View.h"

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

// An unset or empty variable leaves fixed untouched, so a value given through
// setFixedFrameInterval survives. The whole text must parse: "0.05" is taken, "0.05s" is refused
// because end stops at the s, and 0 or 10 fall outside the open range.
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

template<class... A>
void run(std::string_view method, const std::function<void(A...)>& installed, void (*fallback)(A...), A... args)
{
    // The handler is copied before the call, so it stays alive even if it replaces its own member
    // in handlers() while running.
    auto handler = installed ? installed : std::function<void(A...)>(fallback);
    try {
        handler(args...);
    } catch (const std::exception& e) {
        // Nothing thrown leaves run(), so the entry point still finishes its own steps, such as
        // setPaused(true) after a pause handler that throws.
        detail::logFailure(ClassPath, method, e.what());
    } catch (...) {
        detail::logFailure(ClassPath, method, "unknown exception");
    }
}

// The lambda refers to the member in handlers(), so a queued touch uses whatever is installed when
// it runs. method is a view and must point at text that outlives the queue, as the literals passed
// below do.
void touch(std::string_view method, const std::function<void(int, float, float)>& handler,
           void (*fallback)(int, float, float), int id, float x, float y)
{
    if (!FrameThread::isCurrent()) {
        // A host that sends touches from its UI thread: handled with the next frame.
        FrameThread::post([method, &handler, fallback, id, x, y] { touch(method, handler, fallback, id, x, y); });
        return;
    }
    // enterFrame runs work queued earlier before this touch. A queued touch comes through here
    // from inside another enterFrame, which works because the frame lock is recursive.
    FrameThread::Lock frame = FrameThread::enterFrame();
    detail::report(ClassPath, method, {host::Value(id), host::Value(x), host::Value(y)});
    run(method, handler, fallback, id, x, y);
}

// The frame thread's own entry, or the frame lock for a host that pauses and
// resumes from another thread (a pause must not wait for a frame that never comes).
FrameThread::Lock enterFromAnyThread()
{
    return FrameThread::isCurrent() ? FrameThread::enterFrame() : FrameThread::lock();
}

stage::View* view() { return stage::Director::sharedDirector()->getOpenGLView(); }
} // namespace

void defaultInit(int width, int height)
{
    auto* director = stage::Director::sharedDirector();
    if (director->getOpenGLView()) {
        // The GL context was made again (after a resume): the scenes are still there.
        stage::log("renderer initialised again: %d x %d pixels", width, height);
        return;
    }
    stage::RefPtr<stage::View> v = stage::View::create();
    v->setFrameSize(float(width), float(height));
    director->setOpenGLView(v);
    stage::log("renderer initialised: %d x %d pixels", width, height);
    stage::log("resource root: %s", host::resourceRoot().c_str());
    std::string data
        = host::callStatic("com/korvane/gamekit/FileUtilsExtensions", "getInternalPath", "()Ljava/lang/String;")
              .asString();
    stage::log("writable folder: %s", data.empty() ? "(none)" : data.c_str());
    if (auto* app = stage::Application::sharedApplication())
        app->run();
}

void defaultRender(double dt) { stage::Director::sharedDirector()->mainLoop(float(dt)); }

void defaultPause()
{
    if (auto* app = stage::Application::sharedApplication())
        app->enterBackground();
    else
        stage::Director::sharedDirector()->stopAnimation();
}

void defaultResume()
{
    if (auto* app = stage::Application::sharedApplication())
        app->enterForeground();
    else
        stage::Director::sharedDirector()->startAnimation();
}

void defaultTouchesBegin(int id, float x, float y)
{
    // One touch is passed as arrays of length 1, made from the addresses of the parameters and
    // valid only during the call. Without a view the touch is dropped.
    if (auto* v = view())
        v->handleTouchesBegin(1, &id, &x, &y);
}

void defaultTouchesMove(int id, float x, float y)
{
    if (auto* v = view())
        v->handleTouchesMove(1, &id, &x, &y);
}

void defaultTouchesEnd(int id, float x, float y)
{
    if (auto* v = view())
        v->handleTouchesEnd(1, &id, &x, &y);
}

void defaultTouchesCancel(int id, float x, float y)
{
    if (auto* v = view())
        v->handleTouchesCancel(1, &id, &x, &y);
}

void nativeInit(int width, int height)
{
    FrameThread::Lock frame = FrameThread::enterFrame();
    State& s = state();
    s.width = width;
    s.height = height;
    ++s.inits;
    s.previous.reset();
    readFixedIntervalFromEnvironment();
    detail::report(ClassPath, "nativeInit", {host::Value(width), host::Value(height)});
    run("nativeInit", handlers().rendererInit, &defaultInit, width, height);
}

void nativeRender()
{
    FrameThread::Lock frame = FrameThread::enterFrame();
    State& s = state();
    auto now = std::chrono::steady_clock::now();
    // The fixed interval wins, then the time since the previous frame, then 1/60: two frames 20 ms
    // apart give 0.02.
    double dt = DefaultInterval;
    if (s.fixed > 0)
        dt = s.fixed;
    else if (s.previous)
        dt = std::chrono::duration<double>(now - *s.previous).count();
    // Kept up to date even with a fixed interval, so that switching back to the clock measures
    // from the last frame.
    s.previous = now;
    s.last = dt;
    // Not reported to the callback listener: a line a frame would drown the host log.
    run("nativeRender", handlers().renderFrame, &defaultRender, dt);
}

void nativeOnPause()
{
    FrameThread::Lock frame = enterFromAnyThread();
    detail::report(ClassPath, "nativeOnPause", {});
    run("nativeOnPause", handlers().rendererPause, &defaultPause);
    // Set once the handler is done: until then posts from other threads are queued, whereas in the
    // paused state they would wait for the lock held here.
    FrameThread::setPaused(true);
}

void nativeOnResume()
{
    FrameThread::Lock frame = enterFromAnyThread();
    FrameThread::setPaused(false);
    // Without this a pause of 30 s would reach the next frame as dt = 30.
    state().previous.reset();
    detail::report(ClassPath, "nativeOnResume", {});
    run("nativeOnResume", handlers().rendererResume, &defaultResume);
}

void nativeTouchesBegin(int id, float x, float y)
{
    touch("nativeTouchesBegin", handlers().touchesBegin, &defaultTouchesBegin, id, x, y);
}

void nativeTouchesMove(int id, float x, float y)
{
    touch("nativeTouchesMove", handlers().touchesMove, &defaultTouchesMove, id, x, y);
}

void nativeTouchesEnd(int id, float x, float y)
{
    touch("nativeTouchesEnd", handlers().touchesEnd, &defaultTouchesEnd, id, x, y);
}

void nativeTouchesCancel(int id, float x, float y)
{
    touch("nativeTouchesCancel", handlers().touchesCancel, &defaultTouchesCancel, id, x, y);
}

int frameWidth() { return state().width; }
int frameHeight() { return state().height; }
int initCount() { return state().inits; }

// Zero, a negative number and NaN all fail the comparison and select the steady clock.
void setFixedFrameInterval(double seconds) { state().fixed = seconds > 0 ? seconds : 0; }
double fixedFrameInterval() { return state().fixed; }
double lastFrameInterval() { return state().last; }

} // namespace exports::StageRenderer
