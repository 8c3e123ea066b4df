#pragma once

// DesktopLoop: the desktop's render thread. Each frame it pumps the window's events
// (mouse to touches, closing), runs one main-loop frame of exactly 1/60 s on the
// simulation clock through the engine's render entry point, and draws and shows the
// running scene when a window is open. With a window (or setRealTime) it keeps to
// real time, and with a window, while nothing is due (no action, no timer for a
// while) it sleeps until something is or input comes, then steps over the time
// slept in one frame; headless it runs as fast as it can, always in 1/60 s frames.
//
//   DesktopLoop loop(window.get());       // or nullptr: headless
//   loop.run(4.0);                        // simulated seconds; stops early on close or end

namespace stage {
class Renderer;
class Window;
} // namespace stage

#include <memory>

class DesktopLoop {
public:
    static constexpr double FrameInterval = 1.0 / 60;

    explicit DesktopLoop(stage::Window* window);
    ~DesktopLoop();
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;

    // Headless loops keep to real time too (a live GPS receiver).
    static void setRealTime(bool realTime);
    static bool realTime();

    // One frame of `step` simulated seconds; false once the window was closed or
    // the director ended.
    bool frame(double step = FrameInterval);
    // Frames until `seconds` of simulated time have passed (no limit when negative),
    // the window closes or the director ends. Returns the simulated seconds run.
    double run(double seconds);

private:
    stage::Window* m_window;
    std::unique_ptr<stage::Renderer> m_renderer;
};
