#pragma once

// velora run: one guided workout of a plan day on the real run screen (headless, or
// in a window when there is a display), pressed as a runner presses it (see
// RunScreenDriver): the host's 3-2-1 countdown, the engine's clock on director
// frames of 1/60 s, GPS fixes from a GPX file, the built-in park loop or a live
// receiver through gpsd (in real time only). It stores
// the workout and prints the results as the results screen computes them.
//
//   velora run --day 1 --gpx run.gpx --speed max --data /tmp/velora

#include "RunScreenDriver.h"

#include <optional>
#include <string>

namespace CLI {
class App;
}

struct RunOptions {
    std::string day;           // "N" (1 to 27) or "W:D"
    std::string gpx;           // empty: the built-in route
    std::string gps;           // "gpsd[:HOST[:PORT]]": a live receiver instead
    std::string speed = "1";   // times real time, or "max"
    bool indoor = false;
    bool imperial = false;
    std::string background;    // "AT:SECONDS"
    std::string data;          // empty: the user's data directory
    std::string lang;          // empty: the environment's locale
    std::string hostLog;       // empty: no host log
    std::optional<double> clock; // start of the simulation clock (epoch seconds)
    RunScreenActions screen;   // presses on the run screen, its pictures and frame
    bool headless = false;     // no window even with a display
    std::string music;         // empty: no music player
};

// Adds the subcommand; its callback runs nothing, main() calls runWorkout.
CLI::App* addRunCommand(CLI::App& app, RunOptions& options);
// The exit code: 0 when the workout was stored and printed.
int runWorkout(const RunOptions& options);
