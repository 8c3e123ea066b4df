#pragma once

// IdleTime: how long a windowed frame loop may sleep before a frame has work: the
// director's next timer or action, the host's next timer, the music's next look.
// Input wakes the window sooner, and so does work queued from another thread
// (installWake). Capped, so whatever else polls (a scan ending, a song's end) is
// seen within a fraction of a second.
//
//   IdleTime::installWake();                      // with the window open
//   const double idle = IdleTime::secondsUntilWork();
//   if (idle > frame) { window->waitForEvent(idle); ... one step of the time slept ... }

class IdleTime {
public:
    static constexpr double MaxWait = 0.5;
    // While a song plays: its end is found by a look, not told.
    static constexpr double MusicLook = 0.1;

    static double secondsUntilWork();
    // Host callbacks from other threads wake the window; uninstallWake() undoes it.
    static void installWake();
    static void uninstallWake();
};
