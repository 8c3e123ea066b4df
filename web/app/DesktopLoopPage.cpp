// The script player's frame loop in the page: the same frame as the desktop's
// headless loop. The page has no window; it shows frames itself (WebMain.cpp).

#include "desktop/app/DesktopLoop.h"

#include "desktop/host/GpsUtilsHost.h"
#include "desktop/host/HostTimeline.h"
#include "desktop/host/SoundsAndroidMusic.h"
#include "host/exports/StageRenderer.h"
#include "stage/Director.h"
#include "stage/Renderer.h"
#include "stage/SimulationClock.h"

DesktopLoop::DesktopLoop(stage::Window* window)
    : m_window(window)
{
    exports::StageRenderer::setFixedFrameInterval(FrameInterval);
}

DesktopLoop::~DesktopLoop() = default;

// The page keeps its own time (animation frames); a script's loop never waits.
void DesktopLoop::setRealTime(bool) { }
bool DesktopLoop::realTime() { return false; }

bool DesktopLoop::frame(double)
{
    exports::StageRenderer::nativeRender();
    desktop::HostTimeline::shared().pump();
    desktop::GpsUtilsHost::shared().pump();
    desktop::SoundsAndroidMusic::shared().pump();
    return !stage::Director::sharedDirector()->isEnded();
}

double DesktopLoop::run(double seconds)
{
    auto& clock = stage::SimulationClock::shared();
    double start = clock.elapsed();
    while (seconds < 0 || clock.elapsed() - start < seconds - FrameInterval / 2) {
        if (!frame())
            break;
    }
    return clock.elapsed() - start;
}
