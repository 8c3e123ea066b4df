#pragma once

// Window: the desktop's screen and speaker. It shows rendered frames (scaled down
// to fit the desktop when the frame is larger), turns the left mouse button into a
// touch on the view (frame pixels, origin top left), reports the window's closing,
// and plays 16-bit PCM queued by the sound host.
//
//   auto window = stage::Window::open({"Velora", 480, 800});
//   if (!window)
//       ... // no display: stay headless
//   while (window->pollEvents(view)) {
//       director->mainLoop(1 / 60.f);
//       renderer.renderRunningScene();
//       window->present(renderer);
//   }
//
// Without a display (no DISPLAY or WAYLAND_DISPLAY and no SDL_VIDEODRIVER, or SDL
// failing to start) open() logs one line and gives nullptr; nothing else changes.
// A DISPLAY that cannot be reached is never taken for a window: SDL's invisible
// fallback drivers count only when SDL_VIDEODRIVER names them.

#include "stage/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace stage {

class Renderer;
class View;

class Window {
public:
    struct Options {
        std::string title = "Velora";
        int width = 480;
        int height = 800;
        bool audio = true;
    };

    static std::unique_ptr<Window> open(const Options& options);
    // The same; when a display is there but no window opens on it (SDL failing,
    // or a named display that cannot be reached), `failure` says why. It stays
    // empty when there is no display at all.
    static std::unique_ptr<Window> open(const Options& options, std::string* failure);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The frame the window shows, in pixels, and how much it is shrunk on screen.
    Size getFrameSize() const { return {float(m_width), float(m_height)}; }
    float getDisplayScale() const { return m_displayScale; }
    // SDL's renderer showing the frames ("software", "opengl", ...).
    std::string rendererName() const;
    // SDL's id of the window, which its events carry.
    uint32_t getWindowId() const;

    // Shows premultiplied ARGB32 pixels (the renderer's frame). A frame of another
    // size is scaled to the window. The renderer's overload uploads nothing when
    // that renderer drew no new frame since it last showed one.
    void present(const uint8_t* argb, int width, int height, int stride);
    void present(const Renderer& renderer);
    // Frames uploaded to the screen so far (tests, benchmarks).
    uint64_t framesUploaded() const { return m_uploads; }
    // The pixels last shown at the window's size, as ARGB32 words (for tests).
    bool readPixels(std::vector<uint32_t>& out, int& width, int& height);

    // Handles pending events: mouse input goes to the view as touches (when a view
    // is given). Returns false once the window was asked to close; the close
    // handler runs then (by default it ends the director).
    bool pollEvents(View* view);
    bool isOpen() const { return m_open; }
    // Blocks until an event is waiting (left for pollEvents) or `seconds` passed:
    // an idle frame loop sleeps here instead of polling 60 times a second.
    void waitForEvent(double seconds);
    // Any thread: ends a waitForEvent now (work was queued for the frame loop).
    static void wake();
    void setCloseHandler(std::function<void()> handler) { m_onClose = std::move(handler); }

    // Sound: signed 16-bit samples, interleaved when stereo, at any rate; they are
    // converted to the device's format and played after what is already queued.
    // The device opens with the first sound, not with the window:
    // starting SDL's audio would hold up the first frame.
    bool hasAudio();
    bool queueAudio(const int16_t* samples, size_t frames, int sampleRate, int channels);
    // Seconds of sound still waiting to play.
    double queuedAudioSeconds() const;
    void clearAudio();

private:
    Window() = default;
    void openAudio();
    void touch(int phase, View* view, float x, float y);

    struct SDLState;
    std::unique_ptr<SDLState> m_sdl;
    int m_width = 0;
    int m_height = 0;
    float m_displayScale = 1;
    bool m_open = false;
    bool m_mouseDown = false;
    bool m_wantAudio = false;
    bool m_audioTried = false;
    uint32_t m_audioDevice = 0;
    int m_audioRate = 0;
    int m_audioChannels = 0;
    std::function<void()> m_onClose;
    // The renderer frame on screen, and whether the desktop asked to show it again.
    uint64_t m_presentedRenderer = 0;
    uint64_t m_presentedFrame = 0;
    uint64_t m_uploads = 0;
    bool m_exposed = false;
};

} // namespace stage
