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
#include "SessionOptions.h"

#include <optional>
#include <string>

namespace CLI {
class App;
}

struct RunOptions {
    std::string day; // "N" (1 to 27) or "W:D"
    std::string gpx; // empty: the built-in route
    std::string speed = "1"; // times real time, or "max"
    bool indoor = false; // this run only, never stored
    bool imperial = false; // this run only, never stored
    std::string background; // "AT:SECONDS"
    std::string clock; // start of the simulation clock (epoch seconds); empty: now
    RunScreenActions screen; // presses on the run screen and its pictures (the frame is the session's)
    SessionOptions session; // data, frame, language, logs, window, music (empty: none)
};

// Adds the subcommand; its callback runs nothing, main() calls runWorkout.
CLI::App* addRunCommand(CLI::App& app, RunOptions& options);
// 0 when the workout was stored and printed; throws OptionError for bad
// arguments and CommandError when the run failed. Stopped by SIGINT, SIGTERM or
// SIGHUP, it stores the workout, prints it and ends by that signal.
int runWorkout(const RunOptions& options);
