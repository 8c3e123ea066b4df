#pragma once

// AppSession: the real app started as a phone starts it, for the commands that
// run the whole app (velora, velora script): the desktop start-up every command
// shares (logs, language, the host over the data folder), the screens and the shell installed, a window
// when there is a display, the renderer initialised at the frame size and the app
// reported active. Ending the session shuts the app down and lets go of the host.
//
//   AppSession session;
//   session.start(options);          // throws OptionError on a bad flag or file
//   DesktopLoop loop(session.window());

#include "DesktopStart.h"
#include "SessionOptions.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace stage {
class Window;
}
class CueAudio;
class MusicPlayback;

class AppSession {
public:
    AppSession();
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    // Checks every option before anything starts; throws OptionError, or
    // CommandError for a display that cannot be opened.
    void start(const SessionOptions& options);

    stage::Window* window() const { return m_window.get(); }
    const desktop::DesktopHostConfig& config() { return m_start.config(); }
    std::pair<int, int> frame() const { return m_frame; }
    // The answer to the host's next questions (a script's confirm step); without
    // one they are asked in the window, and headless they are answered no.
    void setConfirmAnswer(std::optional<bool> yes) { m_confirm = yes; }

private:
    std::pair<int, int> m_frame{480, 800};
    DesktopStart m_start;
    std::unique_ptr<stage::Window> m_window;
    std::unique_ptr<CueAudio> m_audio;
    std::unique_ptr<MusicPlayback> m_music;
    std::optional<bool> m_confirm;
    bool m_started = false;
    bool m_live = false;
};
