#pragma once

// AppSession: the real app started as a phone starts it, for the commands that
// run the whole app (velora, velora script): the diagnostic and host logs, the
// desktop host over the data folder, the screens and the shell installed, a window
// when there is a display, the renderer initialised at the frame size and the app
// reported active. Ending the session shuts the app down and lets go of the host.
//
//   AppSession session;
//   session.start(options);          // throws OptionError on a bad flag or file
//   DesktopLoop loop(session.window());

#include "desktop/host/DesktopHostConfig.h"
#include "desktop/host/HostLog.h"
#include "host/Registry.h"
#include "stage/RefPtr.h"

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace CLI {
class App;
}
namespace stage {
class Window;
}
class CueAudio;
class MusicPlayback;

struct SessionOptions {
    std::string data;        // empty: the user's data directory
    std::string frame = "480x800";
    std::string lang;        // empty: the environment's locale
    bool headless = false;   // no window even with a display
    std::string hostLog;     // every host call and callback as JSON lines
    std::string log;         // the diagnostic log to a file
    bool verbose = false;    // the diagnostic log to stderr
    bool openLinks = false;  // host actions open in the browser or mail program
    std::string confirm;     // "yes" or "no": answers the host's questions instead of a dialog
    std::string music;       // empty: the XDG music folder
    std::string gps;         // "gpsd[:HOST[:PORT]]": positions from a receiver, in real time
};

// Adds --data, --frame, --lang, --headless, --host-log, --log, --verbose,
// --open-links, --confirm, --music and --gps.
void addSessionOptions(CLI::App& app, SessionOptions& options);

class AppSession {
public:
    AppSession();
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    // Checks every option before anything starts; throws OptionError.
    void start(const SessionOptions& options);

    stage::Window* window() const { return m_window.get(); }
    const desktop::DesktopHostConfig& config() const { return m_config; }
    std::pair<int, int> frame() const { return m_frame; }
    // The answer to the host's next questions (a script's confirm step); without
    // one they are asked in the window, and headless they are answered no.
    void setConfirmAnswer(std::optional<bool> yes) { m_confirm = yes; }

private:
    std::pair<int, int> m_frame{480, 800};
    desktop::DesktopHostConfig m_config;
    std::ofstream m_logFile;
    desktop::HostLog m_hostLog;
    stage::RefPtr<host::Registry> m_registry;
    std::unique_ptr<stage::Window> m_window;
    std::unique_ptr<CueAudio> m_audio;
    std::unique_ptr<MusicPlayback> m_music;
    std::optional<bool> m_confirm;
    bool m_started = false;
    bool m_live = false;
};
