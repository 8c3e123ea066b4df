/*
 * Drives the app frame by frame on the simulated clock. frame() takes window input, renders one
 * step, pumps the host's timers and presents the picture; run() repeats it until the time is up,
 * the window closes or the app ends. In a window, or when real time is asked for, run() also holds
 * the simulated clock to the wall clock.
 */
#include "DesktopLoop.h"

#include "IdleTime.h"

#include "desktop/host/GpsUtilsHost.h"
#include "desktop/host/HostTimeline.h"
#include "desktop/host/WebViewOverlay.h"
#include "desktop/host/SoundsAndroidMusic.h"
#include "host/exports/StageRenderer.h"
#include "stage/Director.h"
#include "stage/Renderer.h"
#include "stage/SimulationClock.h"
#include "window/Window.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {
// Shared by all loops, so a session can set it before its loop exists.
bool keepRealTime = false;
}

void DesktopLoop::setRealTime(bool realTime) { keepRealTime = realTime; }
bool DesktopLoop::realTime() { return keepRealTime; }

DesktopLoop::DesktopLoop(stage::Window* window)
    : m_window(window)
{
    exports::StageRenderer::setFixedFrameInterval(FrameInterval);
    if (m_window) {
        m_renderer = std::make_unique<stage::Renderer>();
        IdleTime::installWake();
    }
}

DesktopLoop::~DesktopLoop()
{
    if (m_window)
        IdleTime::uninstallWake();
}

bool DesktopLoop::frame(double step)
{
    auto* director = stage::Director::sharedDirector();
    if (m_window && !m_window->pollEvents(director->getOpenGLView()))
        return false;
    // A longer step holds for this one frame; the normal interval is put back at once.
    if (step != FrameInterval) {
        exports::StageRenderer::setFixedFrameInterval(step);
        exports::StageRenderer::nativeRender();
        exports::StageRenderer::setFixedFrameInterval(FrameInterval);
    } else {
        exports::StageRenderer::nativeRender();
    }
    // The host's own timers: countdown, location deliveries, the background clock.
    desktop::HostTimeline::shared().pump();
    desktop::GpsUtilsHost::shared().pump();
    desktop::SoundsAndroidMusic::shared().pump();
    if (m_window) {
        desktop::WebViewOverlay::renderRunningScene(*m_renderer);
        m_window->present(*m_renderer);
    }
    return !director->isEnded();
}

double DesktopLoop::run(double seconds)
{
    auto& clock = stage::SimulationClock::shared();
    double start = clock.elapsed();
    auto realStart = std::chrono::steady_clock::now();
    auto realElapsed
        = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count(); };
    double step = FrameInterval;
    // Half a frame of slack, so a sum of 1/60 s frames reaches a whole second.
    while (seconds < 0 || clock.elapsed() - start < seconds - FrameInterval / 2) {
        if (!frame(step))
            break;
        step = FrameInterval;
        if (m_window) {
            const double simulated = clock.elapsed() - start;
            double idle = IdleTime::secondsUntilWork();
            // A timed run must not sleep past its own end.
            if (seconds >= 0)
                idle = std::min(idle, seconds - simulated);
            if (idle > 2 * FrameInterval) {
                // Nothing is due for a while: sleep until it is or input comes, then
                // step the clock over the time slept in one frame.
                m_window->waitForEvent(simulated + idle - realElapsed());
                // Simulated 10 s with work due in 5 s: input after 2 s gives a step of 2 s, and no
                // input gives about 5. The upper bound keeps the clock from passing the due work,
                // the lower one keeps it moving.
                step = std::clamp(realElapsed() - simulated, FrameInterval, idle);
                continue;
            }
        }
        // Headless without real time skips the wait, so simulated seconds pass as fast as frames
        // can be made.
        if (m_window || keepRealTime) {
            // A window shows the app at the speed of a phone.
            auto due = realStart
                       + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(clock.elapsed() - start));
            std::this_thread::sleep_until(due);
        }
    }
    return clock.elapsed() - start;
}
