#pragma once

// ScriptPlayer: a finger and a clock on the running app, for velora script. Points
// are in the design space of the frame's screen class (origin at the lower left,
// HDPI 480 x 762); time is simulated, in frames of 1/60 s, kept to real time when
// a window shows it. A step that does not hold throws ScriptFailure.
//
//   ScriptPlayer player(session.window(), "shots");
//   player.tap({240, 280});
//   player.wait(0.5);
//   player.expect("RUN SETTINGS");

#include "DesktopLoop.h"

#include "stage/Geometry.h"

#include <chrono>
#include <functional>
#include <string>

namespace stage {
class Window;
}

class ScriptPlayer {
public:
    // shotsDir may be empty: then a shot step fails.
    ScriptPlayer(stage::Window* window, std::string shotsDir);

    void tap(stage::Point at);
    void drag(stage::Point from, stage::Point to, double seconds);
    // A finger held down (a pressed button's look), and lifted again.
    void press(stage::Point at);
    void lift(stage::Point at);
    void wait(double seconds);
    void shot(const std::string& name);
    void expect(const std::string& text);
    // The app goes to the background for that long, and comes back.
    void background(double seconds);
    // The answer the host gives to its next questions (delete all logs).
    void confirm(bool yes);
    void setConfirmAnswerer(std::function<void(bool)> answerer) { m_answerer = std::move(answerer); }

    // Runs frames until the main menu shows (at most `seconds`); false if it never does.
    bool waitForMainMenu(double seconds);
    // False once the window was closed or the app ended.
    bool alive() const { return m_alive; }

private:
    void frame();
    void touch(int phase, stage::Point at);

    stage::Window* m_window;
    std::string m_shotsDir;
    DesktopLoop m_loop;
    std::chrono::steady_clock::time_point m_realStart;
    double m_simStart = 0;
    int m_touchId = 0;
    bool m_alive = true;
    std::function<void(bool)> m_answerer;
};
