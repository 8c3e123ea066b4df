#pragma once

// The general options of velora: one set, given before or after the command and
// meaning the same. Each command adds the ones it uses; the command line refuses
// the others for it (see CommandLine).
//
//   addSessionOptions(app, general);                         // every one, for the app
//   addSessionOptions(*history, general, {"--data"});        // only those history uses

#include <initializer_list>
#include <string>

namespace CLI {
class App;
}

struct SessionOptions {
    std::string data; // empty: the user's data directory
    std::string frame = "480x800";
    std::string lang; // empty: the environment's locale
    bool headless = false; // no window even with a display
    std::string hostLog; // every host call and callback as JSON lines
    std::string log; // the diagnostic log to a file
    bool verbose = false; // the diagnostic log to stderr
    bool openLinks = false; // host actions open in the browser or mail program
    std::string confirm; // "yes" or "no": answers the host's questions instead of a dialog
    std::string music; // empty: the XDG music folder (run: no music)
    std::string gps; // "gpsd[:HOST[:PORT]]": positions from a receiver, in real time
};

// Adds the named general options (all of them when none is named) to a command,
// bound to `options`: --data, --frame, --lang, --headless, --host-log, --log,
// --verbose, --open-links, --confirm, --music and --gps.
void addSessionOptions(CLI::App& command, SessionOptions& options, std::initializer_list<const char*> names = {});
