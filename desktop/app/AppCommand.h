#pragma once

// The app itself, velora with no subcommand: the real shell started as a phone
// starts it (renderer initialisation at the frame size, the app reported active,
// then frames of 1/60 s). In a window when there is a display; headless otherwise,
// where it runs a few simulated seconds and prints what the start-up did.
//
//   velora --data /tmp/velora --frame 480x800 --lang fr --seconds 4

#include <string>

namespace CLI {
class App;
}

struct AppOptions {
    std::string data;        // empty: the user's data directory
    std::string frame = "480x800";
    std::string lang;        // empty: the environment's locale
    double seconds = 4.0;    // simulated seconds to run headless
    bool secondsGiven = false; // in a window, run only that long too
    bool headless = false;   // no window even with a display
    std::string hostLog;     // every host call and callback as JSON lines
    std::string log;         // the diagnostic log to a file
    bool verbose = false;    // the diagnostic log to stderr
    std::string music;       // empty: the XDG music folder
};

// Adds the app's flags to the program itself.
void addAppOptions(CLI::App& app, AppOptions& options);
// The exit code: 0 when the app started (also without a store), 2 for bad flags.
int runApp(const AppOptions& options);
