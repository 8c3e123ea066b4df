#pragma once

// CueAudio: while alive, the voice cues the host plays go to a window's audio.
// Declare it after the window it speaks through, so it lets go first.
//
//   auto window = stage::Window::open(...);
//   CueAudio audio(window.get());   // nothing when there is no window

namespace stage {
class Window;
}

class CueAudio {
public:
    explicit CueAudio(stage::Window* window);
    ~CueAudio();
    CueAudio(const CueAudio&) = delete;
    CueAudio& operator=(const CueAudio&) = delete;

private:
    bool m_connected = false;
};
