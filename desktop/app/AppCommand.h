#pragma once

// The app itself, velora with no subcommand: the real shell started as a phone
// starts it (renderer initialisation at the frame size, the app reported active,
// then frames of 1/60 s). In a window when there is a display; headless otherwise,
// where it runs a few simulated seconds. What the start-up did goes to the
// diagnostic log (--log FILE, --verbose).
//
//   velora --data /tmp/velora --frame 480x800 --lang fr --seconds 4

#include "AppSession.h"

namespace CLI {
class App;
}

struct AppOptions {
    SessionOptions session; // data, frame, language, logs, window
    double seconds = 4.0; // simulated seconds to run headless
    bool secondsGiven = false; // in a window, run only that long too
};

// Adds the app's own flag (--seconds) to the program itself; the general ones
// are the command line's.
void addAppOptions(CLI::App& app, AppOptions& options);
// The exit code: 0 when the app started (also without a store); throws
// OptionError for bad flags.
int runApp(const AppOptions& options);
