#include "DesktopLoop.h"

#include "desktop/host/GpsUtilsHost.h"
#include "desktop/host/HostTimeline.h"
#include "desktop/host/WebViewOverlay.h"
#include "desktop/host/SoundsAndroidMusic.h"
#include "host/exports/StageRenderer.h"
#include "stage/Director.h"
#include "stage/Renderer.h"
#include "stage/SimulationClock.h"
#include "window/Window.h"

#include <chrono>
#include <thread>

namespace {
bool keepRealTime = false;
}

void DesktopLoop::setRealTime(bool realTime) { keepRealTime = realTime; }
bool DesktopLoop::realTime() { return keepRealTime; }

DesktopLoop::DesktopLoop(stage::Window* window)
    : m_window(window)
{
    exports::StageRenderer::setFixedFrameInterval(FrameInterval);
    if (m_window)
        m_renderer = std::make_unique<stage::Renderer>();
}

DesktopLoop::~DesktopLoop() = default;

bool DesktopLoop::frame()
{
    auto* director = stage::Director::sharedDirector();
    if (m_window && !m_window->pollEvents(director->getOpenGLView()))
        return false;
    exports::StageRenderer::nativeRender();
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
    // Half a frame of slack, so a sum of 1/60 s frames reaches a whole second.
    while (seconds < 0 || clock.elapsed() - start < seconds - FrameInterval / 2) {
        if (!frame())
            break;
        if (m_window || keepRealTime) {
            // A window shows the app at the speed of a phone.
            auto due = realStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                       std::chrono::duration<double>(clock.elapsed() - start));
            std::this_thread::sleep_until(due);
        }
    }
    return clock.elapsed() - start;
}
