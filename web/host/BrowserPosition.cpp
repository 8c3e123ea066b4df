/*
 * Turns the page's position readings into fixes for the location service. Installing hands that
 * service the calls that start and stop the page's watcher, and keeps the speed source. Each
 * reading is then dated on the simulation clock and pushed on.
 */
#include "web/host/BrowserPosition.h"

#include "desktop/host/GpsUtilsHost.h"
#include "stage/SimulationClock.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace web {

namespace {
std::function<double()> g_speed;
}

void BrowserPosition::install(std::function<double()> speedSource)
{
    g_speed = std::move(speedSource);
    desktop::GpsUtilsHost::shared().setLiveSource(desktop::GpsUtilsHost::LiveSource{
        [] { EM_ASM({ veloraPhone.position.start(); }); },
        [] { EM_ASM({ veloraPhone.position.stop(); }); },
        {},
    });
}

void BrowserPosition::uninstall() { desktop::GpsUtilsHost::shared().setLiveSource(std::nullopt); }

double BrowserPosition::simulationTime(const Reading& reading, double simulationNow, double speed)
{
    // A fix from the future (a clock step) counts as just now.
    double age = std::max(0.0, (reading.now - reading.timestamp) / 1000.0);
    // The real age is stretched by the speed: at speed 10 a fix 2 s old lies 20 simulated seconds
    // back, so a clock at 100 gives 80.
    return simulationNow - age * (speed > 0 ? speed : 1);
}

bool BrowserPosition::fix(const Reading& reading)
{
    desktop::GpxFix fix;
    fix.latitude = reading.latitude;
    fix.longitude = reading.longitude;
    fix.altitude = reading.hasAltitude ? reading.altitude : 0;
    fix.accuracy = std::isfinite(reading.accuracy) && reading.accuracy >= 0 ? float(reading.accuracy) : -1.0f;
    // NaN, infinite and negative speeds become -1, while 0, standing still, is kept.
    fix.speed = std::isfinite(reading.speed) && reading.speed >= 0 ? float(reading.speed) : -1.0f;
    fix.time = simulationTime(reading, stage::SimulationClock::shared().now(), g_speed ? g_speed() : 1);
    return desktop::GpsUtilsHost::shared().pushLiveFix(fix);
}

void BrowserPosition::lost() { desktop::GpsUtilsHost::shared().liveFixLost(); }

} // namespace web
