#pragma once

// StopSignals: while alive, Ctrl-C (SIGINT), SIGTERM and SIGHUP only note that the
// run should stop, so the frame loop can end and store the workout the same way
// headless and in a window (where SDL would otherwise turn Ctrl-C into a closed
// window). Afterwards raiseReceived() ends the process by that signal, as the
// shell expects of a program stopped with Ctrl-C. A signal that was ignored
// when it began (a background job, nohup) stays ignored.
//
//   {
//       StopSignals stop;                      // after the window: SDL's handlers go
//       while (!StopSignals::received()) frame();
//   }
//   StopSignals::raiseReceived();

#include <csignal>

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that came, or 0.
    static int received();
    // Ends the process by the signal that came, if one did.
    static void raiseReceived();

private:
    struct sigaction m_previous[3];
};
