#pragma once

// BrowserPosition: the browser's Geolocation as the location service's live
// source. The page's watcher starts when the core asks for positions (that is
// when the browser asks the runner for permission) and stops with it; each fix is
// placed on the simulation clock by its age, so at speed 1 its time is the fix's
// own and at a test's speed it keeps its place in the run.
//
//   web::BrowserPosition::install([] { return speed; });
//   web::BrowserPosition::fix(reading);   // from the page's watchPosition callback

#include <functional>

namespace web {

class BrowserPosition {
public:
    struct Reading {
        double latitude = 0, longitude = 0;
        double altitude = 0;
        bool hasAltitude = false;
        double accuracy = -1; // metres
        double speed = -1; // metres per second, -1 when not given
        double timestamp = 0; // the fix's own time, milliseconds since the epoch
        double now = 0; // the page's clock when it arrived, same unit
    };

    // Makes the browser the location source; speedSource gives the page's time
    // factor.
    static void install(std::function<double()> speedSource);
    // Back to the desktop's park loop (the page's ?gps=park, for trying indoors).
    static void uninstall();
    // True when it was delivered.
    static bool fix(const Reading& reading);
    // Permission refused, no fix or a timeout: the run screen shows no GPS.
    static void lost();
    // The fix's time on the simulation clock.
    static double simulationTime(const Reading& reading, double simulationNow, double speed);
};

} // namespace web
