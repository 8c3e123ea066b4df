/*
 * Sleeps are the smallest of several waits, so the earliest source of work decides, and queued
 * host work can wake the window through the installed handler.
 */
#include "IdleTime.h"

#include "desktop/host/HostTimeline.h"
#include "desktop/host/SoundsAndroidMusic.h"
#include "host/exports/FrameThread.h"
#include "stage/Director.h"
#include "stage/SimulationClock.h"
#include "window/Window.h"

#include <algorithm>

double IdleTime::secondsUntilWork()
{
    double idle = std::min(MaxWait, stage::Director::sharedDirector()->secondsUntilNextTick());
    const double host = desktop::HostTimeline::shared().nextTime();
    if (host >= 0)
        idle = std::min(idle, host - stage::SimulationClock::shared().now());
    if (desktop::SoundsAndroidMusic::shared().isPlaying())
        idle = std::min(idle, MusicLook);
    // A host time 0.2 s in the past gives -0.2, which becomes 0.
    return std::max(0.0, idle);
}

void IdleTime::installWake() { exports::FrameThread::setWakeHandler(&stage::Window::wake); }

void IdleTime::uninstallWake() { exports::FrameThread::setWakeHandler({}); }
